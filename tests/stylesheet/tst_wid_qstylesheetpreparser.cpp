// SPDX-License-Identifier: MIT
#include "stylesheet/wid_qstylesheetpreparser.h"
#include "stylesheet/wid_constantmacro.h"

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "vw_messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Wraps a fixed text in a constant macro under the given name; the tests add it to a map to define
// a new name or to replace an existing entry, and expanding it gives that text, as the check on
// map entry "A" shows.
std::shared_ptr<const WID_ExpressionParser::Macro> fixed(const QString& name, const QString& value)
{
    return std::make_shared<const WID_ConstantMacro>(name, value);
}

// Builds a new preparser for each call, so every expansion starts from the built-in macros with
// nothing added or merged; dark picks the dark texts of the style variables.
QString expand(const QString& text, bool dark)
{
    WID_QStyleSheetPreparser preparser(text, dark);
    return preparser.convert();
}

// The platform whose macro-file texts apply, from the system the test runs
// on rather than from the compile-time checks the library makes.
QString runningPlatform()
{
    // Only "windows" maps to win, and both "macos" and "osx" map to mac; every other product type,
    // including other Unix-like systems, counts as linux.
    const QString type = QSysInfo::productType();
    if (type == QLatin1String("windows"))
        return QStringLiteral("win");
    if (type == QLatin1String("macos") || type == QLatin1String("osx"))
        return QStringLiteral("mac");
    return QStringLiteral("linux");
}

// True only when the file opens and every byte is written; opening write-only truncates an
// existing file, and empty contents give an empty file because 0 bytes written equals size 0.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// Each private slot is one test and each _data slot feeds rows to the slot of the same name; init
// and cleanup run around every test and every row.
class tst_WID_QStyleSheetPreparser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dpiScale_data();
    void dpiScale();
    void dpiScaleWritesLikeQString();
    void iconPath();
    void styles_data();
    void styles();
    void computingMacrosIgnoreTheStyle();
    void addMacro();
    void withoutDefaults();
    void copyOwnsItsMap();
    void builtInMapStaysUntouched();
    void assignment();
    void platform();
    void merge_data();
    void merge();
    void mergeOrderAndConvertAgain();
    void mergeFailures_data();
    void mergeFailures();
    void deepMacroFileValues();
    void badMacroFiles_data();
    void badMacroFiles();
    void convertsOnSeveralThreads();
    void plainReferencesExpandOncePerConversion();
    void repeatedArguments_data();
    void repeatedArguments();
    void iconTextsFollowTheResourceRoot();

private:
    // One temporary directory for the whole run, so files written by one test are still there in
    // the next; tests either use their own file names or overwrite them.
    QTemporaryDir m_dir;
};

void tst_WID_QStyleSheetPreparser::init()
{
    // Runs before every test; a failed check here fails that test before its body runs.
    QVERIFY(m_dir.isValid());
}

