#include "icons/wid_iconmanager.h"

#include "host/misc_translate.h"
#include "host/msg_scope.h"
#include "host/oswremappath.h"
#include "host/oswutil.h"
#include "host/ut_string.h"
#include "host/who_features.h"
#include "icons/wid_iconutils.h"
#include "icons/wid_iconutils_p.h"
#include "icons/wid_loadpixmap.h"
#include "icons/wid_styleextension.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTransform>

#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Orders keys as QString's operator< does (UTF-16 code units, case-sensitive)
// and lets a lookup take a QStringView, so that a request served from a
// cache builds no QString.
struct KeyLess
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a.compare(b) < 0; }
};

} // namespace

struct WID_IconManagerPrivate
{
    QList<QString> resourceDirectories;
    QList<QString> searchDirectories;
    std::map<QString, QIcon, KeyLess> iconCache;
    std::map<QString, QImage, KeyLess> imageCache;
    bool themeFlag = false;
    // The light extension while there is no style extension to hold it.
    QString extension;
    // Owned by the manager; guarded because a host may delete top-level
    // widgets behind the manager's back.
    QPointer<WID_StyleExtension> styleExtension;
};

namespace {

WID_IconManager* managerInstance = nullptr;

const char genericIconName[] = "icons/generic/genericicon.png";

// A name split at the last dot of its file name, as views into the name; a
// dot in a directory part does not start an extension ("set.v2/add" has none).
struct SplitName
{
    QStringView base;
    QStringView extension;
};

SplitName splitName(const QString& name)
{
    SplitName split;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < name.lastIndexOf(QLatin1Char('/'))) {
        split.base = name;
    } else {
        split.base = QStringView(name).left(dot);
        split.extension = QStringView(name).mid(dot + 1);
    }
    if (split.base.endsWith(QLatin1Char('.')))
        split.base.chop(1);
    return split;
}

void appendNumber(QString& text, int value)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    text.append(QLatin1String(digits, length));
}

void appendSize(QString& key, const QSize& size)
{
    key += QLatin1Char('[');
    appendNumber(key, size.width());
    key += QLatin1Char(',');
    appendNumber(key, size.height());
    key += QLatin1Char(']');
}

// "dpr=" and the ratio as printf's "%lf" writes it. Requests repeat the same
// few ratios, so the last text is kept (compared bit for bit: -0.0 is not 0.0).
QStringView ratioText(double ratio)
{
    static quint64 lastBits = 0;
    static QString lastText;
    quint64 bits;
    std::memcpy(&bits, &ratio, sizeof bits);
    if (lastText.isEmpty() || bits != lastBits) {
        lastText = QString::asprintf("dpr=%lf", ratio);
        lastBits = bits;
    }
    return lastText;
}

// Cache keys are built in one reused buffer: a request served from a cache
// allocates nothing. The returned text is valid until the next call.
const QString& cacheKey(QStringView base, QStringView ratio, const QSize& size)
{
    static QString buffer;
    buffer.resize(0);
    buffer.append(base);
    buffer.append(ratio);
    if (size.isValid())
        appendSize(buffer, size);
    return buffer;
}

// The light variant goes before the dot that begins the complete suffix of
// the file name; a file name without suffix gets it at its end, as the @Nx
// markers do.
QString lightVariant(const QString& name, const QString& extension)
{
    const QString suffix = QFileInfo(name).completeSuffix();
    if (suffix.isEmpty())
        return name + extension;
    const qsizetype position = name.size() - suffix.size() - 1;
    if (position < 0 || position >= name.size())
        return name;
    QString variant = name;
    variant.insert(position, extension);
    return variant;
}

bool isReadableFile(const QString& path)
{
    const PL_FileSpec file { UT_String(path) };
    return file.IsFile() && file.TestAccess(false) == 0;
}

void report(const char* english, const QString& translated)
{
    MSG_Scope scope(english, translated, MSG_Scope::Warning);
}

void report(const char* english, const QString& translated, const QString& argument)
{
    MSG_Scope scope(english, translated, MSG_Scope::Warning);
    scope.text().arg(argument, 0);
}

QColor defaultWindowColor()
{
    return QPalette().color(QPalette::Window);
}

} // namespace

WID_IconManager* WID_IconManager::instance()
{
    if (!managerInstance)
        managerInstance = new WID_IconManager;
    return managerInstance;
}

