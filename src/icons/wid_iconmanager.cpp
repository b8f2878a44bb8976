// SPDX-License-Identifier: MIT
#include "icons/wid_iconmanager.h"

#include "host/misc_translate.h"
#include "host/msg_scope.h"
#include "host/oswremappath.h"
#include "host/oswutil.h"
#include "host/ut_string.h"
#include "host/who_features.h"
#include "icons/wid_iconmanager_p.h"
#include "icons/wid_iconutils_p.h"
#include "icons/wid_loadpixmap.h"
#include "icons/wid_styleextension.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <mutex>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace IconManagerInternal;

namespace {

// Relative to the resource root. fileName() returns it as the last resort when fallback is true,
// and recordMiss() with withGeneric also watches its folder.
const char genericIconName[] = "icons/generic/genericicon.png";

// The light variant goes before the dot that begins the complete suffix of
// the file name; a file name without suffix gets it at its end, as the @Nx
// markers do.
QString lightVariant(const QString& name, const QString& extension)
{
    // The complete suffix starts at the first dot of the file name. "icons/open.png" (14 chars)
    // with extension "-l" gives position 14 - 3 - 1 = 10 and so "icons/open-l.png", while
    // "a.b.png" gives "a-l.b.png".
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
    // A candidate counts only when it is a file and the access test returns 0, so a folder of that
    // name is passed over and the search goes on.
    const PL_FileSpec file { UT_String(path) };
    return file.IsFile() && file.TestAccess(false) == 0;
}

} // namespace

// --- Helpers shared with the icon synthesis ---------------------------------------

IconManagerInternal::SplitName IconManagerInternal::splitName(const QString& name)
{
    SplitName split;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, so "v1.2/open" is all base. A trailing dot
    // of the base is dropped, so "open..png" gives "open" and "png", and "open." gives "open" with
    // no extension.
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

QString IconManagerInternal::loadableFile(const QString& file)
{
    // Relative names are fixed against the working directory now, so a recipe kept for an evicted
    // image names the same file later. Empty and absolute names pass unchanged.
    return file.isEmpty() || !isRelativeName(file) ? file : QFileInfo(file).absoluteFilePath();
}

bool IconManagerInternal::isRelativeName(const QString& name)
{
#ifdef Q_OS_UNIX
    // What QDir::isRelativePath() answers, without making a QFileInfo: a
    // name is absolute when it starts at the root or names a Qt resource.
    return !name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1Char(':'));
#else
    return QDir::isRelativePath(name);
#endif
}

bool IconManagerInternal::leavesFolder(const QString& name)
{
    // Only relative names holding ".." are cleaned. "a/../../b" cleans to "../b" and is refused,
    // while "a/../b" cleans to "b" and "..x" cleans to itself, and both of those are kept.
    if (!name.contains(u"..") || !isRelativeName(name))
        return false;
    const QString clean = QDir::cleanPath(name);
    return clean == QLatin1String("..") || clean.startsWith(QLatin1String("../"));
}

IconManagerInternal::CacheKey::CacheKey(QStringView base, QStringView ratio, const QSize& size)
{
    // Parts are joined without separators: base "open", ratio text "dpr=2.000000" and size 16x16
    // give "opendpr=2.000000[16,16]". An invalid size adds no brackets.
    m_text.append(base.data(), base.size());
    m_text.append(ratio.data(), ratio.size());
    if (size.isValid())
        appendSize(size);
}

void IconManagerInternal::CacheKey::appendNumber(int value)
{
    // Sixteen bytes hold any int with its sign. The digits are appended one by one, so no
    // temporary QString is made.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    for (int i = 0; i < length; ++i)
        m_text.append(QLatin1Char(digits[i]));
}

void IconManagerInternal::CacheKey::appendSize(const QSize& size)
{
    m_text.append(QLatin1Char('['));
    appendNumber(size.width());
    m_text.append(QLatin1Char(','));
    appendNumber(size.height());
    m_text.append(QLatin1Char(']'));
}

void IconManagerInternal::report(const char* english, const QString& translated)
{
    MSG_Scope scope(english, translated, MSG_Scope::Warning);
}

void IconManagerInternal::report(const char* english, const QString& translated, const QString& argument)
{
    MSG_Scope scope(english, translated, MSG_Scope::Warning);
    scope.text().arg(argument, 0);
}

void WID_IconManagerPrivate::checkMissRoot(const QString& root)
{
    // Remembered misses hold folders under one root, so a new root drops them all.
    if (root != missRoot) {
        cache.clearMisses();
        missRoot = root;
    }
}