void tst_WID_QStyleSheetPreparser::cleanup()
{
    // Runs after every test and puts VorlaneBaseCore back to its defaults, since many tests change
    // the interface scale or the resource root.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_QStyleSheetPreparser::dpiScale_data()
{
    // The expected text is the argument times the scale, not rounded, written with at most six
    // significant digits.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // 3 × 1 gives "3", 3 × 1.5 gives "4.5" and 3 × 1.25 gives "3.75": the value keeps its
    // fraction.
    QTest::newRow("1") << 1.0 << "$[DPI_SCALE(3)]px"
                       << "3px";
    QTest::newRow("1.5 not rounded") << 1.5 << "$[DPI_SCALE(3)]px"
                                     << "4.5px";
    QTest::newRow("1.25") << 1.25 << "$[DPI_SCALE(3)]px"
                          << "3.75px";
    QTest::newRow("2") << 2.0 << "a $[DPI_SCALE(7)]px b"
                       << "a 14px b";
    QTest::newRow("negative") << 1.0 << "$[DPI_SCALE(-1)]px"
                              << "-1px";
    QTest::newRow("negative scaled") << 1.5 << "$[DPI_SCALE(-10)]px"
                                     << "-15px";
    // "abc" reads as 0, and 0 × 2 is written "0".
    QTest::newRow("not a number") << 2.0 << "$[DPI_SCALE(abc)]"
                                  << "0";
    // 1234567 has seven digits, so six-digit output switches to exponent form: 1.23457e+06.
    QTest::newRow("six digits") << 1.0 << "$[DPI_SCALE(1234567)]"
                                << "1.23457e+06";
    // The inner reference is expanded first: QTB_TPD gives 200 (see styles_data), and 200 × 2
    // gives 400.
    QTest::newRow("nested argument") << 2.0 << "$[DPI_SCALE($[QTB_TPD])]"
                                     << "400";
    // QCB_P gives "3px" at scale 1 (see merge_data), so at 1.5 its DPI_SCALE gives 4.5px: a
    // variable's value is expanded at the current scale.
    QTest::newRow("variable") << 1.5 << "padding: $[QCB_P];"
                              << "padding: 4.5px;";
    QTest::newRow("two in one value") << 2.0 << "$[QSB_P]"
                                      << "4px";
}

void tst_WID_QStyleSheetPreparser::dpiScale()
{
    QFETCH(double, scale);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    // The scale is set before the preparser is built, and light and dark must agree because none
    // of these rows depends on the style.
    VorlaneBaseCore::setInterfaceScale(scale);
    QCOMPARE(expand(input, false), expected);
    QCOMPARE(expand(input, true), expected);
}

// The macro's text is checked against QString::number(value, 'g', 6) for 17 scales and 2,414
// arguments, which is over 41,000 cases in all.
void tst_WID_QStyleSheetPreparser::dpiScaleWritesLikeQString()
{
    // Whole numbers take shortcuts (whole quarters, six digits); the text
    // must be what the general conversion gives for every scale and length,
    // also where the sixth digit is a close call.
    QStringList arguments { QStringLiteral("-0"), QStringLiteral("007"), QStringLiteral("1234567"),
        QStringLiteral("999999"), QStringLiteral("-999999"), QStringLiteral(" 3"), QStringLiteral("3 "),
        QStringLiteral("+3"), QStringLiteral("3.5"), QStringLiteral("1e2"), QStringLiteral("--1"),
        QStringLiteral("-"), QString() };
    // Adds every integer from -1200 to 1200, so both signs and one- to four-digit lengths are
    // covered at each scale.
    for (int n = -1200; n <= 1200; ++n)
        arguments.append(QString::number(n));
    // An empty text is enough here; the preparser is needed only to look up the DPI_SCALE macro,
    // and a null result fails the test.
    const WID_QStyleSheetPreparser preparser(QString(), false);
    const auto macro = preparser.findMacro(QStringLiteral("DPI_SCALE"));
    QVERIFY(macro);
    // 1.015625 (65/64) puts exact halves in the seventh digit.
    for (double scale : { 0.8, 1.0, 1.000001, 1.015625, 1.1, 1.15, 1.25, 1.333, 1.5, 1.500001, 1.75, 2.0,
             2.25, 2.6, 3.0, 7.5, 83.3 }) {
        VorlaneBaseCore::setInterfaceScale(scale);
        // The expected value multiplies by the scale rounded to float, so the macro's output must
        // match a scale held at float precision; 1.1 as a float is 1.10000002384..., which can
        // change the sixth digit.
        const double factor = double(float(scale));
        for (const QString& argument : std::as_const(arguments)) {
            QString result;
            QVERIFY(macro->expand(argument, result));
            const QString expected = QString::number(argument.toDouble() * factor, 'g', 6);
            // QFAIL with a built message names the scale and the argument of the first mismatch,
            // and ends the test there.
            if (result != expected)
                QFAIL(qPrintable(QStringLiteral("scale %1, \"%2\": %3 instead of %4")
                                     .arg(scale)
                                     .arg(argument, result, expected)));
        }
    }
}

void tst_WID_QStyleSheetPreparser::iconPath()
{
    // A resource root of our own: the macro asks the icon manager for the
    // exact name and then picks the "_Nx" variant for the screen's ratio.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("icons/UI")));
    // probe.png and probe_2x.png live under icons/UI of the temporary root, so the macro has two
    // variants to choose from.
    const QString plain = m_dir.filePath(QStringLiteral("icons/UI/probe.png"));
    const QString double_ = m_dir.filePath(QStringLiteral("icons/UI/probe_2x.png"));
    QVERIFY(writeFile(plain, "x"));
    QVERIFY(writeFile(double_, "x"));
    VorlaneBaseCore::setResourceRoot(m_dir.path());

    // A device pixel ratio of 2 or more expects the _2x file; any smaller ratio, 1.5 included,
    // expects the plain one.
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QString expected = ratio >= 2 ? double_ : plain;
    QCOMPARE(expand(QStringLiteral("url($[ICON_PATH(UI/probe.png)])"), false),
        QStringLiteral("url(%1)").arg(expected));
    QCOMPARE(expand(QStringLiteral("url($[ICON_PATH(UI/probe.png)])"), true),
        QStringLiteral("url(%1)").arg(expected));

    // A name found nowhere gives the generic icon below the resource root.
    const QString missing = expand(QStringLiteral("$[ICON_PATH(UI/none.png)]"), false);
    QCOMPARE(missing, WID_IconManager::instance()->iconFileName(QStringLiteral("UI/none.png"), true));
    // The fallback must lie under the resource root that was set, ending in
    // generic/genericicon.png.
    QVERIFY(missing.startsWith(m_dir.path()));
    QVERIFY(missing.endsWith(QLatin1String("generic/genericicon.png")));
}

void tst_WID_QStyleSheetPreparser::styles_data()
{
    // Each row gives one input and the expected output in the light style and in the dark style.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");

    // A variable with a text for only one style expands to empty text in the other, and no message
    // is reported.
    QTest::newRow("light only") << "border-style: $[QCB_BS];"
                                << "border-style: solid;"
                                << "border-style: ;";
    QTest::newRow("dark only") << "background: $[QW_BC];"
                               << "background: ;"
                               << "background: #454545;";
    // Blanks inside a stored value are kept exactly as stored, so each style shows its own
    // spacing.
    QTest::newRow("blanks kept") << "color: $[QRV_STTV_STC];"
                                 << "color: rgb( 0,0,0 );"
                                 << "color: rgb(  220, 220, 220);";
    // A style variable drops any arguments given to it.
    QTest::newRow("arguments ignored") << "$[QCB_BC(whatever)]"
                                       << "rgb(255, 255, 255)"
                                       << "#171717";
    // Blanks around the name inside $[ ] do not stop the lookup.
    QTest::newRow("blanks around name") << "$[ QCB_BC ]"
                                        << "rgb(255, 255, 255)"
                                        << "#171717";
    // One blank after the closing bracket is consumed: "a $[QTB_TPD] b" gives "a 200b".
    QTest::newRow("blank after reference eaten") << "a $[QTB_TPD] b"
                                                 << "a 200b"
                                                 << "a 200b";
    // Quote characters stored in a value reach the output unchanged.
    QTest::newRow("extension") << "qproperty-extension: $[WID_SE_E];"
                               << "qproperty-extension: \"@light\";"
                               << "qproperty-extension: \"\";";
    QTest::newRow("both empty") << "[$[JPF_MR]]"
                                << "[]"
                                << "[]";
}

void tst_WID_QStyleSheetPreparser::styles()
{
    QFETCH(QString, input);
    QFETCH(QString, light);
    QFETCH(QString, dark);

    // Every row must expand without any recorded message, in both styles.
    MessageRecorder recorder;
    QCOMPARE(expand(input, false), light);
    QCOMPARE(expand(input, true), dark);
    QCOMPARE(recorder.texts(), QStringList());
}

// DPI_SCALE and ICON_PATH compute their text, so with the same argument "2" a light and a dark
// preparser must produce the same output.
void tst_WID_QStyleSheetPreparser::computingMacrosIgnoreTheStyle()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    const WID_QStyleSheetPreparser light(QString(), false);
    const WID_QStyleSheetPreparser dark(QString(), true);
    QVERIFY(!light.isDarkStyle());
    QVERIFY(dark.isDarkStyle());
    for (const char* name : { "DPI_SCALE", "ICON_PATH" }) {
        QString fromLight, fromDark;
        QVERIFY(light.findMacro(QLatin1String(name))->expand(QStringLiteral("2"), fromLight));
        QVERIFY(dark.findMacro(QLatin1String(name))->expand(QStringLiteral("2"), fromDark));
        QCOMPARE(fromLight, fromDark);
    }
}