WID_IconManager::WID_IconManager()
    : d(std::make_unique<WID_IconManagerPrivate>())
{
    d->resourceDirectories.append(QStringLiteral("icons"));
    d->resourceDirectories.append(QStringLiteral("images"));
    d->themeFlag = WHO_Features::hasLumoraTheme();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        auto* extension = new WID_StyleExtension(nullptr);
        // Apply the application style sheet's rules for WID_StyleExtension now,
        // not when the widget would first be shown (it never is).
        extension->style()->unpolish(extension);
        extension->style()->polish(extension);
        // Qt re-applies a changed application style sheet only to widgets
        // marked as polished; marking it lets the appearance follow a host
        // that switches style sheets at run time.
        extension->ensurePolished();
        d->styleExtension = extension;
    }
}

WID_IconManager::~WID_IconManager()
{
    WID_StyleExtension* extension = d->styleExtension.data();
    d.reset();
    delete extension;
}

QString WID_IconManager::tr(const char* source, const char* disambiguation)
{
    return MISC_translateFromLatin1("WID_IconManager", source, disambiguation);
}

QString WID_IconManager::trUtf8(const char* source, const char* disambiguation)
{
    return MISC_translateFromUtf8("WID_IconManager", source, disambiguation);
}

void WID_IconManager::addSearchDirectory(const QString& directory)
{
    if (d->searchDirectories.contains(directory))
        return;
    d->searchDirectories.append(directory);
}

QString WID_IconManager::iconFileName(const QString& name, bool fallback) const
{
    if (!QDir(name).isRelative())
        return oswRemapPath::RemapPath2(name);

    for (const QString& directory : std::as_const(d->resourceDirectories)) {
        const QString path = oswUtil::USAResources(directory + QLatin1Char('/') + name);
        if (isReadableFile(path))
            return path;
    }
    for (const QString& directory : std::as_const(d->searchDirectories)) {
        const QString path = directory + QLatin1Char('/') + name;
        if (isReadableFile(path))
            return path;
    }
    if (fallback)
        return PL_FileSpec(UT_String(oswUtil::USAResources(QLatin1String(genericIconName))))
            .GetFilePath()
            .ToQString();
    return QString();
}

QList<QString> WID_IconManager::allIconNames(const QString& name) const
{
    const SplitName split = splitName(name);
    QList<QString> toAdd;
    if (split.extension.isEmpty() || split.extension.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
        || split.extension.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        toAdd.append(split.base.toString() + QLatin1String(".svg"));
        toAdd.append(split.base.toString() + QLatin1String(".png"));
    } else {
        toAdd.append(name);
    }

    const QString light = iconsExtension();
    QList<QString> names;
    names.reserve(toAdd.size() * 2);
    for (const QString& candidate : std::as_const(toAdd)) {
        if (!light.isEmpty())
            names.append(lightVariant(candidate, light));
        names.append(candidate);
    }
    return names;
}

QString WID_IconManager::iconsExtension() const
{
    if (d->styleExtension)
        return d->styleExtension->extension();
    return d->extension;
}

void WID_IconManager::setIconsExtension(const QString& extension)
{
    if (d->styleExtension)
        d->styleExtension->setExtension(extension);
    else
        d->extension = extension;
}

bool WID_IconManager::isLightMode() const
{
    return !iconsExtension().isEmpty();
}

bool WID_IconManager::isDarkMode() const
{
    return !isLightMode();
}

double WID_IconManager::higherScreenDevicePixelRatio() const
{
    if (!QCoreApplication::instance())
        return 1.0;
    double ratio = 1.0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        ratio = std::max(ratio, double(screen->devicePixelRatio()));
    return ratio;
}

QSize WID_IconManager::getIconSize(const QIcon& icon) const
{
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    return sizes.isEmpty() ? QSize() : sizes.first();
}

