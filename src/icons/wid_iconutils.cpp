// SPDX-License-Identifier: MIT
#include "icons/wid_iconutils.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils_p.h"

#include <QColorSpace>

#include <type_traits>
#include <vector>

#if defined(__GNUC__)
#define VW_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define VW_ALWAYS_INLINE inline
#endif
// Copies of a routine for wider vector units are chosen when the library is
// loaded, by a resolver of the GNU C library (an indirect function). It runs
// before ThreadSanitizer's run-time is ready for it: no copies in such builds.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VW_NO_PIXEL_CLONES
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define VW_NO_PIXEL_CLONES
#endif
#if defined(__x86_64__) && defined(__GLIBC__) && defined(__has_attribute) && !defined(VW_NO_PIXEL_CLONES)
#if __has_attribute(target_clones)
#define VW_PIXEL_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef VW_PIXEL_CLONES
#define VW_PIXEL_CLONES
#endif

namespace {

// Reading pixels as alpha, red, green, blue from the high to the low byte is
// right only for these formats; the others are processed through one of them.
QImage::Format workingFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return format;
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
        return QImage::Format_ARGB32_Premultiplied;
    case QImage::Format_RGBX8888:
    case QImage::Format_BGR30:
    case QImage::Format_RGB30:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_ARGB32;
    }
}

// The disabled grey level of a pixel is (base·88 + grey·12) / 100 with
// grey = (11·R + 16·G + 5·B) >> 5, times A / 255 for premultiplied pixels.
// A run of pixels is worked out so that the compiler takes many pixels at a
// time: every intermediate value fits 16 bits (11·R + 16·G + 5·B <= 8160,
// base·88 + grey·12 <= 25500, v·A <= 65025) and the divisions are
// multiplications by reciprocals that are exact over those ranges (checked
// for every value): t / 100 == (t · 41944) >> 22 for t <= 25500, and
// w / 255 == (w · 32897) >> 23 for w <= 65025.
struct DisabledGrey
{
    int base;
};

template <bool Premultiplied>
VW_ALWAYS_INLINE void disabledPixels(const quint32* from, quint32* to, qsizetype count, int base)
{
    const quint32 base88 = quint32(base) * 88;
    for (qsizetype x = 0; x < count; ++x) {
        const quint32 pixel = from[x];
        const auto weighted
            = quint16(11 * ((pixel >> 16) & 0xff) + 16 * ((pixel >> 8) & 0xff) + 5 * (pixel & 0xff));
        const auto t = quint16(base88 + quint32(weighted >> 5) * 12);
        auto v = quint16((quint32(t) * 41944u) >> 22);
        if (Premultiplied)
            v = quint16((quint32(quint16(v * (pixel >> 24))) * 32897u) >> 23);
        to[x] = (pixel & 0xff000000u) | (quint32(v) << 16) | (quint32(v) << 8) | v;
    }
}

// Where the processor may have wider vector units than the build assumes,
// a copy for them is chosen when the library is loaded.
VW_PIXEL_CLONES void disabledPremultiplied(const quint32* from, quint32* to, qsizetype count, int base)
{
    disabledPixels<true>(from, to, count, base);
}

VW_PIXEL_CLONES void disabledStraight(const quint32* from, quint32* to, qsizetype count, int base)
{
    disabledPixels<false>(from, to, count, base);
}

// Doubling an image, as Qt's smooth scaling does it for a factor of two:
// every new pixel lies a quarter of a source pixel from its nearer source
// pixel, so it is (3 * nearer + farther) / 4 in each channel, rounded down;
// first down, then across. The first and last new row and column lie
// outside the source pixels' centres and copy them.

// One blended row: (3 * nearer + farther) / 4 for every byte.
VW_PIXEL_CLONES void blendRows(const uchar* nearer, const uchar* farther, uchar* to, qsizetype bytes)
{
    for (qsizetype i = 0; i < bytes; ++i)
        to[i] = uchar((3 * nearer[i] + farther[i]) >> 2);
}

