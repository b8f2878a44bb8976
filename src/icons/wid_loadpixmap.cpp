#include "icons/wid_loadpixmap.h"

#include "host/oswutil.h"
#include "host/tumaths.h"
#include "host/ut_screen.h"

#include <QFileInfo>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <algorithm>
#include <iostream>

namespace {

bool missingIconMarking = false;

// Halves away from zero.
int nearest(double value)
{
    return value >= 0.0 ? int(value + 0.5) : int(value - 0.5);
}

// Ratios that are not positive numbers would make the variant rule look for
// "@0x" files and the rescaling divide by zero; they mean "no scaling".
double usableRatio(double ratio)
{
    return ratio > 0.0 ? ratio : 1.0;
}

QString variantName(const QString& name, int n, char separator)
{
    const QString suffix = QFileInfo(name).completeSuffix();
    qsizetype extensionLength = 0;
    if (!suffix.isEmpty())
        extensionLength = suffix.size() + 1;
    else if (name.endsWith(QLatin1Char('.')))
        extensionLength = 1;
    QString variant = name.left(name.size() - extensionLength);
    variant += QLatin1Char(separator);
    variant += QString::number(n);
    variant += QLatin1Char('x');
    variant += QStringView(name).right(extensionLength);
    return variant;
}

// Relative raster names are taken below the application's "resources" folder.
QString resourcePath(const QString& name)
{
    return QFileInfo(name).isRelative() ? oswUtil::USADir(false) + QLatin1String("/resources/") + name : name;
}

template <typename Image> QSize logicalSize(const Image& image)
{
    const double ratio = image.devicePixelRatio();
    return QSize(nearest(image.width() / ratio), nearest(image.height() / ratio));
}

bool isSvgFile(const QString& name)
{
    return QFileInfo(name).completeSuffix().toLower() == QLatin1String("svg");
}

QPixmap renderSvg(const QString& name, double ratio, QSize size)
{
    if (!QFileInfo::exists(name))
        return QPixmap();
    QSvgRenderer renderer(name);
    if (!renderer.isValid())
        return QPixmap();
    const QSize logical = size.isValid() ? size : renderer.defaultSize();
    if (logical.isNull())
        return QPixmap();
    const double r = usableRatio(ratio);
    QPixmap pixmap(nearest(logical.width() * r), nearest(logical.height() * r));
    // A size with one zero side gives no pixels to paint on.
    if (pixmap.isNull())
        return QPixmap();
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(pixmap.rect()));
    painter.end();
    pixmap.setDevicePixelRatio(r);
    return pixmap;
}

// Opaque shades of red by luminance, so that artwork still lacking a
// high-resolution variant stands out on screen.
QImage markAsMissingVariant(const QImage& source)
{
    QImage image = source;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        image.convertTo(QImage::Format_ARGB32);
        break;
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 pixel = line[x];
            const quint32 r = (pixel >> 16) & 0xff;
            const quint32 g = (pixel >> 8) & 0xff;
            const quint32 b = pixel & 0xff;
            const quint32 red = (22528 * r + 32768 * g + 10240 * b) >> 16;
            line[x] = 0xff000000u | (red << 16);
        }
    }
    return image;
}

QPixmap loadRaster(const QString& name, double ratio)
{
    if (!(ratio > 1.0))
        return QPixmap(name);

    WID_MultiDPIPixmap loaded = WID_LoadPixmapFromRasterFile(name, ratio);
    loaded.pixmap.setDevicePixelRatio(ratio);
    QPixmap candidate = WID_ScalePixmap_DPIInvariant(loaded, ratio, 0.0);
    candidate.setDevicePixelRatio(ratio);
    if (!missingIconMarking)
        return candidate;

    // Ask about the file the loader actually looked at: a relative name was
    // resolved below the resources folder, not the working directory.
    const QString looked = resourcePath(name);
    const int plainRatio = WID_FileNameForPixelRatio(looked, 1.0, '@').second;
    const int doubleRatio = WID_FileNameForPixelRatio(looked, 2.0, '@').second;
    if (plainRatio != doubleRatio)
        return candidate;

    const QImage marked = markAsMissingVariant(candidate.toImage());
    std::cout << name.toStdString() << " missing svg\n";
    return QPixmap::fromImage(marked);
}

} // namespace

