// SPDX-License-Identifier: MIT
#include "host/msg_scope.h"
#include "host/ut_screen.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_loadpixmap.h"

#include "vw_iconfixture.h"
#include "vw_messagerecorder.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

using namespace IconTest;

namespace {

// Captures what is written to the standard output while it lives.
class StdoutCapture
{
public:
    // Flushes both the C++ and the C streams before swapping the descriptor, so text buffered
    // earlier goes to the real output and not into the capture.
    StdoutCapture()
    {
        m_file.open();
        std::cout.flush();
        std::fflush(stdout);
        // dup keeps the real standard output, and dup2 then points descriptor 1 at the temporary
        // file, which catches writes from any layer, not only std::cout.
        m_saved = dup(1);
        dup2(m_file.handle(), 1);
    }
    ~StdoutCapture() { restore(); }

    QByteArray text()
    {
        // Restores first, so everything still buffered is flushed into the file before it is read
        // back from the start.
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // An m_saved of -1 marks the output as already restored, so calling text() and then the
        // destructor restores only once.
        if (m_saved < 0)
            return;
        std::cout.flush();
        std::fflush(stdout);
        dup2(m_saved, 1);
        // The spare descriptor is closed once output is back on descriptor 1, so no descriptor is
        // kept per capture.
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

QRgb pixelAt(const QPixmap& pixmap, int x = 0, int y = 0)
{
    // Converted to straight ARGB32 so the value compares with QColor::rgba() whatever format the
    // pixmap holds.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

class tst_WID_LoadPixmap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileNameForPixelRatio_data();
    void fileNameForPixelRatio();
    void rasterFileBelowResources();
    void scalePixmap_data();
    void scalePixmap();
    void loadDPIInvariant();
    void loadDPIInvariantScreenRatio();
    void svgRendering_data();
    void svgRendering();
    void fileKind();
    void rasterPath();
    void imageFromUnrenderableSvg();
    void logicalSize();
    void missingVariantMarker_data();
    void missingVariantMarker();
    void missingVariantMarkerSkipsFilesWithVariant();
    void oversizedSvgRefused_data();
    void oversizedSvgRefused();
    void oversizedScalingRefused();
    void failedAllocationGivesNull();
    void logicalSizeSaturates();
    void imagesInPixmapFormat_data();
    void imagesInPixmapFormat();

private:
    // Joins the temporary directory with a relative name, which may include subdirectories.
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir m_dir;
    // The working directory at the start of each test; several tests change it, and cleanup puts
    // it back.
    QString m_workingDirectory;
};

void tst_WID_LoadPixmap::init()
{
    QVERIFY(m_dir.isValid());
    m_workingDirectory = QDir::currentPath();
}

void tst_WID_LoadPixmap::cleanup()
{
    bool off = false;
    // Switched off after every test, so a test that fails while the marker is on cannot mark icons
    // in the tests after it.
    WID_SetMissingIcon(off);
    QDir::setCurrent(m_workingDirectory);
    VorlaneBaseCore::resetToDefaults();
    // removeRecursively also deletes the directory itself, so it is created again for the next
    // test, which reuses the same path.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void tst_WID_LoadPixmap::fileNameForPixelRatio_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedRatio");

    const QStringList brush2 = { "brush.png", "brush@2x.png" };
    // At ratio 1 no variant is looked up, so "@1x" is passed over even though it exists.
    QTest::newRow("1.0 ignores @1x") << QStringList { "brush.png", "brush@1x.png", "brush@2x.png" }
                                     << "brush.png" << 1.0 << '@' << "brush.png" << 1;
    QTest::newRow("0.5") << brush2 << "brush.png" << 0.5 << '@' << "brush.png" << 1;
    QTest::newRow("0.01") << brush2 << "brush.png" << 0.01 << '@' << "brush.png" << 1;
    // The ratio is rounded up to the next whole variant: 1.25 and 1.5 both ask for @2x, and 2.5
    // asks for @3x.
    QTest::newRow("1.25 takes @2x") << brush2 << "brush.png" << 1.25 << '@' << "brush@2x.png" << 2;
    QTest::newRow("1.5 takes @2x") << brush2 << "brush.png" << 1.5 << '@' << "brush@2x.png" << 2;
    // With no @3x file, the search falls to the next lower variant that exists, here @2x.
    QTest::newRow("3.0 falls to @2x") << brush2 << "brush.png" << 3.0 << '@' << "brush@2x.png" << 2;
    QTest::newRow("2.5 takes @3x") << QStringList { "brush.png", "brush@2x.png", "brush@3x.png" }
                                   << "brush.png" << 2.5 << '@' << "brush@3x.png" << 3;
    // Without any variant, and even when the plain file is missing, the plain name comes back with
    // ratio 1.
    QTest::newRow("2.0 without variant")
        << QStringList { "brush.png" } << "brush.png" << 2.0 << '@' << "brush.png" << 1;
    QTest::newRow("missing plain file") << QStringList {} << "brush.png" << 2.0 << '@' << "brush.png" << 1;
    // The search starts at @20x at most: at 64 the @21x file is skipped, and @20x wins over the
    // lower @19x.
    QTest::newRow("64 starts at @20x") << QStringList { "brush@21x.png", "brush@20x.png", "brush@19x.png" }
                                       << "brush.png" << 64.0 << '@' << "brush@20x.png" << 20;
    QTest::newRow("64 never reaches @21x")
        << QStringList { "brush@21x.png" } << "brush.png" << 64.0 << '@' << "brush.png" << 1;
    QTest::newRow("no dot") << QStringList { "brush@3x" } << "brush" << 3.0 << '@' << "brush@3x" << 3;
    QTest::newRow("ending dot") << QStringList { "brush@2x." } << "brush." << 2.0 << '@' << "brush@2x." << 2;
    QTest::newRow("complete suffix") << QStringList { "a@2x.tar.gz", "a.tar@2x.gz" } << "a.tar.gz" << 2.0
                                     << '@' << "a@2x.tar.gz" << 2;
    QTest::newRow("dot in directory")
        << QStringList { "set.v2/brush@2x" } << "set.v2/brush" << 2.0 << '@' << "set.v2/brush@2x" << 2;
    QTest::newRow("underscore") << QStringList { "brush_2x.png", "brush@2x.png" } << "brush.png" << 2.0 << '_'
                                << "brush_2x.png" << 2;
    // Ratios that are not positive numbers mean 1: no "@0x" or "@-1x" name is taken.
    const QStringList odd = { "brush@0x.png", "brush@-1x.png", "brush@2x.png" };
    QTest::newRow("0.0") << odd << "brush.png" << 0.0 << '@' << "brush.png" << 1;
    QTest::newRow("-1.5") << odd << "brush.png" << -1.5 << '@' << "brush.png" << 1;
    QTest::newRow("NaN") << odd << "brush.png" << std::numeric_limits<double>::quiet_NaN() << '@'
                         << "brush.png" << 1;
}

void tst_WID_LoadPixmap::fileNameForPixelRatio()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(double, ratio);
    QFETCH(char, separator);
    QFETCH(QString, expected);
    QFETCH(int, expectedRatio);

    // The files are created empty, because the lookup goes by their names only.
    for (const QString& file : std::as_const(files))
        QVERIFY(touch(path(file)));
    // The result pairs the chosen path with the whole ratio that path stands for.
    const auto result = WID_FileNameForPixelRatio(path(name), ratio, separator);
    QCOMPARE(result.first, path(expected));
    QCOMPARE(result.second, expectedRatio);
}

void tst_WID_LoadPixmap::rasterFileBelowResources()
{
    // Relative names are resolved below "resources" in the application directory, not below the
    // working directory.
    VorlaneBaseCore::setApplicationDirectory(m_dir.path());
    QVERIFY(writePng(path("resources/tools/brush.png"), QSize(16, 16), Qt::red));
    QVERIFY(writePng(path("resources/tools/brush@2x.png"), QSize(32, 32), Qt::blue));
    // The same relative name in the working directory must not be taken.
    QVERIFY(writePng(path("work/tools/brush@2x.png"), QSize(8, 8), Qt::green));
    QDir::setCurrent(path("work"));

    // At 2.0 the @2x file is read: 32x32 pixels with pixelRatio 2.
    WID_MultiDPIPixmap loaded = WID_LoadPixmapFromRasterFile("tools/brush.png", 2.0);
    QCOMPARE(loaded.pixelRatio, 2);
    QCOMPARE(loaded.pixmap.size(), QSize(32, 32));

    loaded = WID_LoadPixmapFromRasterFile("tools/brush.png", 1.0);
    QCOMPARE(loaded.pixelRatio, 1);
    QCOMPARE(loaded.pixmap.size(), QSize(16, 16));

    // A missing file gives a null pixmap with pixelRatio 1.
    loaded = WID_LoadPixmapFromRasterFile(path("resources/tools/missing.png"), 2.0);
    QVERIFY(loaded.pixmap.isNull());
    QCOMPARE(loaded.pixelRatio, 1);
}

void tst_WID_LoadPixmap::scalePixmap_data()
{
    QTest::addColumn<int>("pixelRatio");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");

    // A ratio only 0.0001 away from the pixmap's own keeps the size even with zero tolerance.
    QTest::newRow("within 0.0001") << 2 << 2.0001 << 0.0 << QSize(13, 13) << QSize(13, 13);
    // Target pixels are size * ratio / pixelRatio, rounded: 13 * 2.5 / 2 = 16.25 gives 16, and 5 *
    // 3 / 2 = 7.5 gives 8.
    QTest::newRow("2.5 rounds 16.25") << 2 << 2.5 << 0.0 << QSize(13, 13) << QSize(16, 16);
    QTest::newRow("half rounds up") << 2 << 3.0 << 0.0 << QSize(5, 7) << QSize(8, 11); // 7.5, 10.5
    QTest::newRow("down") << 2 << 1.5 << 0.0 << QSize(32, 32) << QSize(24, 24);
    // With tolerance 0.3 the 13x13 pixmap is kept at ratio 2.5, where the same ratio with no
    // tolerance rescales it to 16.
    QTest::newRow("within tolerance") << 2 << 2.5 << 0.3 << QSize(13, 13) << QSize(13, 13);
    QTest::newRow("aspect ignored") << 1 << 2.0 << 0.0 << QSize(3, 10) << QSize(6, 20);
    // A pixelRatio of zero or below is read as 1: 10 * 2 / 1 = 20.
    QTest::newRow("pixelRatio 0 means 1") << 0 << 2.0 << 0.0 << QSize(10, 10) << QSize(20, 20);
    QTest::newRow("pixelRatio -2 means 1") << -2 << 2.0 << 0.0 << QSize(10, 10) << QSize(20, 20);
    // A ratio of 0 is read as 1, so the 2x pixmap is halved: 10 * 1 / 2 = 5.
    QTest::newRow("ratio 0 means 1") << 2 << 0.0 << 0.0 << QSize(10, 10) << QSize(5, 5);
    QTest::newRow("empty") << 2 << 3.0 << 0.0 << QSize(0, 0) << QSize(0, 0);
}

void tst_WID_LoadPixmap::scalePixmap()
{
    QFETCH(int, pixelRatio);
    QFETCH(double, ratio);
    QFETCH(double, tolerance);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);

