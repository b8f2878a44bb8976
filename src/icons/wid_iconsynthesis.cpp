// SPDX-License-Identifier: MIT
// The icon manager's synthesis of QIcons: normal pixmaps at every screen ratio
// in use, generated disabled (and, in the alternative theme, monochrome)
// pixmaps, rotation and a ready-made label. The lookup and the caches live in
// wid_iconmanager.cpp.

#include "icons/wid_iconmanager.h"

#include "icons/wid_iconmanager_p.h"
#include "icons/wid_iconutils.h"
#include "icons/wid_iconutils_p.h"
#include "icons/wid_loadpixmap.h"
#include "icons/wid_loadpixmap_p.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTransform>
#include <mutex>

#include <optional>

using namespace IconManagerInternal;

namespace {

QColor defaultWindowColor()
{
    return QPalette().color(QPalette::Window);
}

// What a pixmap of an icon is made with: the grey levels of the appearance
// the icon is built for, and the bytes of pixels made so far.
struct PixmapStyle
{
    bool themeFlag;
    int disabledBase;
    int monochromeBase;
    qint64 cost = 0;
};

PixmapStyle styleFor(bool light, bool themeFlag)
{
    return PixmapStyle { themeFlag, IconUtils::disabledBase(light, 0, themeFlag),
        IconUtils::monochromeBase(light) };
}

// The pixmap of one file at one ratio under (mode, state), and its disabled
// copy under (Disabled, state). The images are in the pixmaps' formats
// already, so QPixmap::fromImage takes them over without converting.
bool addPixmapPair(QIcon& icon, ImageLoading::ImageSource& source, const QSize& size, QIcon::Mode mode,
    QIcon::State state, double ratio, PixmapStyle& style)
{
    QImage image = source.image(ratio, size);
    if (image.isNull())
        return false;
    if (style.themeFlag) {
        IconUtils::makeMonochrome(image, style.monochromeBase);
        image = ImageLoading::toPixmapFormat(std::move(image));
    }
    QImage disabled = IconUtils::disabledCopy(image, style.disabledBase);
    style.cost += image.sizeInBytes() + disabled.sizeInBytes();
    icon.addPixmap(QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection), mode, state);
    icon.addPixmap(QPixmap::fromImage(std::move(disabled), Qt::NoOpaqueDetection), QIcon::Disabled, state);
    return true;
}

// An icon as its recipe says: Off (and On) pixmaps at each ratio, the first
// of which must succeed. Each file is read or parsed once for all ratios.
bool buildIcon(QIcon& icon, const IconRecipe& recipe, PixmapStyle& style)
{
    ImageLoading::ImageSource off(recipe.offFile);
    std::optional<ImageLoading::ImageSource> on;
    if (!recipe.onFile.isEmpty())
        on.emplace(recipe.onFile);
    for (qsizetype i = 0; i < recipe.ratios.size(); ++i) {
        const double ratio = recipe.ratios.at(i);
        if (!addPixmapPair(icon, off, recipe.size, QIcon::Normal, QIcon::Off, ratio, style)) {
            if (i == 0)
                return false;
            continue;
        }
        if (on)
            addPixmapPair(icon, *on, recipe.size, QIcon::Normal, QIcon::On, ratio, style);
    }
    return true;
}

// 1.0, then every distinct screen ratio above 1.0, so that painting on any
// screen needs no file.
QList<double> iconRatios()
{
    QList<double> ratios { 1.0 };
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const double ratio = screen->devicePixelRatio();
        if (ratio > 1.0 && !ratios.contains(ratio))
            ratios.append(ratio);
    }
    return ratios;
}

} // namespace

QIcon WID_IconManager::addBlendedIcon(const QString& name)
{
    return addBlendedIcon(name, defaultWindowColor());
}

QIcon WID_IconManager::addBlendedIcon(const QString& name, const QColor& color)
{
    return addBlendedIcon(name, color, QSize());
}

QIcon WID_IconManager::addBlendedIcon(const QString& name, const QColor& color, const QSize& size)
{
    return addBlendedOnOffIcon(QString(), name, color, size);
}

QIcon WID_IconManager::addBlendedIcon(const QString& name, const QSize& size)
{
    return addBlendedIcon(name, defaultWindowColor(), size);
}

QIcon WID_IconManager::addBlendedIcon(const QString& name, const QWidget* widget)
{
    return addBlendedIcon(name, backgroundColor(widget));
}

