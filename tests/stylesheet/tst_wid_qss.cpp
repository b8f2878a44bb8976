// Drives the wid-qss tool as a theme author would, through QProcess.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(qEnvironmentVariable("WID_QSS"), arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return run;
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
    void defaultThemeChecksClean();
    void list();
    void help();
    void badArguments_data();
    void badArguments();

private:
    QString write(const QString& name, const QByteArray& contents);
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

void tst_WID_Qss::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("WID_QSS"))
        QSKIP("WID_QSS (the tool's path) is not set");
    QVERIFY(m_dir.isValid());
    QVERIFY(!write(QStringLiteral("sheet.qss"), "QComboBox { background: $[QCB_BC]; padding: $[QCB_P]; }\n").isEmpty());
    QVERIFY(!write(QStringLiteral("first.json"), R"({"QCB_BC": {"light": "red", "dark": "maroon"}})").isEmpty());
    QVERIFY(!write(QStringLiteral("second.json"), R"({"QCB_BC": {"dark": "navy"}})").isEmpty());
}

void tst_WID_Qss::expand_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");

    const QString prefix = QStringLiteral("QComboBox { background: ");
    QTest::newRow("light") << QStringList() << prefix + "rgb(255, 255, 255); padding: 3px; }\n";
    QTest::newRow("dark") << QStringList{"--dark"} << prefix + "#171717; padding: 3px; }\n";
    QTest::newRow("scale") << QStringList{"--dark", "--scale", "1.5"} << prefix + "#171717; padding: 4.5px; }\n";
    QTest::newRow("macro file") << QStringList{"--macros", "first.json"} << prefix + "red; padding: 3px; }\n";
    QTest::newRow("files in order") << QStringList{"--dark", "--macros", "first.json", "--macros", "second.json"}
                                    << prefix + "navy; padding: 3px; }\n";
    QTest::newRow("order kept per style") << QStringList{"--macros", "first.json", "--macros", "second.json"}
                                          << prefix + "red; padding: 3px; }\n";
    QTest::newRow("define wins") << QStringList{"--macros", "first.json", "--define", "QCB_BC=$[QTB_TPD]px"}
                                 << prefix + "200px; padding: 3px; }\n";
    QTest::newRow("define empty") << QStringList{"--define", "QCB_P="} << prefix + "rgb(255, 255, 255); padding: ; }\n";
}

void tst_WID_Qss::expand()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);

    QDir::setCurrent(m_dir.path());
    const Run run = runTool(options << QStringLiteral("sheet.qss"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
}

void tst_WID_Qss::standardInput()
{
    const Run run = runTool({QStringLiteral("--dark"), QStringLiteral("-")}, "a { color: $[QW_BC]; } /* gone */\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("a { color: #454545; } \n"));
}

void tst_WID_Qss::iconPaths()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("res/icons/UI")));
    const QString icon = write(QStringLiteral("res/icons/UI/probe.png"), "x");
    QVERIFY(!icon.isEmpty());
    const Run run = runTool({QStringLiteral("--resources"), m_dir.filePath(QStringLiteral("res")), QStringLiteral("-")},
                            "image: url($[ICON_PATH(UI/probe.png)]);");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("image: url(%1);").arg(icon));
}

void tst_WID_Qss::check_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("clean") << QByteArray("QLineEdit {\n  border: $[QLE_B];\n}\n") << QStringList() << 0
                           << QStringList();
    QTest::newRow("undefined") << QByteArray("QLineEdit {\n  border: $[QLE_B];\n  color: $[NOPE];\n}\n")
                               << QStringList() << 1
                               << QStringList{"sheet.qss:3:10: undefined macro NOPE",
                                              "sheet.qss: preparser: Undefined macro name"};
    QTest::newRow("comment ignored") << QByteArray("/* $[NOPE] */ a { }") << QStringList() << 0 << QStringList();
    QTest::newRow("no name") << QByteArray("a {\n\tcolor: $[ ];\n}") << QStringList() << 1
                             << QStringList{"sheet.qss:2:9: invalid or absent macro name",
                                            "sheet.qss: preparser: Invalid or absent macro name"};
    QTest::newRow("in a value") << QByteArray("a { color: $[QCB_BC]; }") << QStringList{"--define", "QCB_BC=$[ZZ]"} << 1
                                << QStringList{"sheet.qss:1:12: undefined macro ZZ (in the value of QCB_BC)",
                                               "sheet.qss: preparser: Undefined macro name"};
    QTest::newRow("stops") << QByteArray("a { color: $[QCB_BC x]; }") << QStringList() << 1
                           << QStringList{"sheet.qss:1:12: QCB_BC is followed by neither '(' nor ']'; "
                                          "the expansion stops here",
                                          "sheet.qss: Qt: Could not parse stylesheet of object QWidget"};
    QTest::newRow("Qt rejects") << QByteArray("QLineEdit { border: $[QLE_B];\n") << QStringList() << 1
                                << QStringList{"sheet.qss: Qt: Could not parse stylesheet of object QWidget"};
    QTest::newRow("unclosed comment") << QByteArray("a { }\n/* open") << QStringList() << 1
                                      << QStringList{"sheet.qss:2:1: comment is not closed; the rest of the text is "
                                                     "dropped"};
}

