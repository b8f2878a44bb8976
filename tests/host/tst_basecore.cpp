// SPDX-License-Identifier: MIT
#include "host/misc_translate.h"
#include "host/msg_scope.h"
#include "host/oswremappath.h"
#include "host/oswutil.h"
#include "host/pl_file.h"
#include "host/tumaths.h"
#include "host/ut_dpi.h"
#include "host/ut_screen.h"
#include "host/vorlanebasecore.h"
#include "host/who_features.h"

#include "vw_messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// cleanup runs after every test function and after every data row, so the scale, rules, folders
// and features set by one case never reach the next.
class tst_BaseCore : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VorlaneBaseCore::resetToDefaults(); }

    void scaleInt_data();
    void scaleInt();
    void scaleSizeAndMargins();
    void screen();
    void fileSpec();
    void fileSpecBadPaths_data();
    void fileSpecBadPaths();
    void badInterfaceScale_data();
    void badInterfaceScale();
    void remapPath_data();
    void remapPath();
    void applicationFolders();
    void messageScope();
    void messageTextArg();
    void maths();
    void features();
    void translate();
};

void tst_BaseCore::scaleInt_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("1.0") << 1.0 << 7 << 7;
    QTest::newRow("1.5 rounds half up") << 1.5 << 3 << 5; // 4.5
    // -3 * 1.5 = -4.5 rounds away from zero to -5, the mirror of the row above.
    QTest::newRow("1.5 negative half away") << 1.5 << -3 << -5;
    QTest::newRow("1.25") << 1.25 << 10 << 13; // 12.5
    QTest::newRow("2.0") << 2.0 << 9 << 18;
    // 16777215 * 2 = 33554430 is still well below INT_MAX, so no saturation takes place; the
    // saturating cases are in badInterfaceScale.
    QTest::newRow("max stays in range") << 2.0 << 16777215 << 33554430;
}

void tst_BaseCore::scaleInt()
{
    QFETCH(double, scale);
    QFETCH(int, value);
    QFETCH(int, expected);
    VorlaneBaseCore::setInterfaceScale(scale);
    QCOMPARE(UT_DPI::scale(value), expected);
}

void tst_BaseCore::scaleSizeAndMargins()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    // 9 * 1.5 = 13.5 rounds to 14; in the margins 1 * 1.5 = 1.5 gives 2 and -1 gives -2, each
    // rounded away from zero.
    QCOMPARE(UT_DPI::scale(QSize(16, 9)), QSize(24, 14));
    QCOMPARE(UT_DPI::scale(QMargins(10, 1, 0, -1)), QMargins(15, 2, 0, -2));
    VorlaneBaseCore::setInterfaceScale(0.0); // ignored
    // The zero scale is refused, and the 1.5 set before it stays.
    QCOMPARE(VorlaneBaseCore::interfaceScale(), 1.5);
}

void tst_BaseCore::screen()
{
    VorlaneBaseCore::setInterfaceScale(1.25);
    QCOMPARE(UT_Screen::getMainScreen().scaleFactor(), 1.25f);
    // No QGuiApplication here: every ratio is 1.
    QCOMPARE(UT_Screen::getMainScreen().devicePixelRatio(), 1.0f);
    QCOMPARE(UT_Screen::devicePixelRatioEx(), 1.0f);
}

void tst_BaseCore::fileSpec()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Built from a file holding one byte, so IsFile is true and TestAccess answers 0.
    const PL_FileSpec spec { UT_String(file) };
    QVERIFY(spec.IsFile());
    QCOMPARE(spec.TestAccess(false), 0);
    QCOMPARE(spec.GetFilePath().ToQString(), file);

    const PL_FileSpec folder { UT_String(dir.path()) };
    QVERIFY(!folder.IsFile());

    const PL_FileSpec missing { UT_String(dir.filePath(QStringLiteral("none.txt"))) };
    QVERIFY(!missing.IsFile());
    // A missing file fails the access test with a non-zero answer; fileSpecBadPaths pins that
    // answer to -1.
    QVERIFY(missing.TestAccess(false) != 0);

    // The path is kept exactly as given.
    const QString unclean = dir.path() + QStringLiteral("//a.txt");
    QCOMPARE(PL_FileSpec(UT_String(unclean)).GetFilePath().ToQString(), unclean);
}