    WID_MultiDPIPixmap loaded;
    // The empty row passes a null pixmap, which must come back with size 0x0.
    loaded.pixmap = size.isEmpty() ? QPixmap() : QPixmap(size);
    if (!size.isEmpty())
        loaded.pixmap.fill(Qt::red);
    loaded.pixelRatio = pixelRatio;
    const QPixmap scaled = WID_ScalePixmap_DPIInvariant(loaded, ratio, tolerance);
    QCOMPARE(scaled.size(), expected);
    if (!size.isEmpty())
        QCOMPARE(pixelAt(scaled, expected.width() / 2, expected.height() / 2), QColor(Qt::red).rgba());
}

void tst_WID_LoadPixmap::loadDPIInvariant()
{
    QVERIFY(writePng(path("brush.png"), QSize(16, 16), Qt::red));
    QVERIFY(writePng(path("brush@2x.png"), QSize(32, 32), Qt::blue));

    // At 1.5 the @2x file (blue, 32x32) is taken and scaled to 32 * 1.5 / 2 = 24, so the logical
    // size stays 16x16.
    QPixmap pixmap = WID_LoadPixmap_DPIInvariant(path("brush.png"), 1.5, 0.0);
    QCOMPARE(pixmap.size(), QSize(24, 24));
    QCOMPARE(pixmap.devicePixelRatio(), 1.5);
    QCOMPARE(WID_LogicalSize(pixmap), QSize(16, 16));
    // Blue shows the @2x file was the source rather than the red plain one.
    QCOMPARE(pixelAt(pixmap, 12, 12), QColor(Qt::blue).rgba());

    pixmap = WID_LoadPixmap_DPIInvariant(path("brush.png"), 1.0, 0.0);
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QCOMPARE(pixelAt(pixmap), QColor(Qt::red).rgba());

    // A negative ratio is taken as 1, not as a mirror image or a crash.
    pixmap = WID_LoadPixmap_DPIInvariant(path("brush.png"), -2.0, 0.0);
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
}

void tst_WID_LoadPixmap::loadDPIInvariantScreenRatio()
{
    QVERIFY(writePng(path("brush.png"), QSize(16, 16), Qt::red));
    QVERIFY(writePng(path("brush@2x.png"), QSize(32, 32), Qt::blue));
    const double screenRatio = UT_Screen::devicePixelRatioEx();

    // A ratio of 0 means the screen's ratio, so the result must match asking for that ratio
    // directly.
    const QPixmap zero = WID_LoadPixmap_DPIInvariant(path("brush.png"), 0.0, 0.0);
    const QPixmap explicitRatio = WID_LoadPixmap_DPIInvariant(path("brush.png"), screenRatio, 0.0);
    QCOMPARE(zero.devicePixelRatio(), screenRatio);
    QCOMPARE(zero.size(), explicitRatio.size());
    QCOMPARE(WID_LogicalSize(zero), QSize(16, 16));
    QCOMPARE(pixelAt(zero), pixelAt(explicitRatio));
}

void tst_WID_LoadPixmap::svgRendering_data()
{
    QTest::addColumn<QSize>("fileSize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expectedPixels");

    // Pixels are the requested size, or the file's own size when none is requested, times the
    // ratio: 10x12 at 1.5 gives 15x18.
    QTest::newRow("default size") << QSize(10, 12) << 1.0 << QSize() << QSize(10, 12);
    QTest::newRow("default size at 1.5") << QSize(10, 12) << 1.5 << QSize() << QSize(15, 18);
    QTest::newRow("requested 16 at 2") << QSize(10, 12) << 2.0 << QSize(16, 16) << QSize(32, 32);
    // A request is applied as given, without keeping the file's aspect ratio.
    QTest::newRow("stretched") << QSize(10, 10) << 1.0 << QSize(20, 5) << QSize(20, 5);
    QTest::newRow("no default size, requested") << QSize() << 2.0 << QSize(16, 16) << QSize(32, 32);
    // With neither a size in the file nor a request there is nothing to size the rendering by, so
    // the pixmap loaders give null.
    QTest::newRow("no default size") << QSize() << 2.0 << QSize() << QSize();
    // A request with zero width gives null.
    QTest::newRow("zero width requested") << QSize(10, 10) << 1.0 << QSize(0, 16) << QSize();
    // A ratio of 0 is read as 1.
    QTest::newRow("ratio 0 means 1") << QSize(10, 10) << 0.0 << QSize(16, 16) << QSize(16, 16);
}

void tst_WID_LoadPixmap::svgRendering()
{
    QFETCH(QSize, fileSize);
    QFETCH(double, ratio);
    QFETCH(QSize, requested);
    QFETCH(QSize, expectedPixels);

    QVERIFY(writeSvg(path("icon.svg"), fileSize, Qt::blue));
    const QPixmap vector = WID_LoadPixmapFromVectorFile(path("icon.svg"), ratio, requested);
    const QPixmap file = WID_LoadPixmapFromFile(path("icon.svg"), ratio, requested);
    const QImage image = WID_LoadImageFromFile(path("icon.svg"), ratio, requested);
    // For the null rows only the two pixmap loaders are checked.
    if (!expectedPixels.isValid()) {
        QVERIFY(vector.isNull());
        QVERIFY(file.isNull());
        return;
    }
    QCOMPARE(vector.size(), expectedPixels);
    // The device pixel ratio is the ratio used, which is 1 where 0 was given.
    QCOMPARE(vector.devicePixelRatio(), ratio > 0 ? ratio : 1.0);
    QCOMPARE(file.size(), expectedPixels);
    QCOMPARE(image.size(), expectedPixels);
    QCOMPARE(image.devicePixelRatio(), vector.devicePixelRatio());
    // Rows whose file has no size expect a transparent centre; the others expect the blue fill.
    const QRgb expectedPixel = fileSize.isEmpty() ? qRgba(0, 0, 0, 0) : QColor(Qt::blue).rgba();
    QCOMPARE(pixelAt(vector, expectedPixels.width() / 2, expectedPixels.height() / 2), expectedPixel);
}

void tst_WID_LoadPixmap::fileKind()
{
    QVERIFY(writeSvg(path("upper.SVG"), QSize(10, 10), Qt::blue));
    QVERIFY(writeSvg(path("icon.dark.svg"), QSize(10, 10), Qt::blue));

    // The suffix check ignores case, so ".SVG" is rendered as vector artwork at the requested
    // size.
    QCOMPARE(WID_LoadPixmapFromVectorFile(path("upper.SVG"), 1.0, QSize(16, 16)).size(), QSize(16, 16));
    // "dark.svg" is not the suffix "svg": not vector artwork, and the size is
    // not applied to it.
    QVERIFY(WID_LoadPixmapFromVectorFile(path("icon.dark.svg"), 1.0, QSize(16, 16)).isNull());
    // The general loader does not apply the request to it: the result is either null or some size
    // other than 16x16.
    QVERIFY(WID_LoadPixmapFromFile(path("icon.dark.svg"), 1.0, QSize(16, 16)).size() != QSize(16, 16));

    QVERIFY(writePng(path("raster.png"), QSize(8, 8), Qt::red));
    // A raster file, a missing file and an empty SVG all give null from the vector loader.
    QVERIFY(WID_LoadPixmapFromVectorFile(path("raster.png"), 1.0, QSize(16, 16)).isNull());
    QVERIFY(WID_LoadPixmapFromVectorFile(path("missing.svg"), 1.0, QSize(16, 16)).isNull());

    QVERIFY(touch(path("broken.svg")));
    QVERIFY(WID_LoadPixmapFromVectorFile(path("broken.svg"), 1.0, QSize(16, 16)).isNull());
    // The general loader also gives null for the empty SVG.
    QVERIFY(WID_LoadPixmapFromFile(path("broken.svg"), 1.0, QSize(16, 16)).isNull());
}

void tst_WID_LoadPixmap::rasterPath()
{
    VorlaneBaseCore::setApplicationDirectory(m_dir.path());
    QVERIFY(writePng(path("work/brush.png"), QSize(10, 10), Qt::red));
    QVERIFY(writePng(path("resources/brush.png"), QSize(16, 16), Qt::green));
    QVERIFY(writePng(path("resources/brush@2x.png"), QSize(32, 32), Qt::blue));
    QDir::setCurrent(path("work"));

    // Up to ratio 1 the name is read as given: relative to the working directory.
    QPixmap pixmap = WID_LoadPixmapFromFile("brush.png", 1.0);
    QCOMPARE(pixmap.size(), QSize(10, 10));
    QCOMPARE(pixelAt(pixmap), QColor(Qt::red).rgba());
    // At 0.5 the image loader also reads the working-directory file, at 10x10 and not scaled down.
    QCOMPARE(WID_LoadImageFromFile("brush.png", 0.5).size(), QSize(10, 10));

    // Above 1 the variant below the resources folder, rescaled to the ratio.
    pixmap = WID_LoadPixmapFromFile("brush.png", 1.5, QSize(99, 99));
    // The 99x99 request has no effect on a raster file: the 32 pixels of @2x are scaled by 1.5 / 2
    // to 24.
    QCOMPARE(pixmap.size(), QSize(24, 24));
    QCOMPARE(pixmap.devicePixelRatio(), 1.5);
    QCOMPARE(pixelAt(pixmap), QColor(Qt::blue).rgba());

    // An absolute path below resources also finds the @2x variant: at 3.0 its 32 pixels become 48,
    // with a logical size of 16.
    const QImage image = WID_LoadImageFromFile(path("resources/brush.png"), 3.0);
    QCOMPARE(image.size(), QSize(48, 48));
    QCOMPARE(image.devicePixelRatio(), 3.0);
    QCOMPARE(WID_LogicalSize(image), QSize(16, 16));
}

void tst_WID_LoadPixmap::imageFromUnrenderableSvg()
{
    // A PNG in disguise: the SVG renderer rejects it, Qt's image readers read it.
    QVERIFY(writePng(path("disguised.png"), QSize(10, 6), Qt::red));
    QVERIFY(QFile::rename(path("disguised.png"), path("disguised.svg")));

    // The image loader scales the 10x6 image it read by 2 to 20x12 but leaves its device pixel
    // ratio at 1.0.
    const QImage image = WID_LoadImageFromFile(path("disguised.svg"), 2.0);
    QCOMPARE(image.size(), QSize(20, 12));
    QCOMPARE(image.devicePixelRatio(), 1.0);
    QCOMPARE(WID_LoadImageFromFile(path("disguised.svg"), 1.0).size(), QSize(10, 6));
    // The pixmap loader gives null for the same file.
    QVERIFY(WID_LoadPixmapFromFile(path("disguised.svg"), 2.0).isNull());
    QVERIFY(WID_LoadImageFromFile(path("nothing.svg"), 2.0).isNull());
}

void tst_WID_LoadPixmap::logicalSize()
{
    QImage image(33, 32, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2.0);
    // Logical size is pixels divided by the ratio, rounded to nearest with halves up: 33 / 2 =
    // 16.5 gives 17.
    QCOMPARE(WID_LogicalSize(image), QSize(17, 16));
    QPixmap pixmap(33, 32);
    pixmap.setDevicePixelRatio(2.0);
    QCOMPARE(WID_LogicalSize(pixmap), QSize(17, 16));
    pixmap.setDevicePixelRatio(1.5);
    QCOMPARE(WID_LogicalSize(pixmap), QSize(22, 21)); // 22.0, 21.33
}

void tst_WID_LoadPixmap::missingVariantMarker_data()
{
    // The weights 22528, 32768 and 10240 out of 65536 are 11, 16 and 5 out of 32, the same as the
    // grey weights in the disabled-icon formula.
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QRgb>("expected");
    // red = (22528 R + 32768 G + 10240 B) >> 16, opaque, green and blue 0
    QTest::newRow("white") << QColor(255, 255, 255) << qRgba(255, 0, 0, 255);
    QTest::newRow("black") << QColor(0, 0, 0) << qRgba(0, 0, 0, 255);
    // Red gives 22528 * 255 >> 16 = 87; green gives 127 and blue 39 in the same way.
    QTest::newRow("red") << QColor(255, 0, 0) << qRgba(87, 0, 0, 255);
    QTest::newRow("green") << QColor(0, 255, 0) << qRgba(127, 0, 0, 255);
    QTest::newRow("blue") << QColor(0, 0, 255) << qRgba(39, 0, 0, 255);
    // A transparent file comes out opaque black: its grey is 0, and the marked pixel is fully
    // opaque.
    QTest::newRow("transparent") << QColor(Qt::transparent) << qRgba(0, 0, 0, 255);
}

void tst_WID_LoadPixmap::missingVariantMarker()
{
    QFETCH(QColor, color);
    QFETCH(QRgb, expected);

    // One file per row: Qt caches pixmaps read from files by name and time.
    const QString file = path(QStringLiteral("lonely-%1.png").arg(QTest::currentDataTag()));
    QVERIFY(writePng(file, QSize(4, 4), color));
    bool on = true;
    WID_SetMissingIcon(on);
    StdoutCapture capture;
    // The file has no @2x variant, so at ratio 2 it is marked and its path is printed.
    const QPixmap marked = WID_LoadPixmapFromFile(file, 2.0);
    const QByteArray printed = capture.text();
    QCOMPARE(printed, (file + " missing svg\n").toUtf8());
    // A 4x4 file at ratio 2 gives 8x8 pixels.
    QCOMPARE(marked.size(), QSize(8, 8));
    QCOMPARE(pixelAt(marked, 3, 3), expected);

    // Off again: the same file loads unmarked.
    bool off = false;
    WID_SetMissingIcon(off);
    // A fully transparent pixel reads back as 0, not with the colour's channels, hence the special
    // case.
    QCOMPARE(pixelAt(WID_LoadPixmapFromFile(file, 2.0), 3, 3), color.alpha() == 0 ? 0u : color.rgba());
}

void tst_WID_LoadPixmap::missingVariantMarkerSkipsFilesWithVariant()
{
    VorlaneBaseCore::setApplicationDirectory(m_dir.path());
    QVERIFY(writePng(path("paired.png"), QSize(4, 4), Qt::blue));
    QVERIFY(writePng(path("paired@2x.png"), QSize(8, 8), Qt::blue));
    QVERIFY(writePng(path("resources/tools/paired.png"), QSize(4, 4), Qt::blue));
    QVERIFY(writePng(path("resources/tools/paired@2x.png"), QSize(8, 8), Qt::blue));
    bool on = true;
    // The marker is on, yet every load below has a variant or runs at ratio 1, so nothing may be
    // printed or marked.
    WID_SetMissingIcon(on);

    StdoutCapture capture;
    const QPixmap absolute = WID_LoadPixmapFromFile(path("paired.png"), 2.0);
    // A relative name is judged by the file the loader read below "resources".
    const QPixmap relative = WID_LoadPixmapFromFile("tools/paired.png", 2.0);
    // Ratio 1 takes no variant and marks nothing.
    const QPixmap plain = WID_LoadPixmapFromFile(path("paired.png"), 1.0);
    // Nothing is printed for any of the three loads.
    QCOMPARE(capture.text(), QByteArray());
    QCOMPARE(pixelAt(absolute), QColor(Qt::blue).rgba());
    QCOMPARE(pixelAt(relative), QColor(Qt::blue).rgba());
    QCOMPARE(pixelAt(plain), QColor(Qt::blue).rgba());
}

void tst_WID_LoadPixmap::oversizedSvgRefused_data()
{
    QTest::addColumn<QSize>("fileSize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("refused");

    // 128 MiB of 32-bit pixels is the most a rendering may take.
    QTest::newRow("tall file") << QSize(16, 20000000) << 1.0 << QSize() << true;
    // 10 * 1e9 gives 1e10 pixels per side.
    QTest::newRow("huge ratio") << QSize(10, 10) << 1e9 << QSize() << true;
    // An infinite ratio is refused like any oversized one.
    QTest::newRow("infinite ratio") << QSize(10, 10) << std::numeric_limits<double>::infinity() << QSize()
                                    << true;
    QTest::newRow("huge request") << QSize(10, 10) << 1.0 << QSize(100000, 100000) << true;
    // 4096 x 8192 pixels at 4 bytes each is exactly 128 MiB; one more row goes over the limit.
    QTest::newRow("one pixel over") << QSize(10, 10) << 1.0 << QSize(4096, 8192 + 1) << true;
    QTest::newRow("at the limit") << QSize(10, 10) << 1.0 << QSize(4096, 8192) << false;
}

void tst_WID_LoadPixmap::oversizedSvgRefused()
{
    QFETCH(QSize, fileSize);
    QFETCH(double, ratio);
    QFETCH(QSize, requested);
    QFETCH(bool, refused);

    const QString file = path("big.svg");
    QVERIFY(writeSvg(file, fileSize, Qt::blue));
    // Records every message for the rest of the test.
    MessageRecorder messages;
    const QPixmap pixmap = WID_LoadPixmapFromFile(file, ratio, requested);
    // The allowed row must render at exactly the requested size and give no message.
    if (!refused) {
        QCOMPARE(pixmap.size(), requested);
        QVERIFY(messages.texts().isEmpty());
        return;
    }
    QVERIFY(pixmap.isNull());
    QVERIFY(WID_LoadPixmapFromVectorFile(file, ratio, requested).isNull());
    // No second attempt through Qt's own SVG reader, which has no such limit.
    QVERIFY(WID_LoadImageFromFile(file, ratio, requested).isNull());
    const QString message = QStringLiteral("Image too large: ") + file + QLatin1Char('.');
    // One message per loader, so the three calls give three identical texts.
    QCOMPARE(messages.texts(), QStringList({ message, message, message }));
    // The recorded identifier keeps the %1 placeholder, so the message can be matched whatever the
    // file name.
    QCOMPARE(messages.messages().first().identifier, QStringLiteral("Image too large: %1."));
    QCOMPARE(messages.messages().first().action, int(MSG_Scope::Warning));
}

void tst_WID_LoadPixmap::oversizedScalingRefused()
{
    MessageRecorder messages;
    WID_MultiDPIPixmap loaded;
    loaded.pixmap = QPixmap(13, 13);
    loaded.pixmap.fill(Qt::red);
    // 13 x 1e12 pixels does not fit an int, let alone memory.
    QVERIFY(WID_ScalePixmap_DPIInvariant(loaded, 1e12, 0.0).isNull());

    QVERIFY(writePng(path("brush.png"), QSize(13, 13), Qt::red));
    // The 13x13 file has no variant, so the factor applies to it directly.
    QVERIFY(WID_LoadPixmapFromFile(path("brush.png"), 1e12).isNull());
    QVERIFY(WID_LoadImageFromFile(path("brush.png"), 1e12).isNull());
    // One message each from the scaler, the pixmap loader and the image loader.
    QCOMPARE(messages.texts().size(), 3);
    // A pixmap has no name: the message gives its sizes.
    QCOMPARE(messages.texts().first(),
        QStringLiteral("Image too large: 13 x 13 pixels scaled to 13000000000000 x 13000000000000."));
    QCOMPARE(messages.texts().last(), QStringLiteral("Image too large: ") + path("brush.png") + ".");
    // A large but allowed factor still scales.
    QCOMPARE(WID_ScalePixmap_DPIInvariant(loaded, 100.0, 0.0).size(), QSize(1300, 1300));
}

void tst_WID_LoadPixmap::failedAllocationGivesNull()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // GCC marks sanitizer builds with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, while Clang
    // reports them through __has_feature.
    QSKIP("an address-space limit breaks the sanitizers' shadow memory");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    QSKIP("an address-space limit breaks the sanitizers' shadow memory");
#endif
#endif
    QVERIFY(writeSvg(path("icon.svg"), QSize(10, 10), Qt::blue));
    // Warm up the renderer's own allocations before the limit is set.
    QVERIFY(!WID_LoadPixmapFromFile(path("icon.svg"), 1.0, QSize(64, 64)).isNull());

    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/statm");
    // The first field of /proc/self/statm is the total virtual size of the process in pages.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    // Only the soft limit is changed; the saved copy restores it afterwards.
    rlimit limited = saved;
    // 32 MB of room: a 64 MB rendering below the size limit cannot be had.
    limited.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + 32 * 1024 * 1024);
    MessageRecorder messages;
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    // A 4096x4096 rendering needs 64 MiB, which is under the 128 MiB size limit but more than the
    // 32 MB of room left, so only the allocation can fail.
    const QPixmap pixmap = WID_LoadPixmapFromFile(path("icon.svg"), 1.0, QSize(4096, 4096));
    const QImage image = WID_LoadImageFromFile(path("icon.svg"), 1.0, QSize(4096, 4096));
    // Restored before any check, so a failing check cannot leave the process under the limit.
    setrlimit(RLIMIT_AS, &saved);

