// SPDX-License-Identifier: MIT
#include "controls/wid_doublevalidator.h"
#include "controls/wid_intvalidator.h"
#include "controls/wid_standardlocaledoublevalidator.h"

#include <QLineEdit>
#include <QTest>

#include <limits>

// Qt Test suite for three validator classes: WID_StandardLocaleDoubleValidator,
// WID_DoubleValidator and WID_IntValidator. Each *_data slot builds a table of rows, and the slot
// of the same name fetches one row at a time and checks validate, fixup or construction against
// it. Several tests change the process-wide default locale, so initTestCase records it and cleanup
// restores it after every test function. The metatype declaration lets QValidator::State be used
// as a column type in the intValidator table.
Q_DECLARE_METATYPE(QValidator::State)

namespace {

// Maps the row label "C" to QLocale::c() and any other label to a QLocale built from that name, so
// tables can name locales as plain strings.
QLocale localeNamed(const QString& name)
{
    return name == "C" ? QLocale::c() : QLocale(name);
}

} // namespace

class tst_WID_Validators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void standardLocale_data();
    void standardLocale();
    void doubleValidatorNames();
    void fixup_data();
    void fixup();
    void fixupInLineEdit();
    void fixupDefaultRange_data();
    void fixupDefaultRange();
    void intValidator_data();
    void intValidator();

private:
    // Default locale captured before any test runs; cleanup puts it back so a setDefault call in
    // one test cannot leak into the next.
    QLocale originalLocale;
};

void tst_WID_Validators::initTestCase()
{
    originalLocale = QLocale();
}

void tst_WID_Validators::cleanup()
{
    QLocale::setDefault(originalLocale);
}

void tst_WID_Validators::standardLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("acceptable");

    // Every locale gets the same rows with the same expectations, so "1,5" must be rejected even
    // in de_DE and fr_FR, where a comma is the native decimal separator.
    for (const char* locale : { "C", "de_DE", "fr_FR", "en_US" }) {
        QTest::addRow("%s 1.5", locale) << locale << "1.5" << true;
        QTest::addRow("%s 1,5", locale) << locale << "1,5" << false;
        QTest::addRow("%s -2.25", locale) << locale << "-2.25" << true;
    }
}

// The user's locale does not change what is accepted: '.' is the decimal point.
void tst_WID_Validators::standardLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, input);
    QFETCH(bool, acceptable);

    QLocale::setDefault(localeNamed(locale));
    WID_StandardLocaleDoubleValidator ranged(-10.0, 10.0, 3, nullptr);
    WID_StandardLocaleDoubleValidator unranged;
    // Both the ranged and the default constructor are driven through the QDoubleValidator
    // interface, so the C locale must hold for either.
    for (QDoubleValidator* validator :
        { static_cast<QDoubleValidator*>(&ranged), static_cast<QDoubleValidator*>(&unranged) }) {
        QCOMPARE(validator->locale(), QLocale::c());
        QString text = input;
        int pos = 0;
        QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, acceptable);
    }
    QCOMPARE(ranged.bottom(), -10.0);
    QCOMPARE(ranged.top(), 10.0);
    QCOMPARE(ranged.decimals(), 3);
}

void tst_WID_Validators::doubleValidatorNames()
{
    QObject owner;
    // Arguments are bottom, top, decimals, parent, object name and the fixToMiddle flag that the
    // fixup rows exercise.
    WID_DoubleValidator named(0.0, 1.0, 2, &owner, "ratio", true);
    QCOMPARE(named.objectName(), QStringLiteral("ratio"));
    QCOMPARE(named.parent(), &owner);
    QCOMPARE(named.locale(), QLocale::c());
    // This overload takes no range and sets only parent, name and the flag; a null name leaves
    // objectName empty.
    WID_DoubleValidator unnamed(nullptr, nullptr, false);
    QVERIFY(unnamed.objectName().isEmpty());
    QCOMPARE(unnamed.locale(), QLocale::c());
}

