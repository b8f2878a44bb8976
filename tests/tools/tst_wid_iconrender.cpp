// SPDX-License-Identifier: MIT
// Drives the wid-iconrender tool: PNGs beside the SVG, and a failed write
// that leaves the previous file in place and exits non-zero.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The SVG declares 16 x 12, so the 1x PNG must come out 16 x 12 and each 2x PNG 32 x 24.
const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12">)"
                       R"(<rect x="2" y="2" width="12" height="8" fill="#3070c0"/></svg>)";

bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An empty array also stands for a file that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the tool through the shell, so that a file-size limit can be set.
int runTool(const QString& shellPrefix, const QStringList& arguments, QString* err)
{
    QProcess process;
    // With sh -c, the first word after the command string becomes $0, so the tool path is $0 and
    // the arguments are $1 onwards. Two arguments give ' exec "$0" "$1" "$2"', quoted so that
    // spaces survive. exec makes the tool replace the shell and inherit any limit the prefix set.
    QString command = shellPrefix + QLatin1String(" exec \"$0\"");
    for (int i = 0; i < arguments.size(); ++i)
        command += QStringLiteral(" \"$%1\"").arg(i + 1);
    process.start(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"), command, qEnvironmentVariable("WID_ICONRENDER") } + arguments);
    // A timeout of 60 s or a crash gives -1 and leaves err untouched.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
}

} // namespace

class tst_WID_IconRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rendersEveryRatio();
    void failedWriteKeepsPreviousFile();

private:
    // Both tests write into this one folder, so files from one test are still there in the next.
    QTemporaryDir m_dir;
};

void tst_WID_IconRender::initTestCase()
{
    // Skips the whole case when the tool's path is not given or no shell is there to run it.
    if (qEnvironmentVariableIsEmpty("WID_ICONRENDER") || !QFileInfo::exists(QStringLiteral("/bin/sh")))
        QSKIP("WID_ICONRENDER (the tool's path) or /bin/sh is missing");
    QVERIFY(m_dir.isValid());
}

void tst_WID_IconRender::rendersEveryRatio()
{
    const QString icon = m_dir.filePath(QStringLiteral("brush.svg"));
    QVERIFY(writeFile(icon, svg));
    QString err;
    // The test expects a 2x file for each of "@" and "_", besides the 1x file at the SVG's own
    // size.
    QCOMPARE(runTool(QString(), { QStringLiteral("--separators"), QStringLiteral("@_"), icon }, &err), 0);
    // Exit code 0 alone is not enough: stderr must not report a failed write.
    QVERIFY2(!err.contains(QLatin1String("cannot write")), qPrintable(err));
    QCOMPARE(QImage(m_dir.filePath(QStringLiteral("brush.png"))).size(), QSize(16, 12));
    QCOMPARE(QImage(m_dir.filePath(QStringLiteral("brush@2x.png"))).size(), QSize(32, 24));
    QCOMPARE(QImage(m_dir.filePath(QStringLiteral("brush_2x.png"))).size(), QSize(32, 24));
}

void tst_WID_IconRender::failedWriteKeepsPreviousFile()
{
    const QString icon = m_dir.filePath(QStringLiteral("lock.svg"));
    const QString png = m_dir.filePath(QStringLiteral("lock.png"));
    QVERIFY(writeFile(icon, svg));
    QVERIFY(writeFile(png, "previous artwork"));

    // No file may grow at all: every write fails.
    QString err;
    // "ulimit -f 0" forbids any file growth for the tool; "--scales 1" asks for one PNG, whose
    // write must fail with exit code 1.
    QCOMPARE(runTool(QStringLiteral("ulimit -f 0 &&"),
                 { QStringLiteral("--scales"), QStringLiteral("1"), icon }, &err),
        1);
    QVERIFY2(err.contains(png + QLatin1String(": cannot write")), qPrintable(err));
    // The failed write must leave the earlier content intact.
    QCOMPARE(readFile(png), QByteArray("previous artwork"));

    // A folder where the file should go.
    QVERIFY(QFile::remove(png));
    // A folder in place of the file makes the write fail without any size limit; it must still be
    // a folder afterwards.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("lock.png")));
    QCOMPARE(runTool(QString(), { QStringLiteral("--scales"), QStringLiteral("1"), icon }, &err), 1);
    QVERIFY2(err.contains(png + QLatin1String(": cannot write")), qPrintable(err));
    QVERIFY(QFileInfo(png).isDir());
}

QTEST_GUILESS_MAIN(tst_WID_IconRender)
#include "tst_wid_iconrender.moc"