    // Never a pixmap that claims a size but holds no pixels.
    QVERIFY(pixmap.isNull());
    QVERIFY(image.isNull());
    const QString message = QStringLiteral("Not enough memory for image: ") + path("icon.svg") + ".";
    // Two messages, one per loader, each with the out-of-memory text rather than the too-large
    // one.
    QCOMPARE(messages.texts(), QStringList({ message, message }));
}

void tst_WID_LoadPixmap::logicalSizeSaturates()
{
    // A tiny ratio makes the logical size overflow an int: it saturates.
    QImage image(33, 32, QImage::Format_ARGB32);
    // 33 / 1e-300 is about 3.3e301, far beyond the range of an int.
    image.setDevicePixelRatio(1e-300);
    QCOMPARE(WID_LogicalSize(image), QSize(INT_MAX, INT_MAX));
}

void tst_WID_LoadPixmap::imagesInPixmapFormat_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("color");

    QTest::newRow("rgb") << QImage::Format_RGB32 << QColor(10, 20, 30);
    QTest::newRow("argb opaque") << QImage::Format_ARGB32 << QColor(10, 20, 30);
    QTest::newRow("argb translucent") << QImage::Format_ARGB32 << QColor(10, 20, 30, 100);
    // From here on the formats store other than 32 bits per pixel, yet the loaded image must still
    // match the pixmap's format.
    QTest::newRow("rgb888") << QImage::Format_RGB888 << QColor(200, 20, 30);
    QTest::newRow("grey") << QImage::Format_Grayscale8 << QColor(90, 90, 90);
    QTest::newRow("grey 16") << QImage::Format_Grayscale16 << QColor(90, 90, 90);
    QTest::newRow("rgba64 translucent") << QImage::Format_RGBA64 << QColor(10, 200, 30, 50);
    QTest::newRow("indexed") << QImage::Format_Indexed8 << QColor(10, 20, 30);
    QTest::newRow("mono") << QImage::Format_Mono << QColor(Qt::black);
}

