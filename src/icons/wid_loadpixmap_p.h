// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets; not installed.

#include "vorlanewidgets_export.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

namespace ImageLoading {

// The most bytes an image made by the loaders may take (32-bit pixels), the
// order of Qt's own image readers' allocation limit. Larger renderings and
// rescalings are refused with the message "Image too large: %1.".
constexpr qint64 maxImageBytes = qint64(128) * 1024 * 1024;

// An image converted as QPixmap::fromImage() converts it on raster
// platforms: RGB32 when opaque (by its format or, for formats with alpha, by
// every pixel), ARGB32_Premultiplied otherwise. Works without QPixmap, so on
// any thread and without a QGuiApplication.
VORLANEWIDGETS_AUTOTEST_EXPORT QImage toPixmapFormat(QImage image);

// One image file turned into images at one or several ratios, opened and
// decoded once: an SVG is parsed once and rendered per ratio, a raster file
// read for one ratio is reused for the next one that needs the same file.
// image(ratio, size) is what WID_LoadPixmapFromFile(name, ratio, size)
// holds, as an image; it touches no QPixmap, so it may run on any thread.
// Renderings hold no paint engine state.
class ImageSource
{
public:
    explicit ImageSource(const QString& name);
    ~ImageSource();

    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    bool isSvg() const { return m_svg; }
    QImage image(double ratio, QSize size);
    // The SVG rendering alone; refused is set when it was not made because
    // it would be too large (then nothing else should be tried).
    QImage renderSvg(double ratio, QSize size, bool* refused = nullptr);

private:
    QImage decode(const QString& file);
    QImage raster(double ratio);

    QString m_name;
    bool m_svg = false;
    bool m_rendererOpened = false;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QString m_decodedFile;
    QImage m_decoded;
};

} // namespace ImageLoading
