// SPDX-License-Identifier: MIT
// Drives the wid-qss tool as a theme author would, through QProcess.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one tool run; exitCode stays -1, with out and err empty, when the tool does not start
// or finish in time, and is also -1 after a crash, though its output is then still read.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program named by the WID_QSS environment variable with the given arguments, feeds input
// to its standard input and collects both output streams decoded as UTF-8.
Run runTool(const QStringList& arguments, const QByteArray& input = QByteArray(),
    const QString& standardOutputFile = QString())
{
    QProcess process;
    // With a file given, standard output goes there instead and out stays empty; writeFailures
    // points it at /dev/full.
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start(qEnvironmentVariable("WID_QSS"), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    if (!input.isEmpty())
        process.write(input);
    // Closing the write channel even when nothing was written lets a tool reading "-" see the end
    // of its input instead of waiting.
    process.closeWriteChannel();
    // A run gets 60000 ms; past that the result keeps exitCode -1.
    if (!process.waitForFinished(60000))
        return run;
    // A crash counts as -1, so a test expecting an exit code from 0 to 3 fails when the tool is
    // killed.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class tst_WID_Qss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void expand_data();
    void expand();
    void standardInput();
    void iconPaths();
    void check_data();
    void check();
    void stoppedExpansionIsAnError_data();
    void stoppedExpansionIsAnError();
    void expansionWarningsNameTheMacro();
    void checkLeavesExpansionAlone();
    void qtFindingsOncePerPlace();
    void compiledInResources();
    void macroFileErrorsArePlaced_data();
    void macroFileErrorsArePlaced();
    void jsonFormat();
    void writeFailures();
    void outputFileIsReplacedWhole();
    void deepInputs();
    void defaultThemeChecksClean();
    void contrast_data();
    void contrast();
    void contrastAsJson();
    void list();
    void help();
    void version();
    void badArguments_data();
    void badArguments();

private:
    // Writes contents to name inside m_dir and returns the full path, or an empty string when
    // opening fails or fewer bytes are written, which callers check with QVERIFY.
    QString write(const QString& name, const QByteArray& contents);
    // One temporary folder shared by all tests: files written by one test, such as sheet.qss or
    // dim-tooltips.json, stay there for the next, and several tests rewrite the same names.
    QTemporaryDir m_dir;
};

QString tst_WID_Qss::write(const QString& name, const QByteArray& contents)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return path;
}

// Without WID_QSS every test is skipped, since runTool() would have no program to start.
void tst_WID_Qss::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("WID_QSS"))
        QSKIP("WID_QSS (the tool's path) is not set");
    QVERIFY(m_dir.isValid());
    // sheet.qss references QCB_BC and QCB_P, whose values expand_data varies by style, scale and
    // overrides.
    QVERIFY(!write(QStringLiteral("sheet.qss"), "QComboBox { background: $[QCB_BC]; padding: $[QCB_P]; }\n")
                 .isEmpty());
    // first.json gives QCB_BC a light and a dark value; second.json gives only a dark one, so
    // loading it after first.json overrides the dark style alone.
    QVERIFY(
        !write(QStringLiteral("first.json"), R"({"QCB_BC": {"light": "red", "dark": "maroon"}})").isEmpty());
    QVERIFY(!write(QStringLiteral("second.json"), R"({"QCB_BC": {"dark": "navy"}})").isEmpty());
}

void tst_WID_Qss::expand_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");

    const QString prefix = QStringLiteral("QComboBox { background: ");
    // The built-in light QCB_BC is "rgb(255, 255, 255)" and the dark one "#171717"; the padding
    // comes from DPI_SCALE(3) inside QCB_P.
    QTest::newRow("light") << QStringList() << prefix + "rgb(255, 255, 255); padding: 3px; }\n";
    QTest::newRow("dark") << QStringList { "--dark" } << prefix + "#171717; padding: 3px; }\n";
    // --scale multiplies DPI_SCALE lengths: 3 × 1.5 gives 4.5px.
    QTest::newRow("scale") << QStringList { "--dark", "--scale", "1.5" }
                           << prefix + "#171717; padding: 4.5px; }\n";
    QTest::newRow("macro file") << QStringList { "--macros", "first.json" }
                                << prefix + "red; padding: 3px; }\n";
    // Files apply in order, so second.json's dark "navy" replaces first.json's "maroon".
    QTest::newRow("files in order") << QStringList { "--dark", "--macros", "first.json", "--macros",
        "second.json" } << prefix + "navy; padding: 3px; }\n";
    // In the light style second.json has nothing for QCB_BC, so first.json's "red" remains.
    QTest::newRow("order kept per style") << QStringList { "--macros", "first.json", "--macros",
        "second.json" } << prefix + "red; padding: 3px; }\n";
    // A --define beats the macro files, and its value is itself expanded: "$[QTB_TPD]px" becomes
    // "200px".
    QTest::newRow("define wins") << QStringList { "--macros", "first.json", "--define",
        "QCB_BC=$[QTB_TPD]px" } << prefix + "200px; padding: 3px; }\n";
    // An empty definition is accepted and expands to nothing.
    QTest::newRow("define empty") << QStringList { "--define", "QCB_P=" }
                                  << prefix + "rgb(255, 255, 255); padding: ; }\n";
}