void tst_WID_QStyleSheetPreparser::addMacro()
{
    // The blank after $[MINE] is consumed, which is why the result reads "one#171717".
    WID_QStyleSheetPreparser preparser(QStringLiteral("$[MINE] $[QCB_BC]"), true);
    preparser.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("one")));
    QCOMPARE(preparser.convert(), QStringLiteral("one#171717"));

    // Replacing, also a built-in variable; a null macro is ignored.
    preparser.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("two")));
    preparser.addMacro(fixed(QStringLiteral("QCB_BC"), QStringLiteral("red")));
    preparser.addMacro(nullptr);
    QCOMPARE(preparser.convert(), QStringLiteral("twored"));
    // 490 is the 489 built-in entries (see builtInMapStaysUntouched) plus MINE; replacing QCB_BC
    // and adding null add nothing.
    QCOMPARE(int(preparser.getMacroList()->size()), 490);

    // The static overload works on any map: two adds under "A" leave one entry, holding the later
    // value "2".
    WID_ExpressionParser::MacroMap map;
    WID_QStyleSheetPreparser::addMacro(map, fixed(QStringLiteral("A"), QStringLiteral("1")));
    WID_QStyleSheetPreparser::addMacro(map, fixed(QStringLiteral("A"), QStringLiteral("2")));
    QCOMPARE(int(map.size()), 1);
    QString result;
    QVERIFY(map.at(QStringLiteral("A"))->expand(QString(), result));
    QCOMPARE(result, QStringLiteral("2"));
}

void tst_WID_QStyleSheetPreparser::withoutDefaults()
{
    MessageRecorder recorder;
    // The third argument false starts with an empty map, which is still not null.
    WID_QStyleSheetPreparser preparser(QStringLiteral("a:$[MINE];b:$[QCB_BC(x)];"), false, false);
    QVERIFY(preparser.getMacroList());
    QVERIFY(preparser.getMacroList()->empty());

    // The host's own macros are found; the built-in ones are not there.
    preparser.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("ok")));
    // With no built-in QCB_BC, "$[QCB_BC(x)]" leaves its argument "x" and reports "Undefined macro
    // name" once.
    QCOMPARE(preparser.convert(), QStringLiteral("a:ok;b:x;"));
    QCOMPARE(recorder.texts(), QStringList { QStringLiteral("Undefined macro name") });

    // A merged file defines QCB_BC even in a map without defaults; a plain string applies to the
    // light style used here.
    const QString file = m_dir.filePath(QStringLiteral("m.json"));
    QVERIFY(writeFile(file, R"({"QCB_BC": "blue"})"));
    preparser.mergeFromFile(file);
    // Cleared so that only messages from the second conversion are compared.
    recorder.clear();
    QCOMPARE(preparser.convert(), QStringLiteral("a:ok;b:blue;"));
    QCOMPARE(recorder.texts(), QStringList());
}

void tst_WID_QStyleSheetPreparser::copyOwnsItsMap()
{
    // Held through a pointer so that it can be destroyed while the copy still lives.
    auto source = std::make_unique<WID_QStyleSheetPreparser>(QStringLiteral("$[QCB_BC]|$[MINE]"), true);
    source->addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("before")));
    const WID_QStyleSheetPreparser copy(*source);
    // The map is shared until one side changes it.
    QCOMPARE(copy.getMacroList(), source->getMacroList());

    // Changes to the source after the copy do not reach it, and the copy
    // outlives the source.
    source->addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("after")));
    QVERIFY(copy.getMacroList() != source->getMacroList());
    QCOMPARE(source->convert(), QStringLiteral("#171717|after"));
    // The copy still converts after the source is gone, so the shared map does not depend on the
    // source living.
    source.reset();

    WID_QStyleSheetPreparser again(copy);
    QVERIFY(again.isDarkStyle());
    QCOMPARE(again.convert(), QStringLiteral("#171717|before"));
    // 489 built-ins plus MINE with its value "before".
    QCOMPARE(int(again.getMacroList()->size()), 490);
    // Changing the second copy leaves the first alone.
    again.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("again")));
    QCOMPARE(again.convert(), QStringLiteral("#171717|again"));
    QCOMPARE(WID_QStyleSheetPreparser(copy).convert(), QStringLiteral("#171717|before"));
}