void tst_WID_Validators::fixup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("fixToMiddle");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    for (const char* locale : { "C", "de_DE" }) {
        // Prefixes each row name with the locale and fills the locale column, so the chained
        // values fill bottom, top, decimals, fixToMiddle, input and expected in that order.
        auto row = [locale](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", locale, name) << locale;
        };
        row("surplus decimals") << 0.0 << 10.0 << 2 << false << "3.14159"
                                << "3.14";
        row("text after the decimals") << 0.0 << 10.0 << 2 << false << "3.14159xyz"
                                       << "3.14";
        row("enough decimals") << 0.0 << 10.0 << 2 << false << "3.1"
                               << "3.1";
        row("exactly the decimals") << 0.0 << 10.0 << 2 << false << "3.14"
                                    << "3.14";
        row("one decimal too many") << 0.0 << 10.0 << 2 << false << "3.141"
                                    << "3.14";
        row("one decimal too many, none allowed") << 0.0 << 10.0 << 0 << false << "3.1"
                                                  << "3";
        row("shortest form") << 0.0 << 10.0 << 2 << false << "1.50"
                             << "1.5";
        // 1234567 is in range but is written back with six significant digits in exponent form,
        // not as an integer.
        row("six significant digits") << 0.0 << 1e7 << 2 << false << "1234567"
                                      << "1.23457e+06";
        row("above the top") << 0.0 << 10.0 << 2 << false << "12"
                             << "10";
        row("above the top after trimming") << 0.0 << 10.0 << 2 << false << "12.3456"
                                            << "10";
        row("below the bottom") << 1.0 << 10.0 << 2 << false << "0.5"
                                << "1";
        // With a non-negative range a minus sign makes the text Invalid, not Intermediate.
        row("minus sign, kept") << 1.0 << 10.0 << 2 << false << "-3"
                                << "-3";
        // With fixToMiddle set, text that cannot become acceptable is replaced by the midpoint of
        // the range: (1 + 10) / 2 = 5.5.
        row("minus sign, to the middle") << 1.0 << 10.0 << 2 << true << "-3"
                                         << "5.5";
        row("not a number, to the middle") << 0.0 << 10.0 << 2 << true << "abc"
                                           << "5";
        row("not a number, kept") << 0.0 << 10.0 << 2 << false << "abc"
                                  << "abc";
        row("not a number, trimmed and kept") << 0.0 << 10.0 << 1 << false << "a.bc"
                                              << "a.bc";
        // Midpoint of -4 and 10 is 3. In the same way, 2 and 3 give 2.5 below, and 0 and 10 give 5
        // for "abc".
        row("lone sign, to the middle") << -4.0 << 10.0 << 2 << true << "-"
                                        << "3";
        row("empty, to the middle") << 2.0 << 3.0 << 2 << true << ""
                                    << "2.5";
        row("empty, kept") << 2.0 << 3.0 << 2 << false << ""
                           << "";
        // "1,5" is treated as not a number and goes to the midpoint 5, yet "1,000.5" below parses
        // with the comma as a group separator.
        row("comma is not a decimal point") << 0.0 << 10.0 << 2 << true << "1,5"
                                            << "5";
        // The mantissa is cut to two decimals before the exponent is applied: 1.2345e3 becomes
        // 1.23e3, written as 1230.
        row("exponent kept while trimming") << 0.0 << 1e7 << 2 << false << "1.2345e3"
                                            << "1230";
        row("text after an exponent") << 0.0 << 1e7 << 2 << false << "1.2345e3x"
                                      << "1230";
        row("group separator keeps the value") << 0.0 << 1e7 << 2 << false << "1,000.5"
                                               << "1000.5";
        // A decimals value of -1 disables trimming, so every digit survives.
        row("unlimited decimals") << 0.0 << 10.0 << -1 << false << "1.23456"
                                  << "1.23456";
    }
}

void tst_WID_Validators::fixup()
{
    QFETCH(QString, locale);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(int, decimals);
    QFETCH(bool, fixToMiddle);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    // The row's locale is made the default before construction, so the expected texts must come
    // out the same under C and de_DE.
    QLocale::setDefault(localeNamed(locale));
    WID_DoubleValidator validator(bottom, top, decimals, nullptr, "v", fixToMiddle);
    QString text = input;
    validator.fixup(text);
    QCOMPARE(text, expected);
}