void tst_WID_Qss::expand()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);

    // Relative names such as sheet.qss and first.json resolve in the temporary folder, since the
    // tool inherits the current directory.
    QDir::setCurrent(m_dir.path());
    // The input file goes last, after all options of the row.
    const Run run = runTool(options << QStringLiteral("sheet.qss"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
}

void tst_WID_Qss::standardInput()
{
    const Run run
        = runTool({ QStringLiteral("--dark"), QStringLiteral("-") }, "a { color: $[QW_BC]; } /* gone */\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("a { color: #454545; } \n"));
}

void tst_WID_Qss::iconPaths()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("res/icons/UI")));
    const QString icon = write(QStringLiteral("res/icons/UI/probe.png"), "x");
    QVERIFY(!icon.isEmpty());
    // ICON_PATH resolves its argument below res/icons in the --resources folder and expands to
    // that file's full path; the file's contents are not loaded as an image here.
    const Run run = runTool(
        { QStringLiteral("--resources"), m_dir.filePath(QStringLiteral("res")), QStringLiteral("-") },
        "image: url($[ICON_PATH(UI/probe.png)]);");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("image: url(%1);").arg(icon));
}

void tst_WID_Qss::check_data()
{
    // Each row gives the sheet, extra options, the expected exit code and the findings expected on
    // standard error, one "file:line:column: severity: message" per line in order.
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("clean") << QByteArray("QLineEdit {\n  border: $[QLE_B];\n}\n") << QStringList() << 0
                           << QStringList();
    QTest::newRow("undefined") << QByteArray("QLineEdit {\n  border: $[QLE_B];\n  color: $[NOPE];\n}\n")
                               << QStringList() << 1
                               << QStringList { "sheet.qss:3:10: warning: Undefined macro name 'NOPE'" };
    QTest::newRow("comment ignored") << QByteArray("/* $[NOPE] */ QLabel { }") << QStringList() << 0
                                     << QStringList();
    // A tab counts as one column: "\tcolor: " is 8 characters, so the reference is at column 9.
    QTest::newRow("no name") << QByteArray("QLabel {\n\tcolor: $[ ];\n}") << QStringList() << 1
                             << QStringList { "sheet.qss:2:9: warning: Invalid or absent macro name" };
    // A problem inside a macro value is placed at the reference in the sheet, column 17 here, and
    // the message names the macro whose value holds it.
    QTest::newRow("in a value") << QByteArray("QLabel { color: $[QCB_BC]; }")
                                << QStringList { "--define", "QCB_BC=$[ZZ]" } << 1
                                << QStringList {
                                       "sheet.qss:1:17: warning: Undefined macro name 'ZZ' (in the value of "
                                       "QCB_BC)"
                                   };
    QTest::newRow("ignored text") << QByteArray("QLabel { padding: $[DPI_SCALE(3) x]px; }") << QStringList()
                                  << 1
                                  << QStringList {
                                         "sheet.qss:1:19: warning: Ignoring text following the macro until "
                                         "the closing \"]\""
                                     };
    QTest::newRow("unclosed comment")
        << QByteArray("QLabel { }\n/* open") << QStringList() << 1
        << QStringList { "sheet.qss:2:1: warning: comment is not closed; the rest of the "
                         "text is dropped" };
    // Qt's parser rejects the whole sheet; the rule it rejects is found.
    QTest::newRow("Qt rejects a rule")
        << QByteArray("QLabel { color: red; }\nQLineEdit { border: $[QLE_B];\n") << QStringList() << 1
        << QStringList { "sheet.qss:2:1: error: Qt cannot parse this rule, so it ignores "
                         "the whole style sheet" };
    // The finding is placed at the stray "}" itself, column 3 after two blanks.
    QTest::newRow("Qt rejects a stray brace")
        << QByteArray("QLabel { color: red; }\n  }\nQLineEdit { }\n") << QStringList() << 1
        << QStringList {
               "sheet.qss:2:3: error: Qt cannot parse this rule, so it ignores the whole style sheet"
           };
    // "2x" reads as 0 and is warned at column 11; "  margin: $[DPI_SCALE(2x)]px " is 29
    // characters, so the empty argument list is at column 30; " -1.5 " with blanks around it
    // passes without a finding.
    QTest::newRow("DPI_SCALE not a number")
        << QByteArray("QLabel {\n  margin: $[DPI_SCALE(2x)]px $[DPI_SCALE()]px $[DPI_SCALE( -1.5 )]px;\n}")
        << QStringList() << 1
        << QStringList { "sheet.qss:2:11: warning: DPI_SCALE argument '2x' is not a number; it reads as 0",
               "sheet.qss:2:30: warning: DPI_SCALE without a length reads as 0" };
    // Defining DPI_SCALE as a plain value replaces the built-in macro, so its argument "x" is no
    // longer checked.
    QTest::newRow("DPI_SCALE replaced") << QByteArray("QLabel { margin: $[DPI_SCALE(x)]; }")
                                        << QStringList { "--define", "DPI_SCALE=2px" } << 0 << QStringList();
    QTest::newRow("ICON_PATH without a file")
        << QByteArray("QLabel { image: url($[ICON_PATH(UI/probe.png)]); }\n"
                      "QCheckBox::indicator { image: url($[ICON_PATH(UI/none.png)]); }")
        << QStringList { "--resources", "res" } << 1
        << QStringList {
               "sheet.qss:2:35: warning: ICON_PATH(UI/none.png) names no icon file below the resource root; "
               "the generic icon is used"
           };
    QTest::newRow("ICON_PATH in a value")
        << QByteArray("QLabel { image: $[IMG]; }")
        << QStringList { "--resources", "res", "--define", "IMG=url($[ICON_PATH(x.png)])" } << 1
        << QStringList { "sheet.qss:1:17: warning: ICON_PATH(x.png) names no icon file "
                         "below the resource root; the generic icon is used (in the "
                         "value of IMG)" };
    QTest::newRow("comment joins tokens")
        << QByteArray("QLabel { border: 3px/**/solid; margin: 1px/* a */ 2px; }") << QStringList() << 1
        << QStringList { "sheet.qss:1:21: warning: removing this comment joins two "
                         "tokens into '3pxsolid'" };
    QTest::newRow("blank after reference")
        << QByteArray("QLabel {\n  border: $[W] solid;\n  color: $[QCB_BC] ;\n}")
        << QStringList { "--define", "W=1px" } << 1
        << QStringList {
               "sheet.qss:2:11: warning: dropping the blank after the reference to 'W' joins two tokens into "
               "'1pxsolid'"
           };
    // The finding from B's value is placed at "$[B]" in the sheet, column 18, and names B.
    QTest::newRow("blank in a value")
        << QByteArray("QLabel { border: $[B]; }")
        << QStringList { "--define", "W=1px", "--define", "B=$[W] solid" } << 1
        << QStringList { "sheet.qss:1:18: warning: dropping the blank after the reference "
                         "to 'W' joins two tokens into '1pxsolid' (in the value of B)" };
    QTest::newRow("comment in a string")
        << QByteArray("QLabel { qproperty-text: \"a /* b\"; }\nQLineEdit { color: red; } /* c */")
        << QStringList() << 1
        << QStringList {
               "sheet.qss:1:1: error: Qt cannot parse this rule, so it ignores the whole style sheet",
               "sheet.qss:1:29: warning: '/*' inside a quoted string starts a comment: the text up to the "
               "next "
               "'*/' is removed"
           };
    // The escaped quote and lone "$" in the second string form no reference, so only the
    // single-quoted "$[" is reported.
    QTest::newRow("reference in a string")
        << QByteArray("QLabel { qproperty-text: '$[QCB_BC]'; qproperty-toolTip: \"\\\"$\"; }")
        << QStringList() << 1
        << QStringList {
               "sheet.qss:1:27: warning: '$[' inside a quoted string is expanded as a macro reference"
           };
}