// (3 * a + b) / 4 in each of a pixel's four 8-bit channels, two channels at
// a time in 16-bit lanes (at most 4 * 255 each, so no lane overflows).
VW_ALWAYS_INLINE quint32 quarterTowards(quint32 a, quint32 b)
{
    const quint32 low = ((3 * (a & 0x00ff00ffu) + (b & 0x00ff00ffu)) >> 2) & 0x00ff00ffu;
    const quint32 high = ((3 * ((a >> 8) & 0x00ff00ffu) + ((b >> 8) & 0x00ff00ffu)) << 6) & 0xff00ff00u;
    return high | low;
}

// One row twice as wide: between source pixels x - 1 and x lie new pixels
// 2x - 1 and 2x.
VW_PIXEL_CLONES void doubleRow(const quint32* from, quint32* to, int width)
{
    to[0] = from[0];
    for (int x = 1; x < width; ++x) {
        to[2 * x - 1] = quarterTowards(from[x - 1], from[x]);
        to[2 * x] = quarterTowards(from[x], from[x - 1]);
    }
    to[2 * width - 1] = from[width - 1];
}

struct MonochromeGrey
{
    int base;
    template <bool Premultiplied> quint32 operator()(quint32 pixel) const
    {
        const int r = int((pixel >> 16) & 0xff);
        const int g = int((pixel >> 8) & 0xff);
        const int b = int(pixel & 0xff);
        if (!Premultiplied) {
            const int grey = (11 * r + 16 * g + 5 * b) >> 5;
            return quint32((9 * grey + base) * 10 / 100);
        }
        // Premultiplied channels: each one weighted by its share of the sum.
        const int sum = r + g + b == 0 ? 1 : r + g + b;
        const float s = float(sum);
        const int tr = int(float(r * 32) / s * float(r));
        const int tg = int(float(g * 32) / s * float(g));
        const int tb = int(float(b * 32) / s * float(b));
        const int grey = (tr + tg + tb) >> 5;
        return quint32(((9 * grey + base) * 10 / 100) * int(pixel >> 24) / 255);
    }
};

// One pass over the scan lines of a 32-bit image in an ARGB layout, reading
// from source and writing to target (which may be the same image). Alpha is
// kept; red, green and blue become the grey value's low 8 bits.
template <bool Premultiplied, typename GreyOf>
void recolourLines(const QImage& source, QImage& target, const GreyOf& greyOf)
{
    const int width = source.width();
    const int height = source.height();
    const qsizetype sourceStride = source.bytesPerLine();
    const qsizetype targetStride = target.bytesPerLine();
    const uchar* in = source.constBits();
    uchar* out = target.bits();
    if constexpr (std::is_same_v<GreyOf, DisabledGrey>) {
        // Lines without padding (as Qt makes 32-bit images) are one run.
        const bool contiguous = sourceStride == qsizetype(width) * 4 && targetStride == sourceStride;
        const qsizetype run = contiguous ? qsizetype(width) * height : width;
        for (int y = 0; y < (contiguous ? 1 : height); ++y, in += sourceStride, out += targetStride) {
            const auto* from = reinterpret_cast<const quint32*>(in);
            auto* to = reinterpret_cast<quint32*>(out);
            if (Premultiplied)
                disabledPremultiplied(from, to, run, greyOf.base);
            else
                disabledStraight(from, to, run, greyOf.base);
        }
    } else {
        const auto recoloured = [&greyOf](quint32 pixel) {
            const quint32 v = greyOf.template operator()<Premultiplied>(pixel) & 0xff;
            return (pixel & 0xff000000u) | (v << 16) | (v << 8) | v;
        };
        // Icons are mostly runs of one value (transparent surroundings, flat
        // areas): a pixel equal to the one before takes its result.
        quint32 last = 0;
        quint32 lastResult = recoloured(0);
        for (int y = 0; y < height; ++y, in += sourceStride, out += targetStride) {
            const auto* from = reinterpret_cast<const quint32*>(in);
            auto* to = reinterpret_cast<quint32*>(out);
            for (int x = 0; x < width; ++x) {
                const quint32 pixel = from[x];
                if (pixel != last) {
                    last = pixel;
                    lastResult = recoloured(pixel);
                }
                to[x] = lastResult;
            }
        }
    }
}

