// SPDX-License-Identifier: MIT
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils.h"
#include "icons/wid_iconutils_p.h"

#include <QColorSpace>
#include <QRandomGenerator>
#include <QTest>

// The grey levels of disabled and monochrome icons, pixel by pixel.
class tst_WID_IconUtils : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets the extension, so it is cleared after every test to leave the manager in dark
    // mode.
    void cleanup() { WID_IconManager::instance()->setIconsExtension(QString()); }

    void disabled_data();
    void disabled();
    void disabledEveryLevel_data();
    void disabledEveryLevel();
    void monochrome_data();
    void monochrome();
    void otherFormats();
    void formatsLeftAlone();
    void doubledAsSmoothScaling_data();
    void doubledAsSmoothScaling();
    void doubledKeepsMetadata();
};

namespace {

// These columns are shared by the disabled and monochrome tables; monochrome reads only light,
// format, pixel and expected.
void addColumns()
{
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("themeFlag");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<uint>("pixel");
    QTest::addColumn<uint>("expected");
}

// Writes raw 32-bit words, so the pixel value lands in the format's own layout; the 3x2 size gives
// each line more than one pixel.
QImage imageOf(QImage::Format format, uint pixel)
{
    QImage image(3, 2, format);
    image.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            reinterpret_cast<quint32*>(image.scanLine(y))[x] = pixel;
    }
    return image;
}

// The first pixel whose raw 32-bit value differs from expected, or -1.
int firstOtherPixel(const QImage& image, quint32 expected)
{
    // Scans in row-major order, so the index is y * width + x; for example (1, 1) in a 3x2 image
    // gives 4.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (reinterpret_cast<const quint32*>(image.constScanLine(y))[x] != expected)
                return y * image.width() + x;
        }
    }
    return -1;
}

const QImage::Format argb = QImage::Format_ARGB32;
const QImage::Format pre = QImage::Format_ARGB32_Premultiplied;
const QImage::Format rgb = QImage::Format_RGB32;

} // namespace

void tst_WID_IconUtils::disabled_data()
{
    // Worked values: dark mode uses base 40, light mode 220 and the dark theme flag 80. White has
    // grey 255, so dark white is (40 * 88 + 255 * 12) / 100 = 6580 / 100 = 65. The offset is
    // subtracted from the base modulo 256, so light with offset 20 uses base 200.
    addColumns();
    // v = (base * 88 + grey * 12) / 100, grey = (11 R + 16 G + 5 B) >> 5
    QTest::newRow("dark white") << false << false << 0 << argb << 0xffffffffu << 0xff414141u; // 65
    QTest::newRow("dark black") << false << false << 0 << argb << 0xff000000u << 0xff232323u; // 35
    QTest::newRow("light white") << true << false << 0 << argb << 0xffffffffu << 0xffe0e0e0u; // 224
    QTest::newRow("light black") << true << false << 0 << argb << 0xff000000u << 0xffc1c1c1u; // 193
    QTest::newRow("dark theme white") << false << true << 0 << argb << 0xffffffffu << 0xff656565u; // 101
    QTest::newRow("dark theme black") << false << true << 0 << argb << 0xff000000u << 0xff464646u; // 70
    QTest::newRow("light theme white") << true << true << 0 << argb << 0xffffffffu << 0xffe0e0e0u; // 224
    // Pure red has grey (11 * 255) >> 5 = 87, so v = (3520 + 1044) / 100 = 45.
    QTest::newRow("red") << false << false << 0 << argb << 0xffff0000u << 0xff2d2d2du; // grey 87 -> 45
    // Straight ARGB32 keeps alpha apart, so an alpha of 0x40 does not lower the grey.
    QTest::newRow("alpha kept") << false << false << 0 << argb << 0x40ffffffu << 0x40414141u;
    QTest::newRow("rgb32") << true << false << 0 << rgb << 0xff808080u << 0xffd0d0d0u; // 208
    // In premultiplied form the grey comes from the stored channels: 128 gives grey 128 and v =
    // (3520 + 1536) / 100 = 50, which is then scaled by alpha 128.
    QTest::newRow("premultiplied half")
        << false << false << 0 << pre << 0x80808080u << 0x80191919u; // 50 * 128 / 255
    QTest::newRow("premultiplied clear") << false << false << 0 << pre << 0x00000000u << 0x00000000u;
    QTest::newRow("premultiplied opaque") << true << false << 0 << pre << 0xffffffffu << 0xffe0e0e0u;
    QTest::newRow("offset 20 light") << true << false << 20 << argb << 0xffffffffu
                                     << 0xffcececeu; // base 200 -> 206
    // 40 - 50 wraps to 246, so v = (246 * 88 + 3060) / 100 = 24708 / 100 = 247.
    QTest::newRow("offset wraps") << false << false << 50 << argb << 0xffffffffu
                                  << 0xfff7f7f7u; // base 246 -> 247
}

