// SPDX-License-Identifier: MIT
#include "icons/wid_iconutils.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils_p.h"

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
    for (int y = 0; y < height; ++y, in += sourceStride, out += targetStride) {
        const auto* from = reinterpret_cast<const quint32*>(in);
        auto* to = reinterpret_cast<quint32*>(out);
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = from[x];
            const quint32 v = greyOf.template operator()<Premultiplied>(pixel) & 0xff;
            to[x] = (pixel & 0xff000000u) | (v << 16) | (v << 8) | v;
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