QStringView WID_IconManagerPrivate::ratioText(double ratio)
{
    // Compared bit for bit: -0.0 is not 0.0.
    quint64 bits;
    // Reuses the text of the last ratio. The returned view points into lastRatioText, so it is
    // only good until a call with other bits, and iconImage uses it under the mutex. Comparing
    // bits gives -0.0 its own "dpr=-0.000000".
    std::memcpy(&bits, &ratio, sizeof bits);
    if (lastRatioText.isEmpty() || bits != lastRatioBits) {
        lastRatioText = QString::asprintf("dpr=%lf", ratio);
        lastRatioBits = bits;
    }
    return lastRatioText;
}

namespace {

// Modification time in ms since the epoch, or -1 for nothing there. A plain
// stat(): a remembered miss is checked with a few of these per request.
qint64 modifiedTime(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // Seconds and nanoseconds become whole ms: 5 s and 123456789 ns give 5123.
    return qint64(status.st_mtim.tv_sec) * 1000 + qint64(status.st_mtim.tv_nsec) / 1000000;
#else
    const QFileInfo info(path);
    return info.exists() ? info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() : -1;
#endif
}

// A file system may keep times in coarse ticks: a folder changed this
// recently may change again without its time moving.
constexpr qint64 settledMs = 2000;

} // namespace

IconCache::MissRecord WID_IconManagerPrivate::recordMiss(
    const QString& name, IconCache::Miss miss, bool withGeneric) const
{
    // An absolute name gets a record with miss None, which iconImage does not store, so it is
    // looked up every time.
    if (!isRelativeName(name))
        return {};
    const QString folder = QFileInfo(name).path();
    const auto below = [&folder](const QString& root) {
        // For "sub/x.png" each root gains "/sub". For "x.png" the path is ".", so the root itself
        // is watched.
        return folder == QLatin1String(".") ? root : root + QLatin1Char('/') + folder;
    };
    QList<QString> folders;
    for (const QString& directory : std::as_const(resourceDirectories))
        folders.append(below(oswUtil::USAResources(directory)));
    {
        // The caller must not hold the mutex here, because std::mutex is not recursive.
        std::lock_guard<std::mutex> lock(mutex);
        for (const QString& directory : std::as_const(searchDirectories))
            folders.append(below(directory));
    }
    if (withGeneric)
        folders.append(QFileInfo(oswUtil::USAResources(QLatin1String(genericIconName))).path());

    IconCache::MissRecord record;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString& path : std::as_const(folders)) {
        // The nearest folder that exists: making the missing ones below it
        // changes its time.
        QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        qint64 modified = modifiedTime(existing);
        // Walks up to the nearest existing parent. Reaching the top with nothing there gives an
        // empty record, so the miss is not remembered.
        while (modified < 0) {
            const QString parent = QFileInfo(existing).path();
            if (parent == existing)
                return {};
            existing = parent;
            modified = modifiedTime(existing);
        }
        // A folder changed less than 2 s ago may change again unseen. Modified at now - 1500 ms,
        // the record is dropped; at now - 2500 ms, it is kept.
        if (modified > now - settledMs)
            return {};
        record.folders.append({ existing, modified });
    }
    record.miss = miss;
    return record;
}

bool WID_IconManagerPrivate::stillMissing(const IconCache::MissRecord& record)
{
    for (const IconCache::FolderStamp& folder : record.folders) {
        // Any folder whose time moved, or that vanished (-1), ends the miss. A record with no
        // folders stays missing until misses are cleared.
        if (modifiedTime(folder.path) != folder.modified)
            return false;
    }
    return true;
}

// --- The manager --------------------------------------------------------------------

WID_IconManager* WID_IconManager::instance()
{
    // Made once even when several threads ask at the same time.
    static WID_IconManager* const manager = new WID_IconManager;
    return manager;
}

WID_IconManager::WID_IconManager()
    : d(std::make_unique<WID_IconManagerPrivate>())
{
    // Searched in this order, before the search directories. The list is set only here and is read
    // without the lock.
    d->resourceDirectories.append(QStringLiteral("icons"));
    d->resourceDirectories.append(QStringLiteral("images"));
    d->themeFlag = WHO_Features::hasLumoraTheme();
    // iconsExtension() and setIconsExtension() compare the calling thread with this to decide
    // whether the widget may be touched.
    d->guiThread = QThread::currentThread();
    // Widgets belong to the GUI thread; a manager made on another thread keeps
    // the light extension itself.
    QCoreApplication* application = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(application) && application->thread() == QThread::currentThread()) {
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
        // appearance starts from the style sheet's value, so threads other than the GUI thread get
        // an answer before the first GUI-thread read.
        d->appearance = extension->extension();
    }
}