void tst_WID_QStyleSheetPreparser::builtInMapStaysUntouched()
{
    // The same text, checked after a different change to each preparser.
    const QString text = QStringLiteral("$[QCB_BC]");
    const QString white = QStringLiteral("rgb(255, 255, 255)");
    WID_QStyleSheetPreparser added(text, false);
    WID_QStyleSheetPreparser merged(text, false);
    // Two fresh preparsers begin with the very same built-in map, not two equal copies.
    QCOMPARE(added.getMacroList(), merged.getMacroList());

    added.addMacro(fixed(QStringLiteral("QCB_BC"), QStringLiteral("added")));
    const QString file = m_dir.filePath(QStringLiteral("shared.json"));
    QVERIFY(writeFile(file, R"({"QCB_BC": {"light": "merged"}})"));
    merged.mergeFromFile(file);
    // initDefaultMacros returns a map by value; clearing that map must not reach the built-in one.
    WID_ExpressionParser::MacroMap map = WID_QStyleSheetPreparser(QString(), false).initDefaultMacros();
    map.clear();

    QCOMPARE(added.convert(), QStringLiteral("added"));
    QCOMPARE(merged.convert(), QStringLiteral("merged"));
    // A preparser built after all these changes still sees the untouched built-in map: 489
    // entries, light QCB_BC white.
    WID_QStyleSheetPreparser fresh(text, false);
    QCOMPARE(fresh.convert(), white);
    QCOMPARE(int(fresh.getMacroList()->size()), 489);
    QCOMPARE(int(fresh.initDefaultMacros().size()), 489);
}

void tst_WID_QStyleSheetPreparser::assignment()
{
    WID_QStyleSheetPreparser target(QStringLiteral("$[QCB_BC]"), false);
    {
        WID_QStyleSheetPreparser source(QStringLiteral("[$[MINE]$[QCB_BC]]"), true);
        source.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("m")));
        // Assignment takes both the style and the map; the later change to source gives source a
        // map of its own.
        target = source;
        source.addMacro(fixed(QStringLiteral("MINE"), QStringLiteral("changed later")));
        QVERIFY(target.getMacroList() != source.getMacroList());
    }
    // The dark style and the value "m" outlive the source, which ends with the block above.
    QVERIFY(target.isDarkStyle());
    QCOMPARE(target.convert(), QStringLiteral("[m#171717]"));

    // Self-assignment keeps the map at the same address and leaves the conversion unchanged.
    const WID_ExpressionParser::MacroMap* own = target.getMacroList();
    WID_QStyleSheetPreparser& self = target;
    target = self;
    QCOMPARE(target.getMacroList(), own);
    QCOMPARE(target.convert(), QStringLiteral("[m#171717]"));
}

void tst_WID_QStyleSheetPreparser::platform()
{
    // The library's platform name must equal the one derived from the running system.
    QCOMPARE(WID_QStyleSheetPreparser::platformName(), runningPlatform());
}

