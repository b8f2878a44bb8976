// SPDX-License-Identifier: MIT
#include "icons/wid_themedicon.h"

#include "host/who_features.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils.h"
#include "icons/wid_loadpixmap.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

// Where the icon manager would read the artwork of a name in its current
// appearance.
QString resolveFile(const QString& name)
{
    // Tries the candidate names in the order allIconNames() gives them and returns the first file,
    // named with the flag false, that exists on disk. The name is worked out again on every
    // request, so the result follows the manager's current appearance.
    WID_IconManager* manager = WID_IconManager::instance();
    const QList<QString> candidates = manager->allIconNames(name);
    for (const QString& candidate : candidates) {
        const QString file = manager->iconFileName(candidate, false);
        if (!file.isEmpty() && QFileInfo::exists(file))
            return file;
    }
    // When no candidate file exists, the result is the manager's name for the last candidate with
    // the flag true, and that file is not checked. An empty candidate list gives an empty string,
    // which scaledPixmap() treats as no icon.
    return candidates.isEmpty() ? QString() : manager->iconFileName(candidates.constLast(), true);
}

// The artwork at deviceSize pixels, tagged with the ratio it was drawn for.
QImage render(const QString& file, const QSize& deviceSize, qreal ratio)
{
    QImage image;
    // Files are told apart by a ".svg" suffix in any case. SVGs are drawn straight at deviceSize,
    // and everything else goes through the raster loader and is resized.
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(file);
        // A file QSvgRenderer cannot parse gives a null image, which the caller turns into a null
        // pixmap.
        if (!renderer.isValid())
            return QImage();
        // The image is cleared to transparent before painting, because a new QImage holds
        // uninitialised pixels that would show wherever the SVG draws nothing.
        image = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    } else {
        // The loader is asked for the logical size. For example, a 48x48 device size at ratio 2
        // asks for 24x24 at ratio 2.
        const QSize logical = (QSizeF(deviceSize) / ratio).toSize();
        image = WID_LoadImageFromFile(file, ratio, logical);
        if (image.isNull())
            return image;
        // Whatever size the loader returned is stretched to exactly deviceSize, ignoring aspect
        // ratio, so the cache entry matches its key.
        if (image.size() != deviceSize)
            image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // With the ratio set, painting the pixmap takes deviceSize / ratio logical pixels.
    image.setDevicePixelRatio(ratio);
    return image;
}

// Keeps only the icon name. Each request resolves the file again and reuses a shared QPixmapCache
// entry, so copies and clones of one QIcon all follow the appearance.
class ThemedIconEngine : public QIconEngine
{
public:
    explicit ThemedIconEngine(const QString& name)
        : m_name(name)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A painter without a device counts as ratio 1. For example, a 24x24 rect on a ratio 2
        // device asks for a 48x48 pixmap, which is then drawn back into the 24x24 rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        if (!pixmap.isNull())
            painter->drawPixmap(rect, pixmap);
    }

    // The artwork is drawn at any size, so the requested size is also the actual one.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks with the size in device pixels and the ratio it will set.
    QPixmap scaledPixmap(const QSize& deviceSize, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // An empty size returns before any file lookup or cache access.
        if (deviceSize.isEmpty())
            return QPixmap();
        // A ratio of zero or less is treated as 1.
        const qreal ratio = scale > 0 ? scale : 1.0;
        const QString file = resolveFile(m_name);
        if (file.isEmpty())
            return QPixmap();
        const bool disabled = mode == QIcon::Disabled;
        const WID_IconManager* manager = WID_IconManager::instance();
        // The key joins, with a separator character, the engine name, the file, the device size,
        // the ratio to six significant digits, a marker present only in Disabled mode, and the
        // manager's current extension. Normal, Active and Selected share one entry, as do On and
        // Off. For example, 24x24 at ratio 1.5 adds "24x24" and "1.5".
        const QString key = QLatin1String("WID_ThemedIcon\x1f") + file + QLatin1Char('\x1f')
            + QString::number(deviceSize.width()) + QLatin1Char('x') + QString::number(deviceSize.height())
            + QLatin1Char('\x1f') + QString::number(ratio, 'g', 6)
            + (disabled ? QLatin1String("\x1f"
                                        "d")
                        : QLatin1String())
            + QLatin1Char('\x1f') + manager->iconsExtension();
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        QImage image = render(file, deviceSize, ratio);
        if (image.isNull())
            return QPixmap();
        // The disabled look is applied to the image before conversion, so the cached Disabled
        // entry already holds the processed pixels.
        if (disabled)
            IconUtils::makeDisabledVersion_Deprecated(image, 0, WHO_Features::hasLumoraTheme());
        pixmap = QPixmap::fromImage(std::move(image));
        // QPixmapCache may evict the entry later, and the next request then renders it again.
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Drawn at any size; these are the sizes tool bars and buttons ask for.
        return { QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48) };
    }

    QString key() const override { return QStringLiteral("WID_ThemedIcon"); }

    QString iconName() override { return m_name; }

    // WID_ThemedIcon never builds an engine for an empty name, so this is true only for engines
    // made some other way.
    bool isNull() override { return m_name.isEmpty(); }

    // The clone carries only the name and finds the same cache entries through the same keys.
    QIconEngine* clone() const override { return new ThemedIconEngine(m_name); }

private:
    QString m_name;
};

} // namespace

QIcon WID_ThemedIcon(const QString& name)
{
    if (name.isEmpty())
        return QIcon();
    // QIcon takes ownership of the engine.
    return QIcon(new ThemedIconEngine(name));
}