void tst_WID_Qss::check()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, findings);

    QDir::setCurrent(m_dir.path());
    // The icon and sheet are rewritten for each row, as the shared folder may hold files other
    // tests left there.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("res/icons/UI")));
    QVERIFY(!write(QStringLiteral("res/icons/UI/probe.png"), "x").isEmpty());
    QVERIFY(!write(QStringLiteral("sheet.qss"), sheet).isEmpty());
    const Run run
        = runTool(QStringList { QStringLiteral("--check") } << options << QStringLiteral("sheet.qss"));
    // In --check mode nothing goes to standard output; findings go to standard error, and blank
    // lines are ignored when comparing.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts), findings);
    QCOMPARE(run.exitCode, exitCode);
}

void tst_WID_Qss::stoppedExpansionIsAnError_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("error");

    // The column is that of "$": "  color: " is 9 characters, so 10.
    QTest::newRow("unclosed reference") << QByteArray("QLabel {\n  color: $[QW_C; }\n")
                                        << "sheet.qss:2:10: error: 'QW_C' is followed by neither "
                                           "'(' nor ']'; the expansion stops here";
    QTest::newRow("text ends in reference") << QByteArray("QLabel { color: $[QW_C")
                                            << "sheet.qss:1:17: error: the text "
                                               "ends inside the reference to "
                                               "'QW_C'; the expansion stops here";
    QTest::newRow("unfinished") << QByteArray("QLabel {}\nQLabel { margin: $[DPI_SCALE(3")
                                << "sheet.qss:2:18: error: "
                                   "Unfinished macro: no ']' "
                                   "closes the reference to "
                                   "'DPI_SCALE'; the expansion "
                                   "stops here";
}

// Whatever the mode, a stopped expansion is an error with its place, and no
// partial sheet is written.
void tst_WID_Qss::stoppedExpansionIsAnError()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, error);

    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("sheet.qss"), sheet).isEmpty());
    // Plain expansion prints only the error line and exits 1.
    const Run expanded = runTool({ QStringLiteral("sheet.qss") });
    QCOMPARE(expanded.exitCode, 1);
    QCOMPARE(expanded.out, QString());
    QCOMPARE(expanded.err, error + QLatin1Char('\n'));

    // --check may report other findings too, so the error only has to be one of its lines.
    const Run checked = runTool({ QStringLiteral("--check"), QStringLiteral("sheet.qss") });
    QCOMPARE(checked.exitCode, 1);
    QVERIFY2(checked.err.split(QLatin1Char('\n')).contains(error), qPrintable(checked.err));

    // With --format=json and no --check the error still goes to standard error, as JSON with
    // severity "error", and standard output stays empty.
    const Run json = runTool({ QStringLiteral("--format=json"), QStringLiteral("sheet.qss") });
    QCOMPARE(json.exitCode, 1);
    QCOMPARE(json.out, QString());
    QVERIFY2(json.err.contains(QLatin1String("\"severity\": \"error\"")), qPrintable(json.err));
}