void tst_WID_QStyleSheetPreparser::merge_data()
{
    // Each row writes its JSON to one file and merges it into a light and a dark preparser.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");

    // An object with only "dark" changes only the dark text; light keeps the built-in white.
    QTest::newRow("dark only changes dark") << QByteArray(R"({"QCB_BC": {"dark": "#222222"}})") << "$[QCB_BC]"
                                            << "rgb(255, 255, 255)"
                                            << "#222222";
    // A plain string sets the text for both styles.
    QTest::newRow("string for both") << QByteArray(R"({"QCB_BC": "#202020"})") << "$[QCB_BC]"
                                     << "#202020"
                                     << "#202020";
    QTest::newRow("light and dark") << QByteArray(R"({"QW_BC": {"light": "white", "dark": "#171717"}})")
                                    << "$[QW_BC]"
                                    << "white"
                                    << "#171717";
    // Keys win, mac and linux are chosen by the running platform; the others are ignored.
    const QString here = runningPlatform();
    QTest::newRow("our platform") << QByteArray(
        R"({"QCB_BC": {"win": "win", "mac": "mac", "linux": "linux"}})")
                                  << "$[QCB_BC]" << here << here;
    // A platform key may hold a light and dark object; here only dark changes, so light stays
    // white.
    QTest::newRow("our platform, one style") << QByteArray(R"({"QCB_BC": {"win": {"dark": "win"},
                                                   "mac": {"dark": "mac"}, "linux": {"dark": "linux"}}})")
                                             << "$[QCB_BC]"
                                             << "rgb(255, 255, 255)" << here;
    // An unknown key such as "zz" is skipped, and the light text "dotted" still applies.
    QTest::newRow("other platforms only")
        << QByteArray(R"({"QCB_BS": {"zz": "x", "light": "dotted"}})") << "$[QCB_BS]"
        << "dotted"
        << "";
    // Empty string, null and a number change nothing: QCB_BC and QCB_P keep their texts, and
    // QCB_BS keeps solid in light and empty in dark.
    QTest::newRow("empty never clears")
        << QByteArray(R"({"QCB_BC": "", "QCB_BS": null, "QCB_P": 7})") << "$[QCB_BC]|$[QCB_BS]|$[QCB_P]"
        << "rgb(255, 255, 255)|solid|3px"
        << "#171717||3px";
    // A name not yet defined is added; with only light given, dark is empty.
    QTest::newRow("new name") << QByteArray(R"({"HOST_X": {"light": "a"}})") << "[$[HOST_X]]"
                              << "[a]"
                              << "[]";
    // A new name with an array value is still defined, since no "Undefined macro name" is
    // recorded, but it has no text in either style.
    QTest::newRow("new name wrong shape") << QByteArray(R"({"HOST_X": [1, 2]})") << "[$[HOST_X]]"
                                          << "[]"
                                          << "[]";
    // Replacing DPI_SCALE also changes QCB_P, whose stored text refers to DPI_SCALE and is looked
    // up again at conversion.
    QTest::newRow("replaces DPI_SCALE") << QByteArray(R"({"DPI_SCALE": "9"})") << "$[DPI_SCALE(3)]px|$[QCB_P]"
                                        << "9px|9px"
                                        << "9px|9px";
    // A merged value is expanded like any other: at the default scale DPI_SCALE(2) gives 2, and
    // QCB_BS has no dark text, which leaves "2px ".
    QTest::newRow("values expand") << QByteArray(R"({"QCB_BC": {"dark": "$[DPI_SCALE(2)]px $[QCB_BS]"}})")
                                   << "$[QCB_BC]"
                                   << "rgb(255, 255, 255)"
                                   << "2px ";
    QTest::newRow("empty object") << QByteArray("{}") << "$[QCB_BC]"
                                  << "rgb(255, 255, 255)"
                                  << "#171717";
}

void tst_WID_QStyleSheetPreparser::merge()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, input);
    QFETCH(QString, light);
    QFETCH(QString, dark);

    // Every row reuses this name; writeFile truncates what the row before left.
    const QString file = m_dir.filePath(QStringLiteral("macros.json"));
    QVERIFY(writeFile(file, json));
    MessageRecorder recorder;
    // A new preparser for each style, so the light result is not affected by the dark merge or the
    // other way around.
    for (bool isDark : { false, true }) {
        WID_QStyleSheetPreparser preparser(input, isDark);
        preparser.mergeFromFile(file);
        QCOMPARE(preparser.convert(), isDark ? dark : light);
    }
    // No row may report a message in either style.
    QCOMPARE(recorder.texts(), QStringList());
}

void tst_WID_QStyleSheetPreparser::mergeOrderAndConvertAgain()
{
    const QString first = m_dir.filePath(QStringLiteral("first.json"));
    const QString second = m_dir.filePath(QStringLiteral("second.json"));
    // The first file sets both styles of QCB_BC and one text for QW_BC; the second sets only the
    // dark QCB_BC.
    QVERIFY(writeFile(first, R"({"QCB_BC": {"light": "red", "dark": "maroon"}, "QW_BC": "teal"})"));
    QVERIFY(writeFile(second, R"({"QCB_BC": {"dark": "navy"}})"));

    WID_QStyleSheetPreparser preparser(QStringLiteral("$[QCB_BC]/$[QW_BC]"), true);
    // Built-in dark texts before any merge.
    QCOMPARE(preparser.convert(), QStringLiteral("#171717/#454545"));
    preparser.mergeFromFile(first);
    QCOMPARE(preparser.convert(), QStringLiteral("maroon/teal"));
    // A later file replaces only what it names: QW_BC stays teal.
    preparser.mergeFromFile(second);
    QCOMPARE(preparser.convert(), QStringLiteral("navy/teal"));

    // A merged value is a style variable again: a later file keeps the
    // light value the first one gave.
    WID_QStyleSheetPreparser light(QStringLiteral("$[QCB_BC]"), false);
    light.mergeFromFile(first);
    light.mergeFromFile(second);
    QCOMPARE(light.convert(), QStringLiteral("red"));
}

void tst_WID_QStyleSheetPreparser::mergeFailures_data()
{
    // create false means no file at that path; error is the text of the second warning line.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("error");

    // The file is removed before the merge, so the open fails.
    QTest::newRow("missing") << QByteArray() << false << "Could not open file";
    // writeFile with empty contents leaves an empty file, which fails to parse.
    QTest::newRow("empty") << QByteArray() << true << "Could not parse file";
    QTest::newRow("malformed") << QByteArray(R"({"QCB_BC": "red",)") << true << "Could not parse file";
    // The array parses as JSON but is refused because it is not an object.
    QTest::newRow("array") << QByteArray(R"(["QCB_BC", "red"])") << true << "Expected JSON object";
    // A top-level string counts as a parse failure here, not as a wrong type.
    QTest::newRow("string") << QByteArray(R"("QCB_BC")") << true << "Could not parse file";
}