void tst_WID_IconUtils::disabled()
{
    QFETCH(bool, light);
    QFETCH(bool, themeFlag);
    QFETCH(int, offset);
    QFETCH(QImage::Format, format);
    QFETCH(uint, pixel);
    QFETCH(uint, expected);

    WID_IconManager::instance()->setIconsExtension(light ? QStringLiteral("@light") : QString());
    QImage image = imageOf(format, pixel);
    IconUtils::makeDisabledVersion_Deprecated(image, uchar(offset), themeFlag);
    // The image is changed in place and must keep its format rather than come back as ARGB32.
    QCOMPARE(image.format(), format);
    QCOMPARE(reinterpret_cast<const quint32*>(image.constScanLine(0))[0], expected);
    // Every pixel must match, not only the first one.
    QCOMPARE(firstOtherPixel(image, expected), -1);
}

void tst_WID_IconUtils::disabledEveryLevel_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("ARGB32") << argb;
    QTest::newRow("ARGB32 premultiplied") << pre;
    QTest::newRow("RGB32") << rgb;
}

void tst_WID_IconUtils::disabledEveryLevel()
{
    // Wide lines are worked on several pixels at a time: every grey level
    // against every alpha, and mixed channels, at every base level (the
    // offset wraps it), compared with the formula pixel by pixel.
    QFETCH(QImage::Format, format);
    const bool premultiplied = format == pre;
    // Column x holds grey level x & 0xff in all three channels and row y holds alpha y, so columns
    // 256 to 262 repeat levels 0 to 6.
    QImage levels(256 + 7, 256, format); // a width that leaves a remainder
    for (int y = 0; y < levels.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(levels.scanLine(y));
        for (int x = 0; x < levels.width(); ++x) {
            const quint32 level = quint32(x) & 0xff;
            line[x] = (quint32(y) << 24) | (level << 16) | (level << 8) | level;
        }
    }
    // Random words with every channel and alpha drawn independently, from a fixed seed so a
    // failure reproduces.
    QImage mixed(61, 64, format);
    quint32 state = 12345;
    for (int y = 0; y < mixed.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(mixed.scanLine(y));
        for (int x = 0; x < mixed.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = state;
        }
    }
    for (int offset = 0; offset < 256; ++offset) {
        // Mirrors the wrap in the code: offset 41 gives 40 - 41 = -1, which becomes 255.
        const quint32 base = quint32(40 - offset) & 0xff; // dark, no theme flag
        for (const QImage& source : { levels, mixed }) {
            // QImage is implicitly shared; the in-place change detaches image, leaving source as
            // the untouched input for computing the expected values.
            QImage image = source;
            IconUtils::makeDisabledVersion_Deprecated(image, uchar(offset), false);
            for (int y = 0; y < image.height(); ++y) {
                const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
                const auto* out = reinterpret_cast<const quint32*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const quint32 p = in[x];
                    // The same weights of 11, 16 and 5 in 32nds as the table rows, applied to the
                    // stored channels even in premultiplied form.
                    const quint32 grey
                        = (11 * ((p >> 16) & 0xff) + 16 * ((p >> 8) & 0xff) + 5 * (p & 0xff)) >> 5;
                    quint32 v = (base * 88 + grey * 12) / 100;
                    // Premultiplied results are scaled by alpha, so v 50 at alpha 128 gives 25;
                    // the other formats keep v unchanged.
                    if (premultiplied)
                        v = v * (p >> 24) / 255;
                    // The top byte is carried over unchanged in all three formats, including
                    // RGB32, whose top byte is arbitrary in these images.
                    const quint32 expected = (p & 0xff000000u) | (v << 16) | (v << 8) | v;
                    if (out[x] != expected) {
                        // Stops at the first mismatch and prints hex values, since the two images
                        // hold 71232 pixels and there are 256 offsets, over 18 million comparisons
                        // in all.
                        QFAIL(qPrintable(QStringLiteral("offset %1, pixel %2 at (%3, %4): %5, expected %6")
                                             .arg(offset)
                                             .arg(p, 8, 16, QLatin1Char('0'))
                                             .arg(x)
                                             .arg(y)
                                             .arg(out[x], 8, 16, QLatin1Char('0'))
                                             .arg(expected, 8, 16, QLatin1Char('0'))));
                    }
                }
            }
        }
    }
}