void tst_WID_Qss::expansionWarningsNameTheMacro()
{
    const Run run = runTool({ QStringLiteral("-") }, "a {\n  color: $[QCB_BC];\n  border: $[NOPE_B];\n}\n");
    // Outside --check a warning does not fail the run: the exit code is 0 and the warning is still
    // printed with its place, "<stdin>" naming standard input.
    QCOMPARE(run.exitCode, 0);
    // An undefined name without arguments takes the text up to the next ')'.
    QCOMPARE(run.out, QStringLiteral("a {\n  color: rgb(255, 255, 255);\n  border: ;\n}\n"));
    // "  border: " is 10 characters, so NOPE_B is at column 11.
    QCOMPARE(run.err, QStringLiteral("<stdin>:3:11: warning: Undefined macro name 'NOPE_B'\n"));
}

// The warnings of --check describe the expansion; they never change it.
void tst_WID_Qss::checkLeavesExpansionAlone()
{
    const QByteArray sheet = "QLabel { border: 3px/**/solid; margin: $[W] 2px; qproperty-text: \"$[W]\"; }";
    const Run run
        = runTool({ QStringLiteral("--define"), QStringLiteral("W=1px"), QStringLiteral("-") }, sheet);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // The blank after $[W] is dropped, giving "1px2px", and "$[W]" inside quotes is expanded, all
    // without a message since --check is not given.
    QCOMPARE(
        run.out, QStringLiteral("QLabel { border: 3pxsolid; margin: 1px2px; qproperty-text: \"1px\"; }"));
}

// Qt warns once per widget it polishes; the tool reports each place once,
// for classes beyond a few test widgets too.
void tst_WID_Qss::qtFindingsOncePerPlace()
{
    const QByteArray sheet
        = "QLabel { colr: red; }\nQTreeView::item { colr: blue; }\nQLabel { colr: green; }\n";
    const Run run = runTool({ QStringLiteral("--check"), QStringLiteral("-") }, sheet);
    QCOMPARE(run.exitCode, 1);
    // Each of the three rules is reported once at its property, in order, though two of them share
    // the QLabel class; "QLabel { " is 9 characters, so column 10.
    QCOMPARE(run.err,
        QStringLiteral("<stdin>:1:10: warning: Qt: Unknown property colr\n"
                       "<stdin>:2:19: warning: Qt: Unknown property colr\n"
                       "<stdin>:3:10: warning: Qt: Unknown property colr\n"));
    QVERIFY(!run.err.contains(QLatin1String("0x")));

    // Classes the tool does not build are named, not silently passed.
    const Run host
        = runTool({ QStringLiteral("--check"), QStringLiteral("-") }, "HostPanel QLabel { color: red; }");
    // A note about a class the tool does not build does not fail the check.
    QCOMPARE(host.exitCode, 0);
    QCOMPARE(host.err,
        QStringLiteral("<stdin>:1:1: note: wid-qss builds no widget of class HostPanel; its rules are "
                       "parsed but not applied\n"));
}

void tst_WID_Qss::compiledInResources()
{
    QDir::setCurrent(m_dir.path());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("app/images")));
    // A real 4×4 PNG for arrow.png and a text file named broken.png let the checks tell an
    // existing image from one Qt cannot load.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("app/images/arrow.png"))));
    QVERIFY(!write(QStringLiteral("app/images/broken.png"), "not an image").isEmpty());
    const QByteArray sheet = "QPushButton { image: url(:/images/arrow.png); }\n"
                             "QLabel { background-image: url(qrc:/images/arrow.png); }\n";

    // Without --resources, ":/" and "qrc:/" paths are only noted, with exit 0; the columns point
    // at the path inside "url(".
    const Run unseen = runTool({ QStringLiteral("--check"), QStringLiteral("-") }, sheet);
    QCOMPARE(unseen.exitCode, 0);
    QCOMPARE(unseen.err,
        QStringLiteral("<stdin>:1:26: note: ':/images/arrow.png' is a compiled-in resource, not checked "
                       "(--resources names a folder that holds the application's resources)\n"
                       "<stdin>:2:32: note: 'qrc:/images/arrow.png' is a compiled-in resource, not checked "
                       "(--resources names a folder that holds the application's resources)\n"));

    const QString folder = m_dir.filePath(QStringLiteral("app"));
    // With --resources the ":/images/..." paths are looked up in that folder, so arrow.png is
    // found and nothing is reported.
    const Run seen = runTool(
        { QStringLiteral("--check"), QStringLiteral("--resources"), folder, QStringLiteral("-") }, sheet);
    QCOMPARE(seen.err, QString());
    QCOMPARE(seen.exitCode, 0);

    const Run missing
        = runTool({ QStringLiteral("--check"), QStringLiteral("--resources"), folder, QStringLiteral("-") },
            "QLabel { background-image: url(:/images/none.png); }");
    // A missing resource is a warning, and the message names the folder searched.
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err,
        QStringLiteral("<stdin>:1:32: warning: compiled-in resource ':/images/none.png' is not in %1\n")
            .arg(folder));

    const Run broken
        = runTool({ QStringLiteral("--check"), QStringLiteral("--resources"), folder, QStringLiteral("-") },
            "QLabel { background-image: url(:/images/broken.png); }");
    QCOMPARE(broken.exitCode, 1);
    // A file that exists but is no image is reported through Qt's own pixmap message; only its
    // start is compared.
    QVERIFY2(broken.err.startsWith(QLatin1String("<stdin>:1:32: warning: Qt: Could not create pixmap from "
                                                 ":/images/broken.png")),
        qPrintable(broken.err));
}