// The image loaders work without QPixmap (so on any thread), yet give the
// formats and pixels a pixmap read from the same file has, which the grey
// routines depend on.
void tst_WID_LoadPixmap::imagesInPixmapFormat()
{
    QFETCH(QImage::Format, format);
    QFETCH(QColor, color);

    QImage source(7, 5, QImage::Format_ARGB32);
    source.fill(color);
    // One lighter pixel at (3, 2), with the row's alpha, gives the scaled image an edge to blend,
    // so a different scaling method would show.
    source.setPixelColor(3, 2, QColor(250, 240, 230, color.alpha()));
    source = source.convertToFormat(format);
    // A file name per row: QPixmap's own cache knows files by name, time and
    // size, and would answer with the previous row's pixels.
    const QString file = path(QLatin1String(QTest::currentDataTag()) + ".png");
    QVERIFY(source.save(file));

    // The reference is what QPixmap reads from the same file, turned back into an image.
    const QImage expected = QPixmap(file).toImage();
    for (double ratio : { 1.0, 2.0 }) {
        const QImage image = WID_LoadImageFromFile(file, ratio);
        // At 2.0 the reference is the pixmap smooth-scaled to 14x10, twice its 7x5 size.
        const QImage reference = ratio == 1.0
            ? expected
            : QPixmap(file).scaled(14, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
        QCOMPARE(image.format(), reference.format());
        QCOMPARE(image.size(), reference.size());
        // Compares raw bytes, four per pixel on each line, so the stored channel values must match
        // exactly, not just the colours they decode to.
        for (int y = 0; y < image.height(); ++y)
            QCOMPARE(QByteArrayView(image.constScanLine(y), image.width() * 4),
                QByteArrayView(reference.constScanLine(y), reference.width() * 4));
    }
}

QTEST_MAIN(tst_WID_LoadPixmap)
#include "tst_wid_loadpixmap.moc"