void tst_WID_QStyleSheetPreparser::mergeFailures()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, create);
    QFETCH(QString, error);

    const QString file = m_dir.filePath(QStringLiteral("bad.json"));
    // Removes what an earlier row wrote under the same name.
    QFile::remove(file);
    if (create)
        QVERIFY(writeFile(file, contents));

    WID_QStyleSheetPreparser preparser(QStringLiteral("$[QCB_BC]"), false);
    // A copy taken by value, compared with == after the merge: a failed merge must leave the map
    // unchanged.
    const WID_ExpressionParser::MacroMap before = *preparser.getMacroList();
    // Two warnings are expected in this order, the quoted path and then " : " with the error; if
    // either is missing the test fails.
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("Error loading macros from \"%1\"").arg(file)));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QLatin1String(" : ") + error));
    preparser.mergeFromFile(file);
    QVERIFY(*preparser.getMacroList() == before);
    // The built-in light text survives the failed merge.
    QCOMPARE(preparser.convert(), QStringLiteral("rgb(255, 255, 255)"));
}

void tst_WID_QStyleSheetPreparser::deepMacroFileValues()
{
    // A value nesting references 50,000 levels deep inside arguments stops
    // the conversion with a message instead of exhausting the stack.
    const QByteArray deep
        = QByteArray("$[DPI_SCALE(").repeated(50000) + '1' + QByteArray(")]").repeated(50000);
    const QString file = m_dir.filePath(QStringLiteral("deep.json"));
    QVERIFY(writeFile(file, R"({"DEEP": ")" + deep + R"("})"));
    MessageRecorder recorder;
    // The reference to the deep value comes after a plain one and before more text.
    WID_QStyleSheetPreparser preparser(QStringLiteral("a { b: $[QCB_BC]; c: $[DEEP]; } d { }"), false);
    preparser.mergeFromFile(file);
    // Conversion ends at the deep reference: QCB_BC is done, but everything from "; } d { }"
    // onward is dropped.
    QCOMPARE(preparser.convert(), QStringLiteral("a { b: rgb(255, 255, 255); c: "));
    QCOMPARE(recorder.texts(),
        QStringList { QStringLiteral("Macro references nested deeper than 32 levels inside arguments") });

    // JSON itself nested without end is refused by the JSON reader.
    QVERIFY(writeFile(
        file, "{\"A\": " + QByteArray("[").repeated(100000) + QByteArray("]").repeated(100000) + '}'));
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("Error loading macros from \"%1\"").arg(file)));
    QTest::ignoreMessage(QtWarningMsg, " : Could not parse file");
    preparser.mergeFromFile(file);
}

void tst_WID_QStyleSheetPreparser::badMacroFiles_data()
{
    // kind selects what is put at the path: a directory, an unreadable file, a dangling link or a
    // normal file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("expected");

    // The built-in light text of QCB_BC, expected whenever a merge fails.
    const QString white = QStringLiteral("rgb(255, 255, 255)");
    const QString sheet = QStringLiteral("$[QCB_BC]");
    QTest::newRow("directory in place of the file")
        << "directory" << QByteArray() << sheet << "Could not open file" << white;
    QTest::newRow("unreadable") << "unreadable" << QByteArray(R"({"QCB_BC": "red"})") << sheet
                                << "Could not open file" << white;
    QTest::newRow("dangling link") << "dangling" << QByteArray() << sheet << "Could not open file" << white;
    QTest::newRow("binary") << "file" << QByteArray("\x00\xff\xfe{\x01\x02}", 7) << sheet
                            << "Could not parse file" << white;
    QTest::newRow("truncated") << "file" << QByteArray(R"({"QCB_BC": {"light": "re)") << sheet
                               << "Could not parse file" << white;
    QTest::newRow("trailing garbage")
        << "file" << QByteArray(R"({"QCB_BC": "red"} })") << sheet << "Could not parse file" << white;
    QTest::newRow("invalid UTF-8 in a value") << "file"
                                              << QByteArray("{\"QCB_BC\": \"r\xff\xfe"
                                                            "d\"}")
                                              << sheet << "Could not parse file" << white;
    // A byte-order mark and then each ASCII byte followed by a zero byte, which is refused as a
    // parse failure.
    QByteArray utf16("\xff\xfe", 2);
    for (const char c : QByteArray(R"({"QCB_BC": "red"})"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("UTF-16") << "file" << utf16 << sheet << "Could not parse file" << white;
    // 2,000 nested objects plus the outer one, which is refused as a parse failure.
    QTest::newRow("objects nested 2,000 deep")
        << "file"
        << "{\"A\": " + QByteArray("{\"a\": ").repeated(2000) + "1" + QByteArray("}").repeated(2001) << sheet
        << "Could not parse file" << white;
    // Wrong types leave existing texts as they were, and HOST_A, a new name given true, is defined
    // with empty text. expand runs when the rows are built, giving the built-in light QW_BC.
    QTest::newRow("wrong types keep the values")
        << "file" << QByteArray(R"({"QCB_BC": 5, "QW_BC": {"light": [1], "dark": {}}, "HOST_A": true})")
        << "$[QCB_BC]|$[QW_BC]|[$[HOST_A]]" << QString()
        << white + QLatin1Char('|') + expand(QStringLiteral("$[QW_BC]"), false) + QStringLiteral("|[]");
    QTest::newRow("NUL inside a value kept") << "file" << QByteArray(R"({"QCB_BC": "re\u0000d"})") << sheet
                                             << QString() << QString::fromUtf8("re\0d", 4);
    // 100,000 new names and then QCB_BC; all are merged, and the last member sets QCB_BC.
    QByteArray many = "{";
    for (int i = 0; i < 100000; ++i)
        many += "\"HOST_" + QByteArray::number(i) + "\": \"v" + QByteArray::number(i) + "\",";
    many += "\"QCB_BC\": \"last\"}";
    QTest::newRow("100,000 members") << "file" << many << "$[HOST_0]|$[HOST_99999]|$[QCB_BC]" << QString()
                                     << "v0|v99999|last";
    // An 8 MiB value is kept whole and reaches the output unchanged.
    const QByteArray longValue(8 * 1024 * 1024, 'x');
    QTest::newRow("value of 8 MiB") << "file"
                                    << "{\"QCB_BC\": \"" + longValue + "\"}" << sheet << QString()
                                    << QString::fromLatin1(longValue);
}

// A macro file that cannot be used is named in the two warning lines and
// changes nothing; one that can is merged whole, whatever its size.
void tst_WID_QStyleSheetPreparser::badMacroFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QString, input);
    QFETCH(QString, error);
    QFETCH(QString, expected);

    // The data tag goes into the name so rows do not meet each other's leftovers, such as the
    // directory one row creates.
    const QString file = m_dir.filePath(QStringLiteral("bad-%1.json").arg(QTest::currentDataTag()));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(m_dir.path()).mkpath(file));
    } else if (kind == QLatin1String("dangling")) {
        // A symbolic link to none.json, which is never created.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("none.json")), file));
    } else {
        QVERIFY(writeFile(file, contents));
        if (kind == QLatin1String("unreadable")) {
            // Only the owner's write permission remains; if the file still opens for reading, the
            // row cannot show the failure and is skipped.
            QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
            QFile probe(file);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads files without read permission");
        }
    }

    MessageRecorder recorder;
    WID_QStyleSheetPreparser preparser(input, false);
    const WID_ExpressionParser::MacroMap before = *preparser.getMacroList();
    // An empty error means the merge is expected to succeed, so no warning lines are expected.
    if (!error.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg, qPrintable(QStringLiteral("Error loading macros from \"%1\"").arg(file)));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QLatin1String(" : ") + error));
    }
    preparser.mergeFromFile(file);
    // Only a failed merge is compared with the copy; a successful one changes the map.
    if (!error.isEmpty())
        QVERIFY(*preparser.getMacroList() == before);
    QCOMPARE(preparser.convert(), expected);
    // A bad file is reported only by the two warning lines; nothing may be recorded during the
    // merge or the conversion.
    QCOMPARE(recorder.texts(), QStringList());
}