// A line edit asks the validator to repair unacceptable text when Return is pressed.
void tst_WID_Validators::fixupInLineEdit()
{
    // German is chosen so that a comma would be the decimal point if the validator followed the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QLineEdit edit;
    edit.setValidator(new WID_DoubleValidator(0.0, 10.0, 2, &edit, "v", true));
    edit.setText(QStringLiteral("12"));
    QVERIFY(!edit.hasAcceptableInput());
    QTest::keyClick(&edit, Qt::Key_Return);
    // 12 is above the top of 10, so fixup clamps it to the top rather than using the midpoint 5.
    QCOMPARE(edit.text(), QStringLiteral("10"));
    QVERIFY(edit.hasAcceptableInput());
}

// QDoubleValidator's defaults: no limit on the decimals, an unbounded range.
void tst_WID_Validators::fixupDefaultRange_data()
{
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // A bottom of minus infinity leaves the range unbounded below; the top stays at the default.
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("decimals kept") << -infinity << "1.5"
                                   << "1.5";
    // With no usable bounds, fixToMiddle turns unparseable text into 0; a finite bottom of 5 gives
    // 5 instead.
    QTest::newRow("not a number, unbounded") << -infinity << "abc"
                                             << "0";
    QTest::newRow("not a number, bounded below") << 5.0 << "abc"
                                                 << "5";
}

void tst_WID_Validators::fixupDefaultRange()
{
    QFETCH(double, bottom);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    // The range-less constructor must keep QDoubleValidator's decimals default of -1.
    WID_DoubleValidator validator(nullptr, "v", true);
    QCOMPARE(validator.decimals(), -1);
    validator.setBottom(bottom);
    QString text = input;
    validator.fixup(text);
    QCOMPARE(text, expected);
}

void tst_WID_Validators::intValidator_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("expected");

    QTest::newRow("in range") << 0 << 50 << "30" << QValidator::Acceptable;
    QTest::newRow("above, no sign can help") << 0 << 50 << "70" << QValidator::Invalid;
    // 70 exceeds the top of 50, but -70 lies inside -100..50, so the text is Intermediate; 200
    // fails because -200 is below -100.
    QTest::newRow("above, a sign could help") << -100 << 50 << "70" << QValidator::Intermediate;
    QTest::newRow("above, even with a sign") << -100 << 50 << "200" << QValidator::Invalid;
    QTest::newRow("below, from 0") << 0 << 50 << "-200" << QValidator::Invalid;
    QTest::newRow("below, from -100") << -100 << 50 << "-200" << QValidator::Invalid;
    // A value under the bottom is Intermediate while appending digits could still reach the range:
    // 5 can become 50, and -5 can become -50.
    QTest::newRow("could still grow") << 10 << 50 << "5" << QValidator::Intermediate;
    QTest::newRow("negative could still grow") << -100 << -10 << "-5" << QValidator::Intermediate;
    QTest::newRow("empty") << 0 << 50 << "" << QValidator::Intermediate;
    QTest::newRow("lone sign") << -100 << 50 << "-" << QValidator::Intermediate;
    QTest::newRow("zero below the range") << 10 << 50 << "0" << QValidator::Intermediate;
    QTest::newRow("letters") << 0 << 50 << "a" << QValidator::Invalid;
}

void tst_WID_Validators::intValidator()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(QString, input);
    QFETCH(QValidator::State, expected);

    WID_IntValidator validator(bottom, top, nullptr);
    QString text = input;
    // The cursor is placed after the last character, as it would be after typing the input.
    int pos = text.size();
    QCOMPARE(validator.validate(text, pos), expected);
    // validate must leave the text untouched, whatever state it returns.
    QCOMPARE(text, input);

    // A default-constructed WID_IntValidator must have the same bounds as a default QIntValidator.
    WID_IntValidator unranged;
    QCOMPARE(unranged.bottom(), QIntValidator().bottom());
    QCOMPARE(unranged.top(), QIntValidator().top());
}

QTEST_MAIN(tst_WID_Validators)
#include "tst_wid_validators.moc"