void tst_WID_Qss::macroFileErrorsArePlaced_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    // Each row gives the macro file and the start of the single error expected; the "unterminated"
    // row fixes only the file and line.
    QTest::newRow("missing value") << QByteArray("{\"QCB_BC\": \"red\",\n  \"QW_BC\": }")
                                   << "bad.json:2:13: error: object is missing after a comma";
    QTest::newRow("unterminated") << QByteArray("{\n\"QCB_BC\": \"red") << "bad.json:2:";
    QTest::newRow("empty") << QByteArray("")
                           << "bad.json:1:1: error: the file is empty; a JSON object is expected";
    QTest::newRow("array") << QByteArray("[1]")
                           << "bad.json:1:1: error: Expected JSON object at the top level";
}

void tst_WID_Qss::macroFileErrorsArePlaced()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);

    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("bad.json"), json).isEmpty());
    QVERIFY(!write(QStringLiteral("sheet.qss"), "QLabel { }").isEmpty());
    const Run expand
        = runTool({ QStringLiteral("--macros"), QStringLiteral("bad.json"), QStringLiteral("sheet.qss") });
    // A broken macro file makes plain expansion exit 2, with no output and exactly one line on
    // standard error.
    QCOMPARE(expand.exitCode, 2);
    QCOMPARE(expand.out, QString());
    QVERIFY2(expand.err.startsWith(error), qPrintable(expand.err));
    QCOMPARE(expand.err.count(QLatin1Char('\n')), 1);

    const Run check = runTool({ QStringLiteral("--check"), QStringLiteral("--macros"),
        QStringLiteral("bad.json"), QStringLiteral("sheet.qss") });
    // Under --check the same error is a finding and the exit code is 1.
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.err.startsWith(error), qPrintable(check.err));
}

void tst_WID_Qss::jsonFormat()
{
    const Run run
        = runTool({ QStringLiteral("--check"), QStringLiteral("--format=json"), QStringLiteral("-") },
            "QLabel {\n  colr: red;\n  color: $[NOPE];\n}\n");
    // With --check and --format=json the findings go to standard output as one JSON array and
    // standard error stays empty.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QVERIFY2(document.isArray(), qPrintable(error.errorString()));
    const QJsonArray findings = document.array();
    QCOMPARE(findings.size(), 2);
    const QJsonObject first = findings.at(0).toObject();
    QCOMPARE(first.value(QLatin1String("file")).toString(), QStringLiteral("<stdin>"));
    QCOMPARE(first.value(QLatin1String("line")).toInt(), 2);
    QCOMPARE(first.value(QLatin1String("column")).toInt(), 3);
    QCOMPARE(first.value(QLatin1String("severity")).toString(), QStringLiteral("warning"));
    QCOMPARE(first.value(QLatin1String("message")).toString(), QStringLiteral("Qt: Unknown property colr"));
    const QJsonObject second = findings.at(1).toObject();
    QCOMPARE(second.value(QLatin1String("line")).toInt(), 3);
    QCOMPARE(second.value(QLatin1String("column")).toInt(), 10);
    QCOMPARE(
        second.value(QLatin1String("message")).toString(), QStringLiteral("Undefined macro name 'NOPE'"));

    const Run clean = runTool(
        { QStringLiteral("--check"), QStringLiteral("--format=json"), QStringLiteral("-") }, "QLabel { }");
    QCOMPARE(clean.exitCode, 0);
    // A clean sheet gives an empty array and exit code 0.
    QCOMPARE(QJsonDocument::fromJson(clean.out.toUtf8()).array().size(), 0);
}

void tst_WID_Qss::writeFailures()
{
    // /dev/full opens but fails every write, so the test needs it to exist.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("sheet.qss"), "QLabel { color: $[QW_BC]; }").isEmpty());
    // Expansion, --list, --version and --help all write to standard output, and each must exit 3
    // with an error when that write fails.
    for (const QStringList& arguments :
        { QStringList { QStringLiteral("sheet.qss") }, QStringList { QStringLiteral("--list") },
            QStringList { QStringLiteral("--version") }, QStringList { QStringLiteral("--help") } }) {
        const Run run = runTool(arguments, QByteArray(), QStringLiteral("/dev/full"));
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QLatin1String("wid-qss: error: cannot write standard output")),
            qPrintable(run.err));
    }
    // A missing output folder is a write failure as well, with exit 3.
    const Run noFolder
        = runTool({ QStringLiteral("-o"), QStringLiteral("none/out.qss"), QStringLiteral("sheet.qss") });
    QCOMPARE(noFolder.exitCode, 3);
    QVERIFY2(noFolder.err.startsWith(QLatin1String("wid-qss: error: cannot write none/out.qss")),
        qPrintable(noFolder.err));
}