QImage WID_IconManager::iconImage(const QString& name, double ratio, const QSize& size) const
{
    const SplitName split = splitName(name);
    if (split.base.isEmpty()) {
        report("Icon image name is empty.", tr("Icon image name is empty."));
        return QImage();
    }

    const QString& key = cacheKey(split.base, ratioText(ratio), size);
    const auto cached = d->imageCache.find(QStringView(key));
    if (cached != d->imageCache.end())
        return cached->second;
    QString storedKey = key;

    const QList<QString> candidates = allIconNames(name);
    QString file;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString found = iconFileName(candidates.at(i), i == candidates.size() - 1);
        if (QFileInfo::exists(found)) {
            file = found;
            break;
        }
    }
    if (file.isEmpty()) {
        report("Icon not found: %1.", tr("Icon not found: %1."), name);
        return QImage();
    }

    const QImage image = WID_LoadImageFromFile(file, ratio, size);
    d->imageCache.emplace(storedKey, image);
    if (!size.isValid()) {
        // Lets a later request that names the image's own size hit the cache.
        appendSize(storedKey, image.deviceIndependentSize().toSize());
        d->imageCache.emplace(storedKey, image);
    }
    return image;
}

QImage WID_IconManager::iconImageMonochrome(const QString& name, double ratio, const QSize& size) const
{
    QImage image = iconImage(name, ratio, size);
    IconUtils::makeMonochromeVersion(image);
    return image;
}

void WID_IconManager::clearCachedIcon(const QString& name)
{
    const auto entry = d->iconCache.find(splitName(name).base);
    if (entry != d->iconCache.end())
        d->iconCache.erase(entry);
}

void WID_IconManager::clearCaches()
{
    d->iconCache.clear();
    d->imageCache.clear();
}

// --- Icon synthesis -------------------------------------------------------------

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
    const QString& onName, const QString& offName, const QColor& color, const QSize& size)
{
    const SplitName split = splitName(offName);
    if (split.base.isEmpty()) {
        report("Icon name is empty.", tr("Icon name is empty."));
        return QIcon();
    }

    const QString& key = cacheKey(split.base, QStringView(), size);
    const auto cached = d->iconCache.find(QStringView(key));
    if (cached != d->iconCache.end())
        return cached->second;
    const QString storedKey = key;

    const QList<QString> offNames = allIconNames(offName);
    const QList<QString> onNames = onName.isEmpty() ? QList<QString>() : allIconNames(onName);
    for (qsizetype i = 0; i < offNames.size(); ++i) {
        const QString offFile = iconFileName(offNames.at(i), false);
        // Loading "" would fail anyway; skipping it saves the attempt.
        if (offFile.isEmpty())
            continue;
        const QString onFile = i < onNames.size() ? iconFileName(onNames.at(i), false) : QString();
        QIcon icon;
        if (createOffOnPixmapsForIcon(icon, offFile, onFile, size, color)) {
            d->iconCache.emplace(storedKey, icon);
            return icon;
        }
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
    QIcon::Mode mode, QIcon::State state, double ratio, const QColor& color) const
{
    QPixmap pixmap = WID_LoadPixmapFromFile(file, ratio, size);
    if (pixmap.isNull())
        return false;
    if (d->themeFlag)
        pixmap = createMonochromeModeForIcon(pixmap);
    icon.addPixmap(pixmap, mode, state);
    createDisabledModeForIcon(icon, pixmap, state, color);
    return true;
}

bool WID_IconManager::createOffOnPixmapForIcon(QIcon& icon, const QString& offFile, const QString& onFile,
    const QSize& size, double ratio, const QColor& color) const
{
    if (!createPixmapForIcon(icon, offFile, size, QIcon::Normal, QIcon::Off, ratio, color))
        return false;
    if (!onFile.isEmpty())
        createPixmapForIcon(icon, onFile, size, QIcon::Normal, QIcon::On, ratio, color);
    return true;
}

bool WID_IconManager::createOffOnPixmapsForIcon(
    QIcon& icon, const QString& offFile, const QString& onFile, const QSize& size, const QColor& color) const
{
    if (!createOffOnPixmapForIcon(icon, offFile, onFile, size, 1.0, color))
        return false;
    // Every ratio in use now, so that painting on any screen needs no file.
    QList<double> handled;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const double ratio = screen->devicePixelRatio();
        if (ratio > 1.0 && !handled.contains(ratio)) {
            handled.append(ratio);
            createOffOnPixmapForIcon(icon, offFile, onFile, size, ratio, color);
        }
    }
    return true;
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
    label->setPixmap(icon.pixmap(label->size(), QIcon::Normal, QIcon::Off));
    label->setScaledContents(false);
    return label;
}