void tst_WID_IconUtils::monochrome_data()
{
    // Worked values: white has grey 255, so dark white is (9 * 255 + 245) * 10 / 100 = 254, and
    // light black is 80 * 10 / 100 = 8.
    addColumns();
    // Plain: v = (9 grey + base) * 10 / 100, base 245 dark, 80 light.
    QTest::newRow("dark white") << false << false << 0 << argb << 0xffffffffu << 0xfffefefeu; // 254
    QTest::newRow("dark black") << false << false << 0 << argb << 0xff000000u << 0xff181818u; // 24
    QTest::newRow("light white") << true << false << 0 << argb << 0xffffffffu << 0xffedededu; // 237
    QTest::newRow("light black") << true << false << 0 << argb << 0xff000000u << 0xff080808u; // 8
    // Grey 87 gives (783 + 245) * 10 / 100 = 102; the "premultiplied red" row below, with the same
    // channels, expects 254 instead.
    QTest::newRow("dark red") << false << false << 0 << argb << 0xffff0000u << 0xff666666u; // grey 87 -> 102
    // The theme flag plays no part in the monochrome base.
    QTest::newRow("theme flag") << false << true << 0 << argb << 0xffffffffu << 0xfffefefeu;
    // Premultiplied: each channel weighted by its share of the channel sum.
    QTest::newRow("premultiplied red")
        << false << false << 0 << pre << 0xffff0000u << 0xfffefefeu; // grey 255
    QTest::newRow("premultiplied black") << false << false << 0 << pre << 0xff000000u << 0xff181818u; // sum 1
    // A fully clear premultiplied pixel stays all zero.
    QTest::newRow("premultiplied clear") << false << false << 0 << pre << 0x00000000u << 0x00000000u;
    QTest::newRow("premultiplied half white")
        << false << false << 0 << pre << 0x80808080u << 0x80454545u; // 138 * 128 / 255
}

// Only the light column matters here; the theme flag and offset columns are not fetched.
void tst_WID_IconUtils::monochrome()
{
    QFETCH(bool, light);
    QFETCH(QImage::Format, format);
    QFETCH(uint, pixel);
    QFETCH(uint, expected);

    WID_IconManager::instance()->setIconsExtension(light ? QStringLiteral("@light") : QString());
    QImage image = imageOf(format, pixel);
    // Takes no offset or theme flag, so its base comes only from the manager's light or dark mode.
    IconUtils::makeMonochromeVersion(image);
    QCOMPARE(image.format(), format);
    QCOMPARE(reinterpret_cast<const quint32*>(image.constScanLine(0))[0], expected);
    QCOMPARE(firstOtherPixel(image, expected), -1);
}

void tst_WID_IconUtils::otherFormats()
{
    // 32-bit formats with another channel order are read by their channels,
    // not by the bytes where ARGB32 keeps them.
    QImage rgba(2, 2, QImage::Format_RGBA8888);
    rgba.fill(QColor(255, 0, 0));
    QImage reference(2, 2, QImage::Format_ARGB32);
    reference.fill(QColor(255, 0, 0));
    IconUtils::makeDisabledVersion_Deprecated(rgba, 0, false);
    IconUtils::makeDisabledVersion_Deprecated(reference, 0, false);
    QCOMPARE(rgba.format(), QImage::Format_RGBA8888);
    // Compared through pixelColor, which decodes each format, so the raw words of the two layouts
    // need not match.
    QCOMPARE(rgba.pixelColor(1, 1), reference.pixelColor(1, 1));

    QImage premultiplied(2, 2, QImage::Format_RGBA8888_Premultiplied);
    // Blue at alpha 128 in premultiplied RGBA8888 goes through the premultiplied monochrome path
    // and must give what ARGB32 premultiplied gives.
    premultiplied.fill(QColor(0, 0, 255, 128));
    QImage premultipliedReference(2, 2, QImage::Format_ARGB32_Premultiplied);
    premultipliedReference.fill(QColor(0, 0, 255, 128));
    IconUtils::makeMonochromeVersion(premultiplied);
    IconUtils::makeMonochromeVersion(premultipliedReference);
    QCOMPARE(premultiplied.format(), QImage::Format_RGBA8888_Premultiplied);
    QCOMPARE(premultiplied.pixelColor(0, 0), premultipliedReference.pixelColor(0, 0));
}