// The output file is replaced only by a complete expansion: a stopped
// expansion or a write that fails half-way leaves the previous file.
void tst_WID_Qss::outputFileIsReplacedWhole()
{
    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("out.qss"), "previous").isEmpty());
    QVERIFY(!write(QStringLiteral("good.qss"), "QLabel { color: $[QCB_BC]; }").isEmpty());
    // "$[QW_BC x]" has text after the name, which stops the expansion, so the run exits 1 and
    // out.qss keeps "previous".
    QVERIFY(!write(QStringLiteral("stops.qss"), "QLabel { color: $[QW_BC x]; }").isEmpty());

    Run run = runTool({ QStringLiteral("-o"), QStringLiteral("out.qss"), QStringLiteral("stops.qss") });
    QCOMPARE(run.exitCode, 1);
    QFile out(m_dir.filePath(QStringLiteral("out.qss")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("previous"));
    out.close();

    // File-size limits: 4 KiB against a 40 KB expansion (written at once),
    // and none at all against a short one (written when the file is flushed).
    const QString sh = QStringLiteral("/bin/sh");
    if (QFileInfo::exists(sh)) {
        QVERIFY(!write(QStringLiteral("big.qss"), QByteArray("QLabel { color: $[QCB_BC]; }\n").repeated(1500))
                     .isEmpty());
        // "$0" is the tool's path, passed after the command string; ulimit -f caps the size of
        // files written by the shell and the tool it execs into.
        for (const char* command : { "ulimit -f 4 && exec \"$0\" -o out.qss big.qss",
                 "ulimit -f 0 && exec \"$0\" -o out.qss good.qss" }) {
            QProcess process;
            process.start(
                sh, { QStringLiteral("-c"), QLatin1String(command), qEnvironmentVariable("WID_QSS") });
            QVERIFY(process.waitForFinished(60000));
            // NormalExit with code 3 shows the tool reported the failed write instead of being
            // ended by the signal a file-size limit raises.
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 3);
            QVERIFY(out.open(QIODevice::ReadOnly));
            QCOMPARE(out.readAll(), QByteArray("previous"));
            out.close();
        }
    }

    // A complete expansion replaces out.qss, prints nothing to standard output and adds no
    // trailing newline the input lacked.
    run = runTool({ QStringLiteral("-o"), QStringLiteral("out.qss"), QStringLiteral("good.qss") });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString());
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("QLabel { color: rgb(255, 255, 255); }"));
}

// Input decides no unbounded depth: a 100,000-link chain of macros and
// references nested 100,000 levels inside arguments end in an error.
void tst_WID_Qss::deepInputs()
{
    QDir::setCurrent(m_dir.path());
    QByteArray chain = "{";
    for (int i = 0; i < 100000; ++i)
        chain += "\"L" + QByteArray::number(i) + "\": \"$[L" + QByteArray::number(i + 1) + "]\",\n";
    chain += "\"L100000\": \"end\"}";
    QVERIFY(!write(QStringLiteral("chain.json"), chain).isEmpty());
    const Run run = runTool({ QStringLiteral("--check"), QStringLiteral("--macros"),
                                QStringLiteral("chain.json"), QStringLiteral("-") },
        "QLabel {\n  color: $[L0];\n}\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("<stdin>:2:10: error: Macro nesting deeper than 32 levels")),
        qPrintable(run.err));

    // The first reference starts at column 18 and each "$[DPI_SCALE(" adds 12, so column 414 = 18
    // + 33 × 12 is the 34th reference, the first beyond 32 levels inside arguments.
    const QByteArray deep = "QLabel { margin: " + QByteArray("$[DPI_SCALE(").repeated(100000) + '1'
        + QByteArray(")]").repeated(100000) + "px; }";
    // Both checking and plain expansion must stop at that reference with exit 1.
    for (const QString& mode : { QStringLiteral("--check"), QStringLiteral("--dark") }) {
        const Run nested = runTool({ mode, QStringLiteral("-") }, deep);
        QCOMPARE(nested.exitCode, 1);
        QVERIFY2(
            nested.err.contains(QLatin1String("<stdin>:1:414: error: Macro references nested deeper than 32 "
                                              "levels inside arguments")),
            qPrintable(nested.err.left(500)));
    }
}

void tst_WID_Qss::defaultThemeChecksClean()
{
    // VW_TEST_SOURCE_DIR names the source tree holding the shipped default theme.
    const QString theme
        = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/resources/styles/default.qss");
    // The theme must check clean in the light style, the dark style and at scale 1.5, with nothing
    // printed on either stream.
    for (const QStringList& options : { QStringList(), QStringList { QStringLiteral("--dark") },
             QStringList { QStringLiteral("--scale"), QStringLiteral("1.5") } }) {
        const Run run = runTool(QStringList { QStringLiteral("--check") } << options << theme);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 0);
    }
}