std::pair<QString, int> WID_FileNameForPixelRatio(const QString& name, double ratio, char separator)
{
    for (double d = std::min(usableRatio(ratio), 20.0);; d -= 1.0) {
        const int n = TUMaths::iceiling(d);
        if (n <= 1)
            break;
        QString variant = variantName(name, n, separator);
        if (QFileInfo::exists(variant))
            return { variant, n };
    }
    return { name, 1 };
}

WID_MultiDPIPixmap WID_LoadPixmapFromRasterFile(const QString& name, double ratio)
{
    const QString path = resourcePath(name);
    const auto [file, n] = WID_FileNameForPixelRatio(path, ratio, '@');
    WID_MultiDPIPixmap result;
    if (QFileInfo::exists(file)) {
        result.pixmap = QPixmap(file, nullptr, Qt::AutoColor);
        result.pixelRatio = n;
    }
    return result;
}

QPixmap WID_ScalePixmap_DPIInvariant(const WID_MultiDPIPixmap& loaded, double ratio, double tolerance)
{
    const int variantRatio = loaded.pixelRatio > 0 ? loaded.pixelRatio : 1;
    const double factor = usableRatio(ratio) / variantRatio;
    const QSize size = loaded.pixmap.size();
    if (TUMaths::abs(factor - 1.0) > tolerance + 0.0001 && !size.isNull()) {
        return loaded.pixmap.scaled(nearest(size.width() * factor), nearest(size.height() * factor),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return loaded.pixmap;
}

QPixmap WID_LoadPixmap_DPIInvariant(const QString& name, double ratio, double tolerance)
{
    if (ratio == 0.0)
        ratio = UT_Screen::devicePixelRatioEx();
    ratio = usableRatio(ratio);
    WID_MultiDPIPixmap loaded = WID_LoadPixmapFromRasterFile(name, ratio);
    loaded.pixmap.setDevicePixelRatio(ratio);
    QPixmap result = WID_ScalePixmap_DPIInvariant(loaded, ratio, tolerance);
    result.setDevicePixelRatio(ratio);
    return result;
}

QPixmap WID_LoadPixmapFromVectorFile(const QString& name, double ratio, QSize size)
{
    if (!isSvgFile(name))
        return QPixmap();
    return renderSvg(name, ratio, size);
}

QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio, QSize size)
{
    if (isSvgFile(name))
        return renderSvg(name, ratio, size);
    return loadRaster(name, ratio);
}

QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio)
{
    return WID_LoadPixmapFromFile(name, ratio, QSize());
}

QImage WID_LoadImageFromFile(const QString& name, double ratio, QSize size)
{
    if (!isSvgFile(name))
        return loadRaster(name, ratio).toImage();

    const QPixmap rendered = renderSvg(name, ratio, size);
    if (!rendered.isNull())
        return rendered.toImage();
    QImage image(name);
    const double r = usableRatio(ratio);
    if (!image.isNull() && r != 1.0) {
        image = image.scaled(nearest(image.width() * r), nearest(image.height() * r), Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
    }
    return image;
}

QImage WID_LoadImageFromFile(const QString& name, double ratio)
{
    return WID_LoadImageFromFile(name, ratio, QSize());
}

QSize WID_LogicalSize(const QImage& image)
{
    return logicalSize(image);
}

QSize WID_LogicalSize(const QPixmap& pixmap)
{
    return logicalSize(pixmap);
}

void WID_SetMissingIcon(bool& on)
{
    missingIconMarking = on;
}
