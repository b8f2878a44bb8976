// SPDX-License-Identifier: MIT
// The built-in style variable table and the macros without an application
// object (QTEST_APPLESS_MAIN: no QCoreApplication exists here).

#include "stylesheet/wid_qstylesheetpreparser.h"
#include "stylesheet/wid_stylevariables_p.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class tst_WID_StyleVariables : public QObject
{
    Q_OBJECT

private slots:
    void counts();
    void givenRows_data();
    void givenRows();
    void namesAreUniqueAndWellFormed();
    void iconsExist();
    void defaultMapHoldsEveryRow();
    void macrosWithoutApplication_data();
    void macrosWithoutApplication();
};

namespace {

QString text(const char* value)
{
    return QString(value);
}

} // namespace

void tst_WID_StyleVariables::counts()
{
    // Each row lands in exactly one of the five value classes. A null value reads as an empty
    // string, so the expected counts sum to the table size: 70+241+9+76+91 = 487.
    int emptyBoth = 0, darkOnly = 0, lightOnly = 0, same = 0, different = 0;
    int nested = 0, dpiScale = 0, iconPath = 0;
    const QString dpiReference = QStringLiteral("$[DPI_SCALE(");
    const QString iconReference = QStringLiteral("$[ICON_PATH(");
    for (const WID_StyleVariableRow& row : WID_DefaultStyleVariables()) {
        const QString light = text(row.light);
        const QString dark = text(row.dark);
        if (light.isEmpty() && dark.isEmpty())
            ++emptyBoth;
        else if (light.isEmpty())
            ++darkOnly;
        else if (dark.isEmpty())
            ++lightOnly;
        else if (light == dark)
            ++same;
        else
            ++different;
        // Counts rows, not occurrences: a row that has references in both styles still adds one.
        if (light.contains(QLatin1String("$[")) || dark.contains(QLatin1String("$[")))
            ++nested;
        // Counts every occurrence, so a single row can add more than one. For example, "AC_KB_B"
        // adds one from its light value and one from its dark value.
        dpiScale += light.count(dpiReference) + dark.count(dpiReference);
        iconPath += light.count(iconReference) + dark.count(iconReference);
    }
    // The table exposes a size and is iterable, and these totals pin its exact contents.
    QCOMPARE(int(WID_DefaultStyleVariables().size), 487);
    QCOMPARE(emptyBoth, 70);
    QCOMPARE(darkOnly, 241);
    QCOMPARE(lightOnly, 9);
    QCOMPARE(same, 76);
    QCOMPARE(different, 91);
    QCOMPARE(nested, 124);
    QCOMPARE(dpiScale, 147);
    QCOMPARE(iconPath, 29);
}

void tst_WID_StyleVariables::givenRows_data()
{
    // An index of -1 makes givenRows look the row up by name instead of by position.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");

    // Rows hosts rely on to the byte, with their place in the table.
    QTest::newRow("first") << 0 << "QRV_STTV_STC"
                           << "rgb( 0,0,0 )"
                           << "rgb(  220, 220, 220)";
    QTest::newRow("second") << 1 << "TL_Th_B"
                            << "1px solid lightgray"
                            << "1px solid #151515";
    QTest::newRow("extension") << 2 << "WID_SE_E"
                               << "\"@light\""
                               << "\"\"";
    QTest::newRow("combo") << 24 << "QCB_BC"
                           << "rgb(255, 255, 255)"
                           << "#171717";
    QTest::newRow("light only") << 26 << "QCB_BS"
                                << "solid"
                                << "";
    QTest::newRow("icon pair") << 31 << "QCBda_I"
                               << "url($[ICON_PATH(UI/arrow_down@light.png)])"
                               << "url($[ICON_PATH(UI/arrow_down.png)])";
    QTest::newRow("two scales") << 39 << "AC_KB_B"
                                << "$[DPI_SCALE(1)]px solid black"
                                << "$[DPI_SCALE(2)]px";
    // Rows with -1 have no fixed place that the test checks; only their name and values must
    // match.
    QTest::newRow("odd gradient")
        << -1 << "QSBv_BC"
        << ""
        << "QLinearGradient( x1: 1, y0: 0, x2: 0, y2: 0,stop: 0 #222222, stop: 1 #666666)";
    QTest::newRow("negative") << -1 << "QShh_M"
                              << "$[DPI_SCALE(-10)]px 0px"
                              << "$[DPI_SCALE(-4)]px 0";
    QTest::newRow("toolbar handle") << -1 << "QTB_HBI"
                                    << ""
                                    << "url($[ICON_PATH(toolbar/toolbar-ext-h-dark.png)])";
    QTest::newRow("popup delay") << -1 << "QTB_TPD"
                                 << "200"
                                 << "200";
    QTest::newRow("last") << 486 << "JPF_MR"
                          << ""
                          << "";
}

void tst_WID_StyleVariables::givenRows()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, light);
    QFETCH(QString, dark);

    const WID_StyleVariableTable table = WID_DefaultStyleVariables();
    const WID_StyleVariableRow* row = nullptr;
    // A non-negative index addresses the row array directly, so it must lie below the table's 487
    // rows.
    if (index >= 0) {
        row = table.rows + index;
    } else {
        // Keeps the last row whose name matches. Since names are unique, at most one row matches.
        for (const WID_StyleVariableRow& candidate : table)
            if (name == QLatin1String(candidate.name))
                row = &candidate;
    }
    // Fails when a named row is absent from the table.
    QVERIFY(row);
    QCOMPARE(text(row->name), name);
    QCOMPARE(text(row->light), light);
    QCOMPARE(text(row->dark), dark);
}