void tst_WID_Qss::contrast_data()
{
    // Each row gives the tool arguments after --contrast, the expected exit code and the failing
    // pairs printed on standard output.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // Without input files --contrast checks the default theme alone, which passes in both styles.
    QTest::newRow("default light") << QStringList() << 0 << QStringList();
    QTest::newRow("default dark") << QStringList { "--dark" } << 0 << QStringList();
    // dim-tooltips.json dims both styles, but only the dark style is checked with --dark, so only
    // its pair is listed.
    QTest::newRow("bad override, dark")
        << QStringList { "--dark", "--macros", "dim-tooltips.json" } << 1
        << QStringList { "QToolTip { color }: #3a3a3a on #303030 is 1.16:1, needs 4.5:1" };
    // dim-dark-tooltips.json changes only the dark color, so a light-style check still passes.
    QTest::newRow("override of the other style")
        << QStringList { "--macros", "dim-dark-tooltips.json" } << 0 << QStringList();
    // host.qss adds host rules whose background comes from the HOST_BG definition; the :disabled
    // rule is held to 3:1 here, the plain rule to 4.5:1.
    QTest::newRow("host rules and a define")
        << QStringList { "--define", "HOST_BG=#888888", "host.qss" } << 1
        << QStringList { "QLabel#note { color }: #777777 on #888888 is 1.26:1, needs 4.5:1",
               "QLabel#note:disabled { color }: #a0a0a0 on #888888 is 1.36:1, needs 3:1" };
}