void tst_WID_QStyleSheetPreparser::convertsOnSeveralThreads()
{
    // One preparser per thread, all converting at once, and each round the
    // first conversions at a new interface scale: the threads fill the
    // shared texts of the style variables together while they read them.
    // (ICON_PATH stays on the GUI thread.)
    const WID_QStyleSheetPreparser names(QString(), true);
    QStringList variables;
    for (const QString& name : WID_QStyleSheetPreparser::styleVariableNames()) {
        QString value;
        QVERIFY(names.findMacro(name)->expand(QString(), value));
        if (!value.contains(QLatin1String("ICON_PATH")))
            variables.append(name);
    }
    // 2,000 rules, each with a different DPI_SCALE argument, cycling through the chosen variables
    // with i modulo their count.
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral(
            "a%1 { b: $[QCB_BC]; p: $[QCB_P]; m: $[QShh_M]; /* c */ w: $[DPI_SCALE(%1)]px; v: $[%2]; }\n")
                    .arg(QString::number(i), variables.at(i % variables.size()));
    // A map of its own: the reference never sees the shared texts.
    WID_QStyleSheetPreparser reference(text, true);
    // Adding any entry gives the reference a map of its own, as builtInMapStaysUntouched shows.
    reference.addMacro(fixed(QStringLiteral("UNUSED"), QString()));

    for (double scale : { 1.5, 1.25, 2.0 }) {
        VorlaneBaseCore::setInterfaceScale(scale);
        const QString expected = reference.convert();
        // At 1.5, rule a7 shows 4.5px for QCB_P and 7 × 1.5 = 10.5px for DPI_SCALE; the comment is
        // removed, which leaves two blanks before w.
        if (scale == 1.5)
            QVERIFY(
                expected.contains(QLatin1String("a7 { b: #171717; p: 4.5px; m: -6px 0;  w: 10.5px; v: ")));

        // Four threads; the counter starts at four and works as a start barrier.
        std::vector<QString> results(4);
        std::atomic<int> waiting(int(results.size()));
        std::vector<std::thread> threads;
        for (QString& result : results) {
            threads.emplace_back([&text, &result, &waiting] {
                // All start together, so that they fill the same slots.
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                // Two rounds, each with a new preparser; result holds the second, which must equal
                // the reference too.
                for (int round = 0; round < 2; ++round) {
                    WID_QStyleSheetPreparser preparser(text, true);
                    result = preparser.convert();
                }
            });
        }
        // Joined before comparing, so every result is complete.
        for (std::thread& thread : threads)
            thread.join();
        for (const QString& result : results)
            QCOMPARE(result, expected);
    }
}