template <typename GreyOf> void recolour(QImage& image, const GreyOf& greyOf)
{
    if (image.isNull() || image.depth() != 32)
        return;
    const QImage::Format original = image.format();
    const QImage::Format working = workingFormat(original);
    if (working != original)
        image.convertTo(working);
    // bits() detaches a shared image before the source is read.
    image.bits();
    if (working == QImage::Format_ARGB32_Premultiplied)
        recolourLines<true>(image, image, greyOf);
    else
        recolourLines<false>(image, image, greyOf);
    if (working != original)
        image.convertTo(original);
}

} // namespace

int IconUtils::disabledBase(bool light, unsigned char offset, bool themeFlag)
{
    const int base = light ? 220 : themeFlag ? 80 : 40;
    return (base - offset) & 0xff;
}

int IconUtils::monochromeBase(bool light)
{
    return light ? 80 : 245;
}

void IconUtils::makeDisabled(QImage& image, int base)
{
    recolour(image, DisabledGrey { base });
}

void IconUtils::makeMonochrome(QImage& image, int base)
{
    recolour(image, MonochromeGrey { base });
}

QImage IconUtils::disabledCopy(const QImage& source, int base)
{
    if (source.isNull() || source.depth() != 32)
        return source;
    const QImage::Format format = source.format();
    if (workingFormat(format) != format) {
        QImage copy = source;
        makeDisabled(copy, base);
        return copy;
    }
    QImage target(source.size(), format);
    if (target.isNull())
        return QImage();
    target.setDevicePixelRatio(source.devicePixelRatio());
    if (format == QImage::Format_ARGB32_Premultiplied)
        recolourLines<true>(source, target, DisabledGrey { base });
    else
        recolourLines<false>(source, target, DisabledGrey { base });
    return target;
}

QImage IconUtils::doubled(const QImage& source)
{
    const QImage::Format format = source.format();
    if (source.isNull() || (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32))
        return QImage();
    const int width = source.width();
    const int height = source.height();
    QImage target(2 * width, 2 * height, format);
    if (target.isNull())
        return QImage();
    // What QImage::scaled() carries over.
    target.setDotsPerMeterX(source.dotsPerMeterX());
    target.setDotsPerMeterY(source.dotsPerMeterY());
    target.setDevicePixelRatio(source.devicePixelRatio());
    target.setColorSpace(source.colorSpace());
    const QStringList keys = source.textKeys();
    for (const QString& key : keys)
        target.setText(key, source.text(key));

    const auto row = [&source](int y) { return reinterpret_cast<const quint32*>(source.constScanLine(y)); };
    const auto targetRow = [&target](int y) { return reinterpret_cast<quint32*>(target.scanLine(y)); };
    std::vector<quint32> blended(size_t(width), 0);
    doubleRow(row(0), targetRow(0), width);
    for (int y = 1; y < height; ++y) {
        // New rows 2y - 1 and 2y lie between source rows y - 1 and y.
        const auto* upper = reinterpret_cast<const uchar*>(row(y - 1));
        const auto* lower = reinterpret_cast<const uchar*>(row(y));
        auto* blend = reinterpret_cast<uchar*>(blended.data());
        blendRows(upper, lower, blend, qsizetype(width) * 4);
        doubleRow(blended.data(), targetRow(2 * y - 1), width);
        blendRows(lower, upper, blend, qsizetype(width) * 4);
        doubleRow(blended.data(), targetRow(2 * y), width);
    }
    doubleRow(row(height - 1), targetRow(2 * height - 1), width);
    return target;
}

void IconUtils::makeDisabledVersion_Deprecated(QImage& image, unsigned char offset, bool themeFlag)
{
    if (image.isNull() || image.depth() != 32)
        return;
    makeDisabled(image, disabledBase(WID_IconManager::instance()->isLightMode(), offset, themeFlag));
}

void IconUtils::makeMonochromeVersion(QImage& image)
{
    if (image.isNull() || image.depth() != 32)
        return;
    makeMonochrome(image, monochromeBase(WID_IconManager::instance()->isLightMode()));
}