void tst_WID_Qss::check()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, findings);

    QDir::setCurrent(m_dir.path());
    QVERIFY(!write(QStringLiteral("sheet.qss"), sheet).isEmpty());
    const Run run = runTool(QStringList{QStringLiteral("--check")} << options << QStringLiteral("sheet.qss"));
    QCOMPARE(run.exitCode, exitCode);
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Qt names the object by its address; compare up to it.
    for (QString& line : lines)
        line.remove(QRegularExpression(QStringLiteral("\\(0x[0-9a-f]+\\)$")));
    QCOMPARE(lines, findings);
}

void tst_WID_Qss::defaultThemeChecksClean()
{
    const QString theme = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/resources/styles/default.qss");
    for (const QStringList& options : {QStringList(), QStringList{QStringLiteral("--dark")},
                                       QStringList{QStringLiteral("--scale"), QStringLiteral("1.5")}}) {
        const Run run = runTool(QStringList{QStringLiteral("--check")} << options << theme);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, 0);
    }
}

void tst_WID_Qss::list()
{
    QDir::setCurrent(m_dir.path());
    const Run run = runTool({QStringLiteral("--list"), QStringLiteral("--macros"), QStringLiteral("first.json"),
                             QStringLiteral("--define"), QStringLiteral("HOST_X=1")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 488);
    QCOMPARE(lines.first(), QStringLiteral("QRV_STTV_STC\trgb( 0,0,0 )\trgb(  220, 220, 220)"));
    QVERIFY(lines.contains(QStringLiteral("QCB_BC\tred\tmaroon")));
    QVERIFY(lines.contains(QStringLiteral("QCB_BS\tsolid\t")));
    QCOMPARE(lines.at(486), QStringLiteral("JPF_MR\t\t"));
    QCOMPARE(lines.last(), QStringLiteral("HOST_X\t1\t1"));
}

void tst_WID_Qss::help()
{
    const Run run = runTool({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    for (const char* word : {"--dark", "--scale", "--macros", "--define", "--check", "--list", "standard input",
                             "DPI_SCALE", "ICON_PATH", "Exit status"})
        QVERIFY2(run.out.contains(QLatin1String(word)), word);
}

void tst_WID_Qss::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList{"--bogus", "sheet.qss"} << "Unknown option 'bogus'";
    QTest::newRow("no input") << QStringList{"--dark"} << "no input file given";
    QTest::newRow("two inputs") << QStringList{"sheet.qss", "sheet.qss"} << "more than one input file";
    QTest::newRow("missing input") << QStringList{"none.qss"} << "cannot read 'none.qss'";
    QTest::newRow("directory input") << QStringList{"."} << "cannot read '.'";
    QTest::newRow("scale text") << QStringList{"--scale", "big", "sheet.qss"} << "invalid scale factor 'big'";
    QTest::newRow("scale zero") << QStringList{"--scale", "0", "sheet.qss"} << "invalid scale factor '0'";
    QTest::newRow("scale missing") << QStringList{"sheet.qss", "--scale"} << "Missing value after '--scale'";
    QTest::newRow("macro file missing") << QStringList{"--macros", "none.json", "sheet.qss"}
                                        << "cannot read macro file 'none.json'";
    QTest::newRow("macro file not an object") << QStringList{"--macros", "array.json", "sheet.qss"}
                                              << "Expected JSON object";
    QTest::newRow("define without value") << QStringList{"--define", "QCB_BC", "sheet.qss"}
                                          << "invalid definition 'QCB_BC'";
    QTest::newRow("define bad name") << QStringList{"--define", "A-B=1", "sheet.qss"} << "invalid definition 'A-B=1'";
    QTest::newRow("check and list") << QStringList{"--check", "--list"} << "cannot be combined";
    QTest::newRow("list with file") << QStringList{"--list", "sheet.qss"} << "--list takes no input file";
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
    QVERIFY2(run.err.contains(QLatin1String("wid-qss: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(tst_WID_Qss)
#include "tst_wid_qss.moc"