void tst_BaseCore::fileSpecBadPaths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<int>("readAccess");

    QTest::newRow("empty path") << "empty" << false << -1;
    QTest::newRow("directory in place of the file") << "directory" << false << -1;
    QTest::newRow("dangling link") << "dangling" << false << -1;
    QTest::newRow("link to a file") << "link" << true << 0;
    QTest::newRow("below a file") << "belowFile" << false << -1;
    QTest::newRow("named pipe") << "fifo" << false << -1;
    QTest::newRow("unreadable") << "unreadable" << true << -1;
    QTest::newRow("binary name") << "binary" << false << -1;
    QTest::newRow("name of 5000 characters") << "long" << false << -1;
}

// A path that is not a readable regular file answers false and -1; nothing
// is created or changed on the way.
void tst_BaseCore::fileSpecBadPaths()
{
    QFETCH(QString, kind);
    QFETCH(bool, isFile);
    QFETCH(int, readAccess);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("x"), qint64(1));
    }
    // Each row turns "target" into another kind of bad path in the same temporary folder; a.txt is
    // a real file that some kinds point at.
    QString path = dir.filePath(QStringLiteral("target"));
    if (kind == QLatin1String("empty")) {
        path.clear();
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target")));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("none.txt")), path));
    } else if (kind == QLatin1String("link")) {
        // A symbolic link to a.txt counts as a file, so IsFile and TestAccess follow links.
        QVERIFY(QFile::link(file, path));
    } else if (kind == QLatin1String("belowFile")) {
        // A path below a regular file, which cannot be resolved.
        path = file + QStringLiteral("/b.txt");
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo answers 0 on success; a named pipe is not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("unreadable")) {
        // Root passes the permission checks, so this case could not fail the access test and is
        // skipped.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(QFile::copy(file, path));
        // Only the owner's write bit is left: still a regular file but not readable, hence true
        // and -1.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind == QLatin1String("binary")) {
        path = dir.filePath(QString::fromUtf8("\x01\x7f\xc3\xbf\xef\xbf\xbd"));
    } else if (kind == QLatin1String("long")) {
        path = dir.filePath(QString(5000, QLatin1Char('n')));
    }
    // The listing before the calls; compared at the end to show that asking about a path creates
    // nothing, not even for the link or the pipe.
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const PL_FileSpec spec { UT_String(path) };
    QCOMPARE(spec.IsFile(), isFile);
    QCOMPARE(spec.TestAccess(false), readAccess);
    // Both flag values give the same answer in every row.
    QCOMPARE(spec.TestAccess(true), readAccess);
    QCOMPARE(spec.GetFilePath().ToQString(), path);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

void tst_BaseCore::badInterfaceScale_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << QByteArray("") << 1.0;
    QTest::newRow("not a number") << QByteArray("large") << 1.0;
    QTest::newRow("binary") << QByteArray("\x01\xff\xfe") << 1.0;
    QTest::newRow("zero") << QByteArray("0") << 1.0;
    QTest::newRow("negative") << QByteArray("-2") << 1.0;
    QTest::newRow("nan") << QByteArray("nan") << 1.0;
    QTest::newRow("infinite") << QByteArray("inf") << 1.0;
    QTest::newRow("beyond double") << QByteArray("1e400") << 1.0;
    QTest::newRow("trailing text") << QByteArray("1.5x") << 1.0;
    QTest::newRow("blanks around") << QByteArray(" 1.5 ") << 1.5;
    QTest::newRow("huge but finite") << QByteArray("1e300") << 1e300;
}