QIcon WID_IconManager::addBlendedIcon(const QString& name, const QWidget* widget, const QSize& size)
{
    return addBlendedIcon(name, backgroundColor(widget), size);
}

QIcon WID_IconManager::addBlendedIcon(const PL_FileSpec& file, const QColor& color)
{
    return addBlendedIcon(file.GetFilePath().ToQString(), color);
}

QIcon WID_IconManager::addBlendedIcon(const PL_FileSpec& file, const QColor& color, const QSize& size)
{
    return addBlendedIcon(file.GetFilePath().ToQString(), color, size);
}

QIcon WID_IconManager::addBlendedIcon(const PL_FileSpec& file, const QSize& size)
{
    return addBlendedIcon(file.GetFilePath().ToQString(), size);
}

QIcon WID_IconManager::addBlendedIcon(const PL_FileSpec& file, const QWidget* widget)
{
    return addBlendedIcon(file.GetFilePath().ToQString(), widget);
}

QIcon WID_IconManager::addBlendedIcon(const PL_FileSpec& file, const QWidget* widget, const QSize& size)
{
    return addBlendedIcon(file.GetFilePath().ToQString(), widget, size);
}

QIcon WID_IconManager::addBlendedIcon(const QImage& image, const QColor& color)
{
    if (image.isNull())
        return QIcon();
    QIcon icon;
    QPixmap pixmap = QPixmap::fromImage(image);
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    createDisabledModeForIcon(icon, pixmap, QIcon::Off, color);
    return icon;
}

QIcon WID_IconManager::addBlendedOnOffIcon(
    const QString& onName, const QString& offName, const QColor& /*color*/, const QSize& size)
{
    const SplitName split = splitName(offName);
    if (split.base.isEmpty()) {
        report("Icon name is empty.", tr("Icon name is empty."));
        return QIcon();
    }
    if (leavesFolder(offName) || leavesFolder(onName)) {
        report("Icon name leaves the resource folders: %1.", tr("Icon name leaves the resource folders: %1."),
            leavesFolder(offName) ? offName : onName);
        return QIcon();
    }

    QString key;
    IconRecipe recipe;
    IconCache::MissRecord remembered;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        const CacheKey lookup(split.base, QStringView(), size);
        if (const QIcon* cached = d->cache.findIcon(lookup.view()))
            return *cached;
        key = lookup.toString();
        if (const IconRecipe* evicted = d->cache.evictedIcon(key))
            recipe = *evicted;
    }
    const IconResourceRoot root = IconResourceRoot::current();
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->checkMissRoot(root.path);
        remembered = d->cache.iconMiss(offName);
    }
    if (remembered.miss != IconCache::Miss::None && !WID_IconManagerPrivate::stillMissing(remembered)) {
        remembered.miss = IconCache::Miss::None;
        std::lock_guard<std::mutex> lock(d->mutex);
        d->cache.removeIconMiss(offName);
    }

    // An evicted icon is made again from its own files, for the ratios and
    // the appearance it was first made for.
    if (!recipe.offFile.isEmpty()) {
        QIcon icon;
        PixmapStyle style = styleFor(recipe.light, d->themeFlag);
        if (buildIcon(icon, recipe, style)) {
            std::lock_guard<std::mutex> lock(d->mutex);
            return d->cache.insertIcon(key, icon, style.cost, recipe);
        }
    }

    if (remembered.miss == IconCache::Miss::None) {
        const QList<QString> offNames = allIconNames(offName);
        const QList<QString> onNames = onName.isEmpty() ? QList<QString>() : allIconNames(onName);
        const bool light = instance()->isLightMode();
        const QList<double> ratios = iconRatios();
        for (qsizetype i = 0; i < offNames.size(); ++i) {
            const QString offFile = loadableFile(d->fileName(root, offNames.at(i), false));
            // Loading "" would fail anyway; skipping it saves the attempt.
            if (offFile.isEmpty())
                continue;
            const QString onFile
                = i < onNames.size() ? loadableFile(d->fileName(root, onNames.at(i), false)) : QString();
            const IconRecipe found { offFile, onFile, size, ratios, light };
            QIcon icon;
            PixmapStyle style = styleFor(light, d->themeFlag);
            if (buildIcon(icon, found, style)) {
                std::lock_guard<std::mutex> lock(d->mutex);
                return d->cache.insertIcon(key, icon, style.cost, found);
            }
        }
        const IconCache::MissRecord record = d->recordMiss(offName, IconCache::Miss::NotFound, false);
        std::lock_guard<std::mutex> lock(d->mutex);
        if (record.miss != IconCache::Miss::None)
            d->cache.addIconMiss(offName, record);
    }
    report("Icon not found: %1.", tr("Icon not found: %1."), offName);
    return QIcon();
}

