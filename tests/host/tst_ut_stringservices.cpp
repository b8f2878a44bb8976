// SPDX-License-Identifier: MIT
#include "host/ut_stringservices.h"

#include "vw_messagerecorder.h"

#include <QTest>

class tst_UT_StringServices : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void malformed_data();
    void malformed();
};

void tst_UT_StringServices::evaluate_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("expected");
    // Keywords present: Pro, Studio, x-64
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank") << "  \t" << true;
    QTest::newRow("keyword") << "Pro" << true;
    // Keywords match case-sensitively, so "pro" is absent.
    QTest::newRow("case-sensitive") << "pro" << false;
    QTest::newRow("absent") << "Lite" << false;
    QTest::newRow("with punctuation") << "x-64" << true;
    QTest::newRow("not") << "!Lite" << true;
    QTest::newRow("double not") << "!!Pro" << true;
    QTest::newRow("and") << "Pro && Studio" << true;
    QTest::newRow("and false") << "Pro&&Lite" << false;
    QTest::newRow("or") << "Lite || Studio" << true;
    // && binds tighter: Pro || (Lite && Lite) is true || false, so true; the parenthesised row
    // below turns it round to (true) && false, so false.
    QTest::newRow("and binds tighter") << "Pro || Lite && Lite" << true;
    QTest::newRow("parentheses") << "(Pro || Lite) && Lite" << false;
    QTest::newRow("not on group") << "!(Lite || Home)" << true;
    QTest::newRow("blanks") << "  ( Pro )  " << true;
}

void tst_UT_StringServices::evaluate()
{
    QFETCH(QString, condition);
    QFETCH(bool, expected);
    // Catches every reported message; a well-formed condition must report none.
    MessageRecorder recorder;
    const std::set<std::string> keywords { "Pro", "Studio", "x-64" };
    QCOMPARE(UT_StringServices::EvaluateCondition(condition.toStdString(), keywords), expected);
    QVERIFY(recorder.messages().isEmpty());
}

void tst_UT_StringServices::malformed_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("lone and") << "Pro & Studio";
    QTest::newRow("missing operand") << "Pro &&";
    QTest::newRow("leading or") << "|| Pro";
    QTest::newRow("unbalanced open") << "(Pro";
    QTest::newRow("unbalanced close") << "Pro)";
    QTest::newRow("empty group") << "()";
    QTest::newRow("two keywords") << "Pro Studio";
    QTest::newRow("bare not") << "!";
    // 300 nested pairs of parentheses around a valid keyword are refused like any other malformed
    // text.
    QTest::newRow("too deep") << QString(300, QLatin1Char('(')) + QStringLiteral("Pro")
            + QString(300, QLatin1Char(')'));
}

void tst_UT_StringServices::malformed()
{
    QFETCH(QString, condition);
    MessageRecorder recorder;
    // A malformed condition evaluates to false and reports exactly one message, the condition
    // appended to its text, under the identifier UT_StringServices.
    QVERIFY(!UT_StringServices::EvaluateCondition(condition.toStdString(), { "Pro", "Studio" }));
    QCOMPARE(recorder.texts(), QStringList { QStringLiteral("Malformed condition: ") + condition });
    QCOMPARE(recorder.messages().first().identifier, QStringLiteral("UT_StringServices"));
}

QTEST_GUILESS_MAIN(tst_UT_StringServices)
#include "tst_ut_stringservices.moc"