// VORLANE_UI_SCALE and setInterfaceScale() take only finite positive
// numbers; lengths stay integers (saturated) whatever the scale.
void tst_BaseCore::badInterfaceScale()
{
    QFETCH(QByteArray, environment);
    QFETCH(double, expected);

    // resetToDefaults reads the scale from VORLANE_UI_SCALE, so the variable is set only for that
    // call and is put back at once, whether it had a value before or not.
    const QByteArray saved = qgetenv("VORLANE_UI_SCALE");
    const bool hadValue = qEnvironmentVariableIsSet("VORLANE_UI_SCALE");
    qputenv("VORLANE_UI_SCALE", environment);
    VorlaneBaseCore::resetToDefaults();
    if (hadValue)
        qputenv("VORLANE_UI_SCALE", saved);
    else
        qunsetenv("VORLANE_UI_SCALE");
    QCOMPARE(VorlaneBaseCore::interfaceScale(), expected);
    // scale(0) stays 0 whatever the factor.
    QCOMPARE(UT_DPI::scale(0), 0);
    // At 1e300, 7 * 1e300 is far beyond int, so the result saturates to INT_MIN and INT_MAX;
    // otherwise it is 7 times the scale through qRound, e.g. qRound(10.5) = 11 at 1.5.
    QCOMPARE(UT_DPI::scale(-7), expected > 1e9 ? INT_MIN : qRound(-7 * expected));
    QCOMPARE(UT_DPI::scale(7), expected > 1e9 ? INT_MAX : qRound(7 * expected));

    // The setter refuses the same values and keeps the scale it had.
    bool ok = false;
    // The variable's text parsed as a number: every row that parses is handed to the setter, which
    // must accept or refuse it just as the reader did, e.g. -2 refused by both, 1e300 taken by
    // both.
    const double parsed = QString::fromLatin1(environment).toDouble(&ok);
    if (ok) {
        VorlaneBaseCore::setInterfaceScale(parsed);
        QCOMPARE(VorlaneBaseCore::interfaceScale(), expected);
    }
    VorlaneBaseCore::setInterfaceScale(1.25);
    // After a valid 1.25, neither infinity nor NaN replaces it.
    VorlaneBaseCore::setInterfaceScale(qInf());
    VorlaneBaseCore::setInterfaceScale(qQNaN());
    QCOMPARE(VorlaneBaseCore::interfaceScale(), 1.25);
}

void tst_BaseCore::remapPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prefix") << "/old/data/x.png"
                            << "/new/x.png";
    QTest::newRow("whole") << "/old/data"
                           << "/new";
    // The rule "/old/data" matches only where it ends at a separator or at the end of the path, so
    // "/old/database" is left alone.
    QTest::newRow("not at boundary") << "/old/database/x"
                                     << "/old/database/x";
    // When the first rule does not match, the second one does: "C:/" becomes "/usr/share/".
    QTest::newRow("second rule") << "C:/icons/a.png"
                                 << "/usr/share/icons/a.png";
    QTest::newRow("no rule") << "/elsewhere/a.png"
                             << "/elsewhere/a.png";
}

void tst_BaseCore::remapPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // Before any rule is set the path comes back unchanged; cleanup clears the rules after each
    // row, so this holds in every row.
    QCOMPARE(oswRemapPath::RemapPath2(path), path); // identity without rules
    VorlaneBaseCore::setRemapRules({ { QStringLiteral("/old/data"), QStringLiteral("/new") },
        { QStringLiteral("C:/"), QStringLiteral("/usr/share/") } });
    QCOMPARE(oswRemapPath::RemapPath2(path), expected);
}

void tst_BaseCore::applicationFolders()
{
    // Given with a trailing slash: USADir(false) drops it and USADir(true) keeps exactly one.
    VorlaneBaseCore::setApplicationDirectory(QStringLiteral("/opt/app/"));
    QCOMPARE(oswUtil::USADir(false), QStringLiteral("/opt/app"));
    QCOMPARE(oswUtil::USADir(true), QStringLiteral("/opt/app/"));
    // Without a resource root, resources lie in "resources" below the application folder.
    QCOMPARE(oswUtil::USAResources(QStringLiteral("icons/a.png")),
        QStringLiteral("/opt/app/resources/icons/a.png"));
    VorlaneBaseCore::setResourceRoot(QStringLiteral("/srv/res"));
    QCOMPARE(oswUtil::USAResources(QStringLiteral("icons")), QStringLiteral("/srv/res/icons"));
    // An empty name gives the root itself, with no trailing separator.
    QCOMPARE(oswUtil::USAResources(QString()), QStringLiteral("/srv/res"));
}