QIcon WID_IconManager::addBlendedOnOffIcon(const QString& onName, const QString& offName, const QColor& color)
{
    return addBlendedOnOffIcon(onName, offName, color, QSize());
}

QIcon WID_IconManager::addBlendedOnOffIcon(
    const QString& onName, const QString& offName, const QWidget* widget)
{
    return addBlendedOnOffIcon(onName, offName, backgroundColor(widget), QSize());
}

bool WID_IconManager::createPixmapForIcon(QIcon& icon, const QString& file, const QSize& size,
    QIcon::Mode mode, QIcon::State state, double ratio, const QColor& /*color*/) const
{
    ImageLoading::ImageSource source(file);
    PixmapStyle style = styleFor(instance()->isLightMode(), d->themeFlag);
    return addPixmapPair(icon, source, size, mode, state, ratio, style);
}

bool WID_IconManager::createOffOnPixmapForIcon(QIcon& icon, const QString& offFile, const QString& onFile,
    const QSize& size, double ratio, const QColor& /*color*/) const
{
    PixmapStyle style = styleFor(instance()->isLightMode(), d->themeFlag);
    return buildIcon(icon, IconRecipe { offFile, onFile, size, { ratio }, false }, style);
}

bool WID_IconManager::createOffOnPixmapsForIcon(QIcon& icon, const QString& offFile, const QString& onFile,
    const QSize& size, const QColor& /*color*/) const
{
    PixmapStyle style = styleFor(instance()->isLightMode(), d->themeFlag);
    return buildIcon(icon, IconRecipe { offFile, onFile, size, iconRatios(), false }, style);
}

void WID_IconManager::createDisabledModeForIcon(
    QIcon& icon, QPixmap& pixmap, QIcon::State state, const QColor& /*color*/) const
{
    QImage image = pixmap.toImage();
    IconUtils::makeDisabledVersion_Deprecated(image, 0, d->themeFlag);
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Disabled, state);
}

QPixmap WID_IconManager::createMonochromeModeForIcon(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage();
    IconUtils::makeMonochromeVersion(image);
    return QPixmap::fromImage(image);
}

QIcon WID_IconManager::createQActionCompatibleIcon(const QIcon& icon) const
{
    return icon;
}

QIcon WID_IconManager::rotateIcon(const QIcon& icon, int degrees) const
{
    QIcon rotated;
    QTransform transform;
    transform.rotate(degrees);

    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return rotated;
    const QSize base = sizes.first();
    if (base.width() <= 0)
        return rotated;

    static const QIcon::Mode modes[] = { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected };
    static const QIcon::State states[] = { QIcon::On, QIcon::Off };
    for (const QSize& size : sizes) {
        const double factor = double(size.width()) / base.width();
        for (QIcon::Mode mode : modes) {
            for (QIcon::State state : states) {
                const QPixmap pixmap = icon.pixmap(base, factor, mode, state);
                if (pixmap.isNull())
                    continue;
                rotated.addPixmap(
                    QPixmap::fromImage(pixmap.toImage().transformed(transform, Qt::FastTransformation)), mode,
                    state);
            }
        }
    }
    return rotated;
}

QColor WID_IconManager::backgroundColor(const QWidget* widget)
{
    if (!widget)
        return defaultWindowColor();
    return widget->palette().color(widget->backgroundRole());
}

QLabel* WID_IconManager::pixmapLabel(const QString& name, QWidget* parent, const char* /*text*/)
{
    if (name.isNull())
        report("Null image in WID_Icon::pixmapLabel()", tr("Null image in WID_Icon::pixmapLabel()"));
    auto* label = new QLabel(parent);
    const QIcon icon = addBlendedOnOffIcon(QString(), name, QColor(), QSize());
    // Asked for the whole label, QIcon hands out its largest pixmap marked as
    // standard resolution whenever that is smaller than the label, so on a
    // high-resolution screen the icon would show at twice its size. Asking
    // for the size the icon actually has within the label gives the same
    // pixels with the screen's ratio.
    const QSize shown = icon.actualSize(label->size(), QIcon::Normal, QIcon::Off);
    label->setPixmap(icon.pixmap(shown, QIcon::Normal, QIcon::Off));
    label->setScaledContents(false);
    return label;
}
