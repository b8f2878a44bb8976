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

// Runs a per-pixel grey routine over a 32-bit image in place. The routine
// gets the pixel and whether the image is premultiplied and returns the grey
// value; alpha is kept.
template <typename GreyOf> void recolour(QImage& image, GreyOf greyOf)
{
    if (image.isNull() || image.depth() != 32)
        return;
    const QImage::Format original = image.format();
    const QImage::Format working = workingFormat(original);
    if (working != original)
        image.convertTo(working);
    const bool premultiplied = working == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 pixel = line[x];
            const quint32 v = quint32(greyOf(pixel, premultiplied)) & 0xff;
            line[x] = (pixel & 0xff000000u) | (v << 16) | (v << 8) | v;
        }
    }
    if (working != original)
        image.convertTo(original);
}

} // namespace

void IconUtils::makeDisabledVersion_Deprecated(QImage& image, unsigned char offset, bool themeFlag)
{
    if (image.isNull() || image.depth() != 32)
        return;
    int base = 220;
    if (!WID_IconManager::instance()->isLightMode())
        base = themeFlag ? 80 : 40;
    base = (base - offset) & 0xff;
    recolour(image, [base](quint32 pixel, bool premultiplied) {
        const int a = int(pixel >> 24);
        const int r = int((pixel >> 16) & 0xff);
        const int g = int((pixel >> 8) & 0xff);
        const int b = int(pixel & 0xff);
        const int grey = (11 * r + 16 * g + 5 * b) >> 5;
        int v = (base * 88 + grey * 12) / 100;
        if (premultiplied)
            v = v * a / 255;
        return v;
    });
}

void IconUtils::makeMonochromeVersion(QImage& image)
{
    if (image.isNull() || image.depth() != 32)
        return;
    const int base = WID_IconManager::instance()->isLightMode() ? 80 : 245;
    recolour(image, [base](quint32 pixel, bool premultiplied) {
        const int a = int(pixel >> 24);
        const int r = int((pixel >> 16) & 0xff);
        const int g = int((pixel >> 8) & 0xff);
        const int b = int(pixel & 0xff);
        if (!premultiplied) {
            const int grey = (11 * r + 16 * g + 5 * b) >> 5;
            return (9 * grey + base) * 10 / 100;
        }
        // Premultiplied channels: each one weighted by its share of the sum.
        const int sum = r + g + b == 0 ? 1 : r + g + b;
        const float s = float(sum);
        const int tr = int(float(r * 32) / s * float(r));
        const int tg = int(float(g * 32) / s * float(g));
        const int tb = int(float(b * 32) / s * float(b));
        const int grey = (tr + tg + tb) >> 5;
        return ((9 * grey + base) * 10 / 100) * a / 255;
    });
}