WID_IconManager::~WID_IconManager()
{
    // Taken out before d is destroyed. The widget has no parent, so it is deleted here, after the
    // private data.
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
    std::lock_guard<std::mutex> lock(d->mutex);
    // A directory already listed is ignored, so each one is searched once.
    if (d->searchDirectories.contains(directory))
        return;
    // Lookups take a copy of the list under the lock and drop it outside.
    // Growing the list in place could write into storage such a copy was
    // still being read from (Qt tells "not shared" by a relaxed read of the
    // count): a new list replaces it instead.
    QList<QString> directories = d->searchDirectories;
    directories.append(directory);
    d->searchDirectories = std::move(directories);
    // A new folder may hold a name that was missing, so remembered misses are dropped.
    d->cache.clearMisses();
}

QString WID_IconManager::iconFileName(const QString& name, bool fallback) const
{
    return d->fileName(IconResourceRoot::current(), name, fallback);
}

IconResourceRoot IconResourceRoot::current()
{
    IconResourceRoot root;
    root.path = oswUtil::USAResources(QString());
    // isFolder false makes fileName() skip the resource directories and look only in the search
    // directories.
    root.isFolder = QFileInfo(root.path).isDir();
    return root;
}

QString WID_IconManagerPrivate::fileName(
    const IconResourceRoot& root, const QString& name, bool fallback) const
{
    // Absolute names are not searched for, only remapped.
    if (!isRelativeName(name))
        return oswRemapPath::RemapPath2(name);
    if (leavesFolder(name)) {
        report("Icon name leaves the resource folders: %1.",
            MISC_translateFromLatin1("WID_IconManager", "Icon name leaves the resource folders: %1."), name);
        return QString();
    }

    for (const QString& directory : std::as_const(resourceDirectories)) {
        if (!root.isFolder)
            break;
        const QString path = root.path + QLatin1Char('/') + directory + QLatin1Char('/') + name;
        if (isReadableFile(path))
            return path;
    }
    // The list is copied under the lock and searched outside it, so file checks never hold the
    // mutex.
    QList<QString> directories;
    {
        std::lock_guard<std::mutex> lock(mutex);
        directories = searchDirectories;
    }
    for (const QString& directory : std::as_const(directories)) {
        const QString path = directory + QLatin1Char('/') + name;
        if (isReadableFile(path))
            return path;
    }
    // The generic file is returned without a readability check; iconImage tests it with
    // QFileInfo::exists.
    if (fallback)
        return PL_FileSpec(UT_String(root.path + QLatin1Char('/') + QLatin1String(genericIconName)))
            .GetFilePath()
            .ToQString();
    return QString();
}