void tst_WID_QStyleSheetPreparser::plainReferencesExpandOncePerConversion()
{
    // Counts its calls, which an immutable macro would not do; it shows how
    // often the parser asks.
    class CountingMacro : public WID_ExpressionParser::Macro
    {
    public:
        // The counter lives outside the macro because expand is const.
        explicit CountingMacro(int* calls)
            : Macro(QStringLiteral("COUNT"))
            , m_calls(calls)
        { }
        bool expand(const QString& arguments, QString& result) const override
        {
            ++*m_calls;
            result = QStringLiteral("<%1>").arg(arguments);
            return true;
        }

    private:
        int* m_calls;
    };

    int calls = 0;
    // Six references: two plain COUNT, two COUNT(a) and two NESTED, each of which holds a plain
    // COUNT.
    WID_QStyleSheetPreparser preparser(
        QStringLiteral("$[COUNT];$[COUNT];$[COUNT(a)];$[COUNT(a)];$[NESTED];$[NESTED]"), false);
    preparser.addMacro(std::make_shared<const CountingMacro>(&calls));
    preparser.addMacro(fixed(QStringLiteral("NESTED"), QStringLiteral("[$[COUNT]]")));
    QCOMPARE(preparser.convert(), QStringLiteral("<>;<>;<a>;<a>;[<>];[<>]"));
    // Per conversion, all four plain COUNT references, the two inside NESTED included, cost one
    // call, and each COUNT(a) costs one.
    QCOMPARE(calls, 3); // once without arguments, twice with them
    QCOMPARE(preparser.convert(), QStringLiteral("<>;<>;<a>;<a>;[<>];[<>]"));
    // The count grows by three again, so nothing saved in one conversion is used in the next.
    QCOMPARE(calls, 6); // and again in the next conversion

    // An expansion that reports a message is redone, so that every
    // occurrence reports it.
    MessageRecorder recorder;
    WID_QStyleSheetPreparser broken(QStringLiteral("$[BROKEN]|$[BROKEN]|$[BROKEN]"), false);
    broken.addMacro(fixed(QStringLiteral("BROKEN"), QStringLiteral("a$[NOPE]b")));
    // Every occurrence is expanded again and reports "Undefined macro name", and the undefined
    // part gives no text.
    QCOMPARE(broken.convert(), QStringLiteral("ab|ab|ab"));
    QCOMPARE(recorder.texts(), QStringList(3, QStringLiteral("Undefined macro name")));
}

void tst_WID_QStyleSheetPreparser::repeatedArguments_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    // The second reference with the same arguments reuses the first one's
    // text; what follows the arguments is looked at every time.
    const QString ignoring = QStringLiteral("Ignoring text following the macro until the closing \"]\"");
    // The second reference has no closing bracket; it still gives 3 and reports "Unfinished macro"
    // once.
    QTest::newRow("unfinished") << "a$[DPI_SCALE(3)]b$[DPI_SCALE(3)"
                                << "a3b3" << QStringList { QStringLiteral("Unfinished macro") };
    // Text before "]" is ignored with a message on each occurrence, even when the arguments
    // repeat; the third reference has no such text and reports nothing.
    QTest::newRow("ignored text") << "$[DPI_SCALE(3) x]|$[DPI_SCALE(3) x]|$[DPI_SCALE(3)]"
                                  << "3|3|3" << QStringList { ignoring, ignoring };
    // QTB_TPD gives 200, and at the default scale all three give 200 with no message.
    QTest::newRow("nested and plain") << "$[DPI_SCALE($[QTB_TPD])]|$[DPI_SCALE(200)]|$[DPI_SCALE($[QTB_TPD])]"
                                      << "200|200|200" << QStringList();
    QTest::newRow("comment in arguments") << "$[DPI_SCALE(2/* c */0)]|$[DPI_SCALE(20)]"
                                          << "20|20" << QStringList();
    const QString leaves = QStringLiteral("Icon name leaves the resource folders: ../x.png.");
    // A name climbing out of the resource folders gives empty text, and each occurrence reports
    // it.
    QTest::newRow("icon refused twice") << "[$[ICON_PATH(../x.png)]][$[ICON_PATH(../x.png)]]"
                                        << "[][]" << QStringList { leaves, leaves };
}

void tst_WID_QStyleSheetPreparser::repeatedArguments()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    MessageRecorder recorder;
    // Runs at the default scale, since cleanup resets it after every row.
    WID_QStyleSheetPreparser preparser(input, false);
    QCOMPARE(preparser.convert(), expected);
    QCOMPARE(recorder.texts(), messages);
}

void tst_WID_QStyleSheetPreparser::iconTextsFollowTheResourceRoot()
{
    // Style variables whose values name icons are not kept from one
    // conversion to the next: the icon folders may differ by then.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    // Both roots hold the same icon name, so only the root decides the path.
    for (const QString& root : { m_dir.path(), other.path() }) {
        QVERIFY(QDir(root).mkpath(QStringLiteral("icons/UI")));
        QVERIFY(writeFile(root + QLatin1String("/icons/UI/arrow_down.png"), "x"));
    }
    // QCBda_I's dark value names arrow_down.png; it is used twice in one text.
    WID_QStyleSheetPreparser preparser(QStringLiteral("$[QCBda_I]|$[QCBda_I]"), true);
    // The root goes back to the first one at the end, so the third pass would fail if the second
    // pass's text were kept.
    for (const QString& root : { m_dir.path(), other.path(), m_dir.path() }) {
        VorlaneBaseCore::setResourceRoot(root);
        // The expected path is asked from the icon manager under the root just set.
        const QString file
            = WID_IconManager::instance()->iconFileName(QStringLiteral("UI/arrow_down.png"), true);
        QVERIFY(file.startsWith(root));
        QCOMPARE(preparser.convert(), QStringLiteral("url(%1)|url(%1)").arg(file));
    }
}

// Creates the application object that QGuiApplication::primaryScreen needs and runs every private
// slot.
QTEST_MAIN(tst_WID_QStyleSheetPreparser)
#include "tst_wid_qstylesheetpreparser.moc"