// The theme's contrast check as a host runs it on its own overrides.
void tst_WID_Qss::contrast()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QVERIFY(!write(QStringLiteral("dim-tooltips.json"),
        R"({"QTT_C": {"dark": "#3a3a3a", "light": "#3a3a3a"}, "QTT_BC": {"dark": "#303030", "light": "#303030"}})")
                 .isEmpty());
    QVERIFY(!write(QStringLiteral("dim-dark-tooltips.json"), R"({"QTT_C": {"dark": "#3a3a3a"}})").isEmpty());
    QVERIFY(!write(QStringLiteral("host.qss"),
        "QLabel#note { color: #777777; background-color: $[HOST_BG]; }\n"
        "QLabel#note:disabled { color: #a0a0a0; background-color: $[HOST_BG]; }\n")
                 .isEmpty());
    // These arguments are rewritten to full paths in the temporary folder, since this test does
    // not set the current directory.
    for (QString& argument : arguments) {
        if (argument.endsWith(QLatin1String(".json")) || argument.endsWith(QLatin1String(".qss")))
            argument = m_dir.filePath(argument);
    }
    const Run run = runTool(QStringList { QStringLiteral("--contrast") } << arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    // With nothing failing standard error stays empty; otherwise it names the style checked, dark
    // when --dark is given and light otherwise.
    if (lines.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        const QString style
            = arguments.contains(QLatin1String("--dark")) ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY2(run.err.contains(QStringLiteral(" of the %1 style fall").arg(style)), qPrintable(run.err));
    }
}

void tst_WID_Qss::contrastAsJson()
{
    const QString bad = write(QStringLiteral("dim-tooltips.json"),
        R"({"QTT_C": {"dark": "#3a3a3a", "light": "#3a3a3a"}, "QTT_BC": {"dark": "#303030", "light": "#303030"}})");
    QVERIFY(!bad.isEmpty());
    // Without --dark the light style is checked, so the one finding has style "light".
    Run run = runTool(
        { QStringLiteral("--contrast"), QStringLiteral("--format=json"), QStringLiteral("--macros"), bad });
    QCOMPARE(run.exitCode, 1);
    const QJsonArray findings = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(findings.size(), 1);
    const QJsonObject finding = findings.at(0).toObject();
    QCOMPARE(finding.value(QLatin1String("style")).toString(), QStringLiteral("light"));
    QCOMPARE(finding.value(QLatin1String("selector")).toString(), QStringLiteral("QToolTip"));
    QCOMPARE(finding.value(QLatin1String("property")).toString(), QStringLiteral("color"));
    QCOMPARE(finding.value(QLatin1String("foreground")).toString(), QStringLiteral("#3a3a3a"));
    QCOMPARE(finding.value(QLatin1String("background")).toString(), QStringLiteral("#303030"));
    // QCOMPARE on doubles allows for rounding error, so the reported ratio compares equal to the
    // literal 1.16.
    QCOMPARE(finding.value(QLatin1String("ratio")).toDouble(), 1.16);
    QCOMPARE(finding.value(QLatin1String("minimum")).toDouble(), 4.5);

    // The default theme in the dark style gives an empty array and exit 0.
    run = runTool(
        { QStringLiteral("--contrast"), QStringLiteral("--dark"), QStringLiteral("--format=json") });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).array().size(), 0);
}

void tst_WID_Qss::list()
{
    QDir::setCurrent(m_dir.path());
    // Each line of --list is a name, its light value and its dark value, separated by tabs.
    const Run run = runTool({ QStringLiteral("--list"), QStringLiteral("--macros"),
        QStringLiteral("first.json"), QStringLiteral("--define"), QStringLiteral("HOST_X=1") });
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The count includes the HOST_X line that --define appends last, so any change to the set of
    // listed macros changes it.
    QCOMPARE(lines.size(), 488);
    QCOMPARE(lines.first(), QStringLiteral("QRV_STTV_STC\trgb( 0,0,0 )\trgb(  220, 220, 220)"));
    QVERIFY(lines.contains(QStringLiteral("QCB_BC\tred\tmaroon")));
    // An empty field after the tab stands for an empty value in that style.
    QVERIFY(lines.contains(QStringLiteral("QCB_BS\tsolid\t")));
    QCOMPARE(lines.at(486), QStringLiteral("JPF_MR\t\t"));
    // The --define entry comes last and carries its value for both styles.
    QCOMPARE(lines.last(), QStringLiteral("HOST_X\t1\t1"));
}

void tst_WID_Qss::help()
{
    const Run run = runTool({ QStringLiteral("--help") });
    QCOMPARE(run.exitCode, 0);
    // Each option and topic must be named somewhere in the help text.
    for (const char* word : { "--dark", "--scale", "--macros", "--define", "--check", "--list", "--output",
             "--format", "--version", "standard input", "DPI_SCALE", "ICON_PATH", "Exit status" })
        QVERIFY2(run.out.contains(QLatin1String(word)), word);
    // Only what works is offered.
    QVERIFY(!run.out.contains(QLatin1String("--help-all")));
    const Run all = runTool({ QStringLiteral("--help-all") });
    // An unknown option exits with 2, the usage-error status that badArguments expects for every
    // row.
    QCOMPARE(all.exitCode, 2);
    QVERIFY2(all.err.contains(QLatin1String("Unknown option 'help-all'")), qPrintable(all.err));
}

void tst_WID_Qss::version()
{
    const Run run = runTool({ QStringLiteral("--version") });
    QCOMPARE(run.exitCode, 0);
    // VW_VERSION is supplied by the build, so the expected line follows the project's version.
    QCOMPARE(run.out, QStringLiteral("wid-qss %1\n").arg(QStringLiteral(VW_VERSION)));
}

// Each row gives arguments and a piece of the message expected on standard error; every row must
// exit 2 with no output.
void tst_WID_Qss::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList { "--bogus", "sheet.qss" } << "Unknown option 'bogus'";
    QTest::newRow("no input") << QStringList { "--dark" } << "no input file given";
    QTest::newRow("two inputs") << QStringList { "sheet.qss", "sheet.qss" } << "more than one input file";
    QTest::newRow("missing input") << QStringList { "none.qss" } << "cannot read 'none.qss'";
    // A folder given as input is reported as unreadable, like a missing file.
    QTest::newRow("directory input") << QStringList { "." } << "cannot read '.'";
    QTest::newRow("scale text") << QStringList { "--scale", "big", "sheet.qss" }
                                << "invalid scale factor 'big'";
    QTest::newRow("scale zero") << QStringList { "--scale", "0", "sheet.qss" } << "invalid scale factor '0'";
    // --scale as the last argument has no value to take.
    QTest::newRow("scale missing") << QStringList { "sheet.qss", "--scale" }
                                   << "Missing value after '--scale'";
    QTest::newRow("macro file missing")
        << QStringList { "--macros", "none.json", "sheet.qss" } << "cannot read macro file 'none.json'";
    // array.json, written by badArguments(), holds a top-level array, which is reported with its
    // place like a sheet finding.
    QTest::newRow("macro file not an object") << QStringList { "--macros", "array.json", "sheet.qss" }
                                              << "array.json:1:1: error: Expected JSON object";
    QTest::newRow("bad format") << QStringList { "--format=xml", "sheet.qss" } << "invalid format 'xml'";
    // --check writes no sheet, so --output cannot go with it.
    QTest::newRow("check to a file") << QStringList { "--check", "-o", "x.qss", "sheet.qss" }
                                     << "--output cannot be used with it";
    QTest::newRow("define without value")
        << QStringList { "--define", "QCB_BC", "sheet.qss" } << "invalid definition 'QCB_BC'";
    QTest::newRow("define bad name") << QStringList { "--define", "A-B=1", "sheet.qss" }
                                     << "invalid definition 'A-B=1'";
    QTest::newRow("check and list") << QStringList { "--check", "--list" } << "cannot be combined";
    QTest::newRow("list with file") << QStringList { "--list", "sheet.qss" } << "--list takes no input file";
    QTest::newRow("contrast and check") << QStringList { "--contrast", "--check" } << "cannot be combined";
    // "." as the resource folder holds no default theme for --contrast to read.
    QTest::newRow("contrast without a theme")
        << QStringList { "--contrast", "--resources", "." } << "cannot read the default theme";
    QTest::newRow("contrast, missing host rules")
        << QStringList { "--contrast", "none.qss" } << "cannot read 'none.qss'";
}

void tst_WID_Qss::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("sheet.qss"), "a { }").isEmpty());
    QVERIFY(!write(QStringLiteral("array.json"), "[1]").isEmpty());
    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    // Most errors carry the "wid-qss: " prefix; errors in a macro file are placed as
    // "file:line:column" instead.
    QVERIFY2(run.err.contains(QLatin1String("wid-qss: ")) || run.err.contains(QLatin1String(".json:")),
        qPrintable(run.err));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_WID_Qss)
#include "tst_wid_qss.moc"