QList<QString> WID_IconManager::allIconNames(const QString& name) const
{
    const SplitName split = splitName(name);
    QList<QString> toAdd;
    // A missing, png or svg extension tries svg before png. With the light extension "-l", "open"
    // gives "open-l.svg", "open.svg", "open-l.png", "open.png". Any other extension, e.g.
    // "open.gif", keeps only its own name and its light variant.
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
    // Off the GUI thread, only the value last recorded under the lock is read, and the widget is
    // never touched.
    if (QThread::currentThread() != d->guiThread) {
        std::lock_guard<std::mutex> lock(d->mutex);
        return d->appearance;
    }
    QString value;
    if (d->styleExtension) {
        value = d->styleExtension->extension();
    } else {
        std::lock_guard<std::mutex> lock(d->mutex);
        value = d->extension;
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    // On the GUI thread the widget's value, which a style sheet may change, is the one used. A
    // change drops remembered misses, since light variants may now be found.
    if (value != d->appearance) {
        d->appearance = value;
        d->cache.clearMisses();
    }
    return value;
}

void WID_IconManager::setIconsExtension(const QString& extension)
{
    // Without the widget, or from another thread, the value is kept in d->extension instead.
    if (d->styleExtension && QThread::currentThread() == d->guiThread) {
        d->styleExtension->setExtension(extension);
    } else {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->extension = extension;
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    if (extension != d->appearance) {
        d->appearance = extension;
        d->cache.clearMisses();
    }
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
    // Without an application the ratio is 1.0. Otherwise it is the highest screen ratio, never
    // below 1.0.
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
    // The first size of the Normal, Off state. No size gives an invalid QSize, which
    // atInterfaceScale() takes as not scalable.
    return sizes.isEmpty() ? QSize() : sizes.first();
}

QImage WID_IconManager::iconImage(const QString& name, double ratio, const QSize& size) const
{
    const SplitName split = splitName(name);
    if (split.base.isEmpty()) {
        report("Icon image name is empty.", tr("Icon image name is empty."));
        return QImage();
    }
    if (leavesFolder(name)) {
        report("Icon name leaves the resource folders: %1.", tr("Icon name leaves the resource folders: %1."),
            name);
        return QImage();
    }

    QString key;
    IconImageRecipe recipe;
    IconCache::MissRecord remembered;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // The key is built as a view, so a cache hit returns without allocating a QString. Only on
        // a miss is it copied out, together with any recipe an eviction left.
        const CacheKey lookup(split.base, d->ratioText(ratio), size);
        if (const QImage* cached = d->cache.findImage(lookup.view()))
            return *cached;
        key = lookup.toString();
        if (const IconImageRecipe* evicted = d->cache.evictedImage(key))
            recipe = *evicted;
    }
    // Found outside the lock, since it touches the file system.
    const IconResourceRoot root = IconResourceRoot::current();
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->checkMissRoot(root.path);
        remembered = d->cache.imageMiss(name);
    }
    IconCache::Miss miss = remembered.miss;
    // Folder times are checked outside the lock. A changed folder clears the miss in the local
    // copy and in the cache.
    if (miss != IconCache::Miss::None && !WID_IconManagerPrivate::stillMissing(remembered)) {
        miss = remembered.miss = IconCache::Miss::None;
        std::lock_guard<std::mutex> lock(d->mutex);
        d->cache.removeImageMiss(name);
    }

    // An evicted entry is made again from its own file.
    if (!recipe.file.isEmpty()) {
        const QImage image = WID_LoadImageFromFile(recipe.file, recipe.ratio, recipe.size);
        // If the recipe's file no longer loads, the usual lookup below runs.
        if (!image.isNull()) {
            std::lock_guard<std::mutex> lock(d->mutex);
            return d->cache.insertImage(key, image, recipe);
        }
    }

    if (miss == IconCache::Miss::None) {
        const QList<QString> candidates = allIconNames(name);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            // Only the last candidate may fall back to the generic icon, so it is taken only after
            // every named variant failed.
            const QString found = d->fileName(root, candidates.at(i), i == candidates.size() - 1);
            if (QFileInfo::exists(found)) {
                recipe = IconImageRecipe { loadableFile(found), ratio, size };
                break;
            }
        }
        if (recipe.file.isEmpty())
            miss = IconCache::Miss::NotFound;
    }

    QImage image;
    if (miss == IconCache::Miss::None) {
        image = WID_LoadImageFromFile(recipe.file, ratio, size);
        if (image.isNull())
            miss = IconCache::Miss::Unreadable;
    }
    if (miss != IconCache::Miss::None) {
        // A file that does not decode is looked at again next time: it may be
        // mended in place, which no folder time shows.
        if (miss == IconCache::Miss::NotFound && remembered.miss == IconCache::Miss::None) {
            // Built before the lock is taken, because recordMiss() takes it itself.
            const IconCache::MissRecord record = d->recordMiss(name, miss, true);
            std::lock_guard<std::mutex> lock(d->mutex);
            if (record.miss != IconCache::Miss::None)
                d->cache.addImageMiss(name, record);
        }
        if (miss == IconCache::Miss::Unreadable)
            report("Icon image could not be read: %1.", tr("Icon image could not be read: %1."), name);
        else
            report("Icon not found: %1.", tr("Icon not found: %1."), name);
        return QImage();
    }

    std::lock_guard<std::mutex> lock(d->mutex);
    // If another thread inserted the key first, its image is returned, so all callers share one
    // entry.
    const QImage cached = d->cache.insertImage(key, image, recipe);
    if (!size.isValid()) {
        // Lets a later request that names the image's own size hit the cache.
        CacheKey sized(key, QStringView(), QSize());
        // A 48x48-pixel image at ratio 2 has device-independent size 24x24, so it is also stored
        // under the same key with "[24,24]" appended.
        sized.appendSize(cached.deviceIndependentSize().toSize());
        d->cache.insertImage(sized.toString(), cached, recipe);
    }
    return cached;
}

QImage WID_IconManager::iconImageMonochrome(const QString& name, double ratio, const QSize& size) const
{
    QImage image = iconImage(name, ratio, size);
    IconUtils::makeMonochromeVersion(image);
    return image;
}

void WID_IconManager::clearCachedIcon(const QString& name)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Icons are keyed by base name, so "open.png" and "open.svg" clear the same entry, including
    // its evicted recipe. Cached images stay.
    d->cache.eraseIcon(splitName(name).base);
}

void WID_IconManager::clearCaches()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Drops images, icons, evicted recipes and misses, so every name is looked up again.
    d->cache.clear();
}

void WID_IconManager::setCacheBudget(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // A negative budget becomes 0, which turns eviction off. A lower budget evicts at once.
    d->cache.setBudget(bytes);
}

qint64 WID_IconManager::cacheBudget() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->cache.budget();
}

qint64 WID_IconManager::cacheCost() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->cache.cost();
}