void tst_BaseCore::messageScope()
{
    MessageRecorder recorder;
    {
        MSG_Scope scope("Module", "Plain text", MSG_Scope::Log, ErrorCode::None);
        // The message is reported when the scope is destroyed, not when it is built.
        QVERIFY(recorder.messages().isEmpty()); // reported when the scope ends
    }
    {
        MSG_Scope scope("Key", QStringLiteral("Translated"), MSG_Scope::Warning);
    }
    QCOMPARE(recorder.messages().size(), 2);
    QCOMPARE(recorder.messages().at(0).identifier, QStringLiteral("Module"));
    QCOMPARE(recorder.messages().at(0).text, QStringLiteral("Plain text"));
    // The recorded action follows the kind given to each scope: 6 for the Log scope, 5 for the
    // Warning scope; the second scope passes no error code and records 0.
    QCOMPARE(recorder.messages().at(0).action, 6);
    QCOMPARE(recorder.messages().at(1).action, 5);
    QCOMPARE(recorder.messages().at(1).errorCode, 0);
}

void tst_BaseCore::messageTextArg()
{
    // The second argument is a field width: 0 adds no padding, while 3 below right-aligns "x" as "
    // x".
    QCOMPARE(MSG_Text(QStringLiteral("Icon not found: %1.")).arg(QStringLiteral("a.png"), 0).toString(),
        QStringLiteral("Icon not found: a.png."));
    // Each arg fills the lowest marker left: "x" takes %1, then "y" takes %2, giving "y then x".
    QCOMPARE(
        MSG_Text(QStringLiteral("%2 then %1")).arg(QStringLiteral("x")).arg(QStringLiteral("y")).toString(),
        QStringLiteral("y then x"));
    // Without a marker the text comes back unchanged.
    QCOMPARE(MSG_Text(QStringLiteral("no marker")).arg(QStringLiteral("x")).toString(),
        QStringLiteral("no marker"));
    QCOMPARE(
        MSG_Text(QStringLiteral("[%1]")).arg(QStringLiteral("x"), 3).toString(), QStringLiteral("[  x]"));
}

void tst_BaseCore::maths()
{
    QCOMPARE(TUMaths::abs(-2.5), 2.5);
    QCOMPARE(TUMaths::iceiling(1.0), 1);
    QCOMPARE(TUMaths::iceiling(1.0001), 2);
    // iceiling(-0.5) rounds up to 0 and -1.5 to -1; 1e12 is beyond int and saturates to INT_MAX.
    QCOMPARE(TUMaths::iceiling(-0.5), 0);
    QCOMPARE(TUMaths::iceiling(-1.5), -1);
    QCOMPARE(TUMaths::iceiling(1e12), INT_MAX);
}

void tst_BaseCore::features()
{
    // Off by default; resetToDefaults at the end turns it off again.
    QVERIFY(!WHO_Features::hasLumoraTheme());
    VorlaneBaseCore::setLumoraTheme(true);
    VorlaneBaseCore::setVectorPresetGrey(true);
    VorlaneBaseCore::setKeywords({ QStringLiteral("Pro"), QStringLiteral("Studio") });
    QVERIFY(WHO_Features::hasLumoraTheme());
    QVERIFY(WHO_Features::hasVectorPresetGrey());
    QCOMPARE(
        WHO_Features::keywords(false), (QList<QString> { QStringLiteral("Pro"), QStringLiteral("Studio") }));
    // keywords(true) gives the same list in lower case.
    QCOMPARE(
        WHO_Features::keywords(true), (QList<QString> { QStringLiteral("pro"), QStringLiteral("studio") }));
    VorlaneBaseCore::resetToDefaults();
    QVERIFY(!WHO_Features::hasLumoraTheme());
}

void tst_BaseCore::translate()
{
    // Without a translator the source comes back, decoded by its encoding.
    QCOMPARE(MISC_translateFromLatin1("Ctx", "caf\xe9"), QString::fromUtf8("caf\xc3\xa9"));
    QCOMPARE(MISC_translateFromUtf8("Ctx", "caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    // A null source gives a null QString, not merely an empty one.
    QVERIFY(MISC_translateFromUtf8("Ctx", nullptr).isNull());
}

QTEST_GUILESS_MAIN(tst_BaseCore)
#include "tst_basecore.moc"