void tst_WID_IconUtils::formatsLeftAlone()
{
    // A null image must come through both routines still null rather than failing.
    QImage null;
    IconUtils::makeDisabledVersion_Deprecated(null, 0, false);
    IconUtils::makeMonochromeVersion(null);
    QVERIFY(null.isNull());

    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({ qRgb(255, 0, 0) });
    indexed.fill(0);
    const QImage before = indexed;
    IconUtils::makeDisabledVersion_Deprecated(indexed, 0, false);
    IconUtils::makeMonochromeVersion(indexed);
    // QImage comparison covers format, size and pixels, so any change to the indexed image would
    // show up here.
    QCOMPARE(indexed, before);

    QImage rgb16(2, 2, QImage::Format_RGB16);
    rgb16.fill(Qt::white);
    IconUtils::makeDisabledVersion_Deprecated(rgb16, 0, false);
    // A disabled white would come out grey, so white coming back shows that RGB16 was left alone.
    QCOMPARE(rgb16.pixelColor(0, 0), QColor(Qt::white));
}

void tst_WID_IconUtils::doubledAsSmoothScaling_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("alpha"); // any, opaque or binary

    // Sizes of 1 in either direction have no neighbour pixel on that side, and 33x17 has odd
    // dimensions.
    const QList<QSize> sizes { { 1, 1 }, { 1, 6 }, { 6, 1 }, { 2, 2 }, { 3, 5 }, { 16, 16 }, { 33, 17 },
        { 256, 256 } };
    for (const QSize& size : sizes) {
        const QByteArray tag = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        for (const char* alpha : { "any", "opaque", "binary" }) {
            // Three kinds of alpha: random, all 255, and each pixel either 0 or 255.
            QTest::addRow("premultiplied %s, %s alpha", tag.constData(), alpha)
                << QImage::Format_ARGB32_Premultiplied << size << QString::fromLatin1(alpha);
        }
        // RGB32 has no alpha channel, so only opaque rows are added for it.
        QTest::addRow("rgb32 %s", tag.constData())
            << QImage::Format_RGB32 << size << QStringLiteral("opaque");
    }
}

void tst_WID_IconUtils::doubledAsSmoothScaling()
{
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    QFETCH(QString, alpha);

    // Random valid pixels (no channel above alpha when premultiplied), the
    // same for every run.
    QRandomGenerator random(uint(size.width() * 1000 + size.height()));
    // For example, 33x17 seeds the generator with 33017.
    QImage source(size, format);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(source.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // For "any" the alpha is drawn from 0..255; for "binary" the 255 is then replaced by 0
            // or 255.
            quint32 a = alpha == "any" ? random.bounded(256u) : 255u;
            if (alpha == "binary")
                a = random.bounded(2u) * 255u;
            // bounded(a + 1) gives 0..a, so no channel exceeds its alpha; at alpha 0 every channel
            // is 0.
            const auto channel = [&] { return random.bounded(a + 1); };
            line[x] = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
    }
    // Qt's smooth scaling to exactly twice the size is the reference, checked pixel for pixel with
    // no tolerance.
    const QImage expected = source.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage doubled = IconUtils::doubled(source);
    QCOMPARE(doubled.format(), expected.format());
    QCOMPARE(doubled.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (doubled.pixel(x, y) != expected.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, Qt's smooth scaling %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(doubled.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void tst_WID_IconUtils::doubledKeepsMetadata()
{
    QImage source(3, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(qRgba(10, 20, 30, 40));
    source.setDevicePixelRatio(1.5);
    source.setDotsPerMeterX(1234);
    source.setDotsPerMeterY(2345);
    source.setColorSpace(QColorSpace::SRgb);
    source.setText("Author", "tests");
    // The reference gets its metadata from QImage::scaled, so doubled must carry the same device
    // pixel ratio, resolution, colour space and text.
    const QImage expected = source.scaled(6, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage doubled = IconUtils::doubled(source);
    QCOMPARE(doubled.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(doubled.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(doubled.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(doubled.colorSpace(), expected.colorSpace());
    QCOMPARE(doubled.text("Author"), expected.text("Author"));

    // Only the pixmap formats: anything else is left to QImage::scaled().
    QVERIFY(IconUtils::doubled(QImage()).isNull());
    // Straight ARGB32 and RGBA8888 premultiplied give a null image, not a converted result.
    QVERIFY(IconUtils::doubled(source.convertToFormat(QImage::Format_ARGB32)).isNull());
    QVERIFY(IconUtils::doubled(source.convertToFormat(QImage::Format_RGBA8888_Premultiplied)).isNull());
}

QTEST_MAIN(tst_WID_IconUtils)
#include "tst_wid_iconutils.moc"