void tst_WID_StyleVariables::namesAreUniqueAndWellFormed()
{
    QSet<QString> names;
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    for (const WID_StyleVariableRow& row : WID_DefaultStyleVariables()) {
        const QString name = text(row.name);
        QVERIFY2(identifier.match(name).hasMatch(), qPrintable(name));
        // Checked before inserting, so a second row with the same name fails with that name as the
        // message.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        // An empty value is a null pointer, never an empty literal.
        QVERIFY2(!row.light || *row.light, qPrintable(name));
        QVERIFY2(!row.dark || *row.dark, qPrintable(name));
    }
}

void tst_WID_StyleVariables::iconsExist()
{
    const QString sourceDir = qEnvironmentVariable("VW_TEST_SOURCE_DIR");
    // The icon files are found on disk, so without the source root the test cannot run.
    if (sourceDir.isEmpty())
        QSKIP("VW_TEST_SOURCE_DIR is not set");
    const QDir icons(sourceDir + QLatin1String("/resources/icons"));
    QVERIFY(icons.exists());

    // Captures everything between "$[ICON_PATH(" and the first ")", which is the path relative to
    // resources/icons.
    const QRegularExpression reference(QStringLiteral("\\$\\[ICON_PATH\\(([^)]*)\\)\\]"));
    int checked = 0;
    for (const WID_StyleVariableRow& row : WID_DefaultStyleVariables()) {
        for (const QString& value : { text(row.light), text(row.dark) }) {
            QRegularExpressionMatchIterator it = reference.globalMatch(value);
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                QVERIFY2(QFileInfo(icons.filePath(name)).isFile(), qPrintable(name));
                ++checked;
            }
        }
    }
    // Counts each reference as it is checked. It must equal the ICON_PATH total in counts(), so
    // that no reference is missed.
    QCOMPARE(checked, 29);
}

void tst_WID_StyleVariables::defaultMapHoldsEveryRow()
{
    for (bool dark : { false, true }) {
        const WID_QStyleSheetPreparser preparser(QString(), dark);
        const WID_ExpressionParser::MacroMap map = preparser.defaultMacros();
        // The map holds two more macros than the table's 487 variable rows.
        QCOMPARE(int(map.size()), 489);
        QVERIFY(preparser.getMacroList());
        QCOMPARE(int(preparser.getMacroList()->size()), 489);
        // Each map key must equal the name that its macro reports.
        for (const auto& [name, macro] : map)
            QCOMPARE(macro->name(), name);

        // Each variable gives its raw text for the preparser's style.
        for (const WID_StyleVariableRow& row : WID_DefaultStyleVariables()) {
            const auto macro = preparser.findMacro(text(row.name));
            QVERIFY(macro);
            // Seeded with "stale" so the comparison proves that expand overwrote the result,
            // including with an empty string for a null value.
            QString result = QStringLiteral("stale");
            // The argument passed is ignored: a variable macro returns only its stored text.
            QVERIFY(macro->expand(QStringLiteral("ignored"), result));
            // Only raw text is compared: nested references such as ICON_PATH inside "QCBda_I" are
            // not expanded by the macro itself.
            QCOMPARE(result, text(dark ? row.dark : row.light));
        }
    }
}

void tst_WID_StyleVariables::macrosWithoutApplication_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // Without an application object, DPI_SCALE(3) yields 3, so the scale applied here is one.
    QTest::newRow("scale") << false << "$[DPI_SCALE(3)]px"
                           << "3px";
    // A non-numeric argument passes through unchanged instead of failing.
    QTest::newRow("scale keeps text") << false << "$[DPI_SCALE(abc)]"
                                      << "abc";
    QTest::newRow("icon") << false << "url($[ICON_PATH(UI/arrow_down.png)])"
                          << "url(UI/arrow_down.png)";
    QTest::newRow("light variable") << false << "padding: $[QCB_P];"
                                    << "padding: 3px;";
    // convert expands nested references. "QCBda_I" first becomes
    // "url($[ICON_PATH(UI/arrow_down.png)])", and ICON_PATH then reduces to its bare argument.
    QTest::newRow("dark icon variable") << true << "image: $[QCBda_I];"
                                        << "image: url(UI/arrow_down.png);";
    // The light style selects the row's light value, here the "@light" icon.
    QTest::newRow("light icon variable") << false << "image: $[QCBda_I];"
                                         << "image: url(UI/arrow_down@light.png);";
}

void tst_WID_StyleVariables::macrosWithoutApplication()
{
    QFETCH(bool, dark);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    // Precondition: the macros must work with no QCoreApplication, which QTEST_APPLESS_MAIN below
    // guarantees.
    QVERIFY(!QCoreApplication::instance());
    WID_QStyleSheetPreparser preparser(input, dark);
    QCOMPARE(preparser.convert(), expected);
}

// Runs every slot without creating an application object.
QTEST_APPLESS_MAIN(tst_WID_StyleVariables)
#include "tst_wid_stylevariables.moc"
