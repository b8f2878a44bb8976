// SPDX-License-Identifier: MIT
#include "icons/wid_loadpixmap.h"

#include "host/misc_translate.h"
#include "host/msg_scope.h"
#include "host/oswutil.h"
#include "host/tumaths.h"
#include "host/ut_screen.h"
#include "icons/wid_iconutils_p.h"
#include "icons/wid_loadpixmap_p.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

std::atomic<bool> missingIconMarking { false };

// Halves away from zero; values beyond int's range saturate and NaN gives 0,
// so that no size computation overflows.
int nearest(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return value >= 0.0 ? int(value + 0.5) : int(value - 0.5);
}

// Ratios that are not positive numbers would make the variant rule look for
// "@0x" files and the rescaling divide by zero; they mean "no scaling".
double usableRatio(double ratio)
{
    return ratio > 0.0 ? ratio : 1.0;
}

void report(const char* english, const QString& name)
{
    MSG_Scope scope(english, MISC_translateFromLatin1("WID_IconManager", english), MSG_Scope::Warning);
    scope.text().arg(name, 0);
}

// Whether an image of width x height 32-bit pixels may be made (an empty
// one may: it simply has no pixels); reports the refusal under the name.
bool allowedSize(double width, double height, const QString& name)
{
    if (width <= double(INT_MAX) && height <= double(INT_MAX)
        && width * height * 4.0 <= double(ImageLoading::maxImageBytes))
        return true;
    report("Image too large: %1.", name);
    return false;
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

bool hasTranslucentPixel(const QImage& image)
{
    const int width = image.width();
    const qsizetype stride = image.bytesPerLine();
    const uchar* line = image.constBits();
    for (int y = 0; y < image.height(); ++y, line += stride) {
        const auto* pixels = reinterpret_cast<const quint32*>(line);
        for (int x = 0; x < width; ++x) {
            if ((pixels[x] >> 24) != 0xff)
                return true;
        }
    }
    return false;
}

// Whether IconUtils::doubled() makes what the Qt this library runs with
// makes by smooth scaling, checked once on a small image of varied pixels:
// another version of Qt may round differently, and then its own scaling is
// used throughout.
bool doublingAsQtDoes()
{
    static const bool same = [] {
        QImage probe(7, 5, QImage::Format_ARGB32_Premultiplied);
        quint32 state = 1;
        for (int y = 0; y < probe.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(probe.scanLine(y));
            for (int x = 0; x < probe.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                const quint32 alpha = state >> 24;
                const auto channel
                    = [alpha, state](int shift) { return ((state >> shift) & 0xff) * alpha / 255; };
                line[x] = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            }
        }
        return IconUtils::doubled(probe)
            == probe.scaled(14, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }();
    return same;
}

// Rescales an image in pixmap format as QPixmap::scaled() does. Doubling,
// what a ratio of 2 asks of artwork made for 1, is the common case and has a
// faster path to the same pixels.
QImage scaledImage(const QImage& image, int width, int height)
{
    if (width == 2 * image.width() && height == 2 * image.height() && doublingAsQtDoes()) {
        QImage doubled = IconUtils::doubled(image);
        if (!doubled.isNull())
            return ImageLoading::toPixmapFormat(std::move(doubled));
    }
    return ImageLoading::toPixmapFormat(
        image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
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

void freeBuffer(void* buffer)
{
    std::free(buffer);
}

// Renders into a buffer of our own and hands it to the result only after the
// painter and the image it painted on are gone: an image painted on keeps
// the raster paint engine's state alive for as long as it lives, several
// times its pixel bytes.
QImage renderDetached(QSvgRenderer& renderer, int width, int height)
{
    const qsizetype stride = qsizetype(width) * 4;
    void* buffer = std::malloc(size_t(stride) * size_t(height));
    if (!buffer)
        return QImage();
    auto* bits = static_cast<uchar*>(buffer);
    {
        QImage canvas(bits, width, height, stride, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    QImage image(bits, width, height, stride, QImage::Format_ARGB32_Premultiplied, freeBuffer, buffer);
    if (image.isNull())
        std::free(buffer);
    return image;
}

} // namespace

QImage ImageLoading::toPixmapFormat(QImage image)
{
    if (image.isNull())
        return image;
    QImage::Format target = QImage::Format_RGB32;
    const QImage::Format format = image.format();
    if (image.depth() == 1 || format == QImage::Format_Indexed8 || format == QImage::Format_Alpha8) {
        // Indexed images are judged by their colour table, as Qt does.
        if (image.hasAlphaChannel())
            target = QImage::Format_ARGB32_Premultiplied;
    } else if (image.hasAlphaChannel()) {
        if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (hasTranslucentPixel(image)) {
            target = QImage::Format_ARGB32_Premultiplied;
        } else {
            // Every pixel opaque: premultiplied or not, the bits are RGB32's.
            image.reinterpretAsFormat(QImage::Format_RGB32);
            return image;
        }
    }
    if (image.format() != target)
        image.convertTo(target);
    return image;
}

ImageLoading::ImageSource::ImageSource(const QString& name)
    : m_name(name)
    , m_svg(isSvgFile(name))
{ }

ImageLoading::ImageSource::~ImageSource() = default;

QImage ImageLoading::ImageSource::decode(const QString& file)
{
    if (file != m_decodedFile || m_decodedFile.isNull()) {
        QImageReader reader(file);
        m_decoded = toPixmapFormat(reader.read());
        m_decodedFile = file;
    }
    return m_decoded;
}

QImage ImageLoading::ImageSource::renderSvg(double ratio, QSize size, bool* refused)
{
    if (refused)
        *refused = false;
    if (!m_rendererOpened) {
        m_rendererOpened = true;
        if (QFileInfo::exists(m_name))
            m_renderer = std::make_unique<QSvgRenderer>(m_name);
    }
    if (!m_renderer || !m_renderer->isValid())
        return QImage();
    const QSize logical = size.isValid() ? size : m_renderer->defaultSize();
    if (logical.isNull())
        return QImage();
    const double r = usableRatio(ratio);
    const double width = std::floor(double(logical.width()) * r + 0.5);
    const double height = std::floor(double(logical.height()) * r + 0.5);
    // A size with one zero side gives no pixels to paint on.
    if (width < 1.0 || height < 1.0)
        return QImage();
    if (!allowedSize(width, height, m_name)) {
        if (refused)
            *refused = true;
        return QImage();
    }
    QImage image = renderDetached(*m_renderer, int(width), int(height));
    if (image.isNull()) {
        report("Not enough memory for image: %1.", m_name);
        if (refused)
            *refused = true;
        return QImage();
    }
    image.setDevicePixelRatio(r);
    return image;
}

QImage ImageLoading::ImageSource::raster(double ratio)
{
    if (!(ratio > 1.0))
        return decode(m_name);

    // WID_LoadPixmapFromRasterFile, then WID_ScalePixmap_DPIInvariant with
    // tolerance 0, on images.
    const auto [file, n] = WID_FileNameForPixelRatio(resourcePath(m_name), ratio, '@');
    QImage loaded;
    int variantRatio = 1;
    if (QFileInfo::exists(file)) {
        loaded = decode(file);
        variantRatio = n;
    }
    const double factor = ratio / variantRatio;
    QImage candidate = loaded;
    if (TUMaths::abs(factor - 1.0) > 0.0001 && !loaded.size().isNull()) {
        const double width = std::floor(loaded.width() * factor + 0.5);
        const double height = std::floor(loaded.height() * factor + 0.5);
        if (!allowedSize(width, height, m_name))
            return QImage();
        candidate = scaledImage(loaded, int(width), int(height));
    }
    candidate.setDevicePixelRatio(ratio);
    if (!missingIconMarking.load(std::memory_order_relaxed))
        return candidate;

    // Ask about the file the loader actually looked at: a relative name was
    // resolved below the resources folder, not the working directory.
    const QString looked = resourcePath(m_name);
    const int plainRatio = WID_FileNameForPixelRatio(looked, 1.0, '@').second;
    const int doubleRatio = WID_FileNameForPixelRatio(looked, 2.0, '@').second;
    if (plainRatio != doubleRatio)
        return candidate;

    QImage marked = toPixmapFormat(markAsMissingVariant(candidate));
    std::cout << m_name.toStdString() << " missing svg\n";
    return marked;
}

QImage ImageLoading::ImageSource::image(double ratio, QSize size)
{
    if (m_svg)
        return renderSvg(ratio, size);
    return raster(ratio);
}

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
        const double width = std::floor(size.width() * factor + 0.5);
        const double height = std::floor(size.height() * factor + 0.5);
        // A pixmap has no name to report: its size says which one it was.
        const QString description = QStringLiteral("%1 x %2 pixels scaled to %3 x %4")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(width, 0, 'f', 0)
                                        .arg(height, 0, 'f', 0);
        if (!allowedSize(width, height, description))
            return QPixmap();
        return loaded.pixmap.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    return WID_LoadPixmapFromFile(name, ratio, size);
}

QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio, QSize size)
{
    ImageLoading::ImageSource source(name);
    // The image is in the pixmap's format already; SVG renderings stay
    // premultiplied even where every pixel is opaque, as a pixmap filled with
    // transparent and painted on does.
    return QPixmap::fromImage(source.image(ratio, size), Qt::NoOpaqueDetection);
}

QPixmap WID_LoadPixmapFromFile(const QString& name, double ratio)
{
    return WID_LoadPixmapFromFile(name, ratio, QSize());
}

QImage WID_LoadImageFromFile(const QString& name, double ratio, QSize size)
{
    ImageLoading::ImageSource source(name);
    if (!source.isSvg())
        return source.image(ratio, size);

    bool refused = false;
    const QImage rendered = source.renderSvg(ratio, size, &refused);
    if (!rendered.isNull() || refused)
        return rendered;
    QImageReader reader(name);
    QImage image = reader.read();
    const double r = usableRatio(ratio);
    if (!image.isNull() && r != 1.0) {
        const double width = std::floor(image.width() * r + 0.5);
        const double height = std::floor(image.height() * r + 0.5);
        if (!allowedSize(width, height, name))
            return QImage();
        image = image.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    missingIconMarking.store(on, std::memory_order_relaxed);
}
