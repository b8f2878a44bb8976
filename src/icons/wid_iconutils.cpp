// SPDX-License-Identifier: MIT
#include "icons/wid_iconutils.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils_p.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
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

struct DisabledGrey
{
    int base;
    template <bool Premultiplied> quint32 operator()(quint32 pixel) const
    {
        const quint32 r = (pixel >> 16) & 0xff;
        const quint32 g = (pixel >> 8) & 0xff;
        const quint32 b = pixel & 0xff;
        const quint32 grey = (11 * r + 16 * g + 5 * b) >> 5;
        quint32 v = (quint32(base) * 88 + grey * 12) / 100;
        if (Premultiplied)
            v = v * (pixel >> 24) / 255;
        return v;
    }
};

// One scan line of the disabled routine. With SSE2 (every x86-64 processor),
// eight pixels at a time in 16-bit lanes, which every intermediate value fits:
// 11·R + 16·G + 5·B <= 8160, base·88 + grey·12 <= 25500 and v·A <= 65025.
// The divisions are multiplications by reciprocals that are exact over those
// ranges (checked for every value): t / 100 == (t · 41944) >> 22 for
// t <= 25500, and w / 255 == (w · 32897) >> 23 for w <= 65025.
template <bool Premultiplied>
void disabledLine(const quint32* from, quint32* to, int width, const DisabledGrey& grey)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i byteMask = _mm_set1_epi32(0xff);
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i base88 = _mm_set1_epi16(short(grey.base * 88));
    const __m128i eleven = _mm_set1_epi16(11);
    const __m128i five = _mm_set1_epi16(5);
    const __m128i twelve = _mm_set1_epi16(12);
    const __m128i by100 = _mm_set1_epi16(short(41944));
    const __m128i by255 = _mm_set1_epi16(short(32897));
    const __m128i zero = _mm_setzero_si128();
    const auto channel = [&byteMask](__m128i low, __m128i high, int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), byteMask),
            _mm_and_si128(_mm_srli_epi32(high, shift), byteMask));
    };
    const auto spread = [](__m128i v) {
        return _mm_or_si128(_mm_or_si128(v, _mm_slli_epi32(v, 8)), _mm_slli_epi32(v, 16));
    };
    for (; x + 8 <= width; x += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 4));
        // Transparent surroundings: a premultiplied pixel of 0 stays 0.
        if (Premultiplied && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(low, high), zero)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), zero);
            continue;
        }
        const __m128i weighted = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(channel(low, high, 16), eleven),
                                                   _mm_slli_epi16(channel(low, high, 8), 4)),
            _mm_mullo_epi16(channel(low, high, 0), five));
        const __m128i t = _mm_add_epi16(base88, _mm_mullo_epi16(_mm_srli_epi16(weighted, 5), twelve));
        __m128i v = _mm_srli_epi16(_mm_mulhi_epu16(t, by100), 6);
        if (Premultiplied) {
            const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(low, 24), _mm_srli_epi32(high, 24));
            v = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(v, alpha), by255), 7);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
            _mm_or_si128(_mm_and_si128(low, alphaMask), spread(_mm_unpacklo_epi16(v, zero))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4),
            _mm_or_si128(_mm_and_si128(high, alphaMask), spread(_mm_unpackhi_epi16(v, zero))));
    }
#endif
    for (; x < width; ++x) {
        const quint32 pixel = from[x];
        const quint32 v = grey.template operator()<Premultiplied>(pixel) & 0xff;
        to[x] = (pixel & 0xff000000u) | (v << 16) | (v << 8) | v;
    }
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
        if constexpr (std::is_same_v<GreyOf, DisabledGrey>) {
            disabledLine<Premultiplied>(from, to, width, greyOf);
            continue;
        }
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
