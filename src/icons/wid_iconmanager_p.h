// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets; not installed. Shared by the icon manager's
// lookup (wid_iconmanager.cpp) and its icon synthesis (wid_iconsynthesis.cpp).

#include "icons/wid_iconcache_p.h"
#include "icons/wid_styleextension.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <mutex>

class QThread;

// The resource root as one request sees it, worked out once per request
// (without a root set by the host, that looks at the disk), and whether it is
// a folder at all: when it is not, no file below it needs looking for.
struct IconResourceRoot
{
    QString path;
    bool isFolder = false;
    static IconResourceRoot current();
};

struct WID_IconManagerPrivate
{
    // Set at construction, read-only afterwards.
    QList<QString> resourceDirectories;
    bool themeFlag = false;
    // The thread that made the manager; only it touches the style extension.
    QThread* guiThread = nullptr;
    // Owned by the manager; guarded because a host may delete top-level
    // widgets behind the manager's back.
    QPointer<WID_StyleExtension> styleExtension;

    // Guards everything below. Never held while files are read, images are
    // made or messages are reported. A standard mutex, so that the thread
    // sanitizer sees it.
    mutable std::mutex mutex;
    QList<QString> searchDirectories;
    // The light extension while there is no style extension to hold it.
    QString extension;
    // The light extension as last seen, for other threads and to notice a
    // change of appearance (which forgets the remembered misses).
    QString appearance;
    // The resource root the remembered misses were looked up under.
    QString missRoot;
    quint64 lastRatioBits = 0;
    QString lastRatioText;
    IconCache cache;

    // Drops the remembered misses when the resource root moved since they
    // were recorded. Called with the lock held.
    void checkMissRoot(const QString& root);
    // WID_IconManager::iconFileName with the resource root worked out by the
    // caller, once per request. Called without the lock.
    QString fileName(const IconResourceRoot& root, const QString& name, bool fallback) const;
    // The record of a miss for a name: the folders its candidates were
    // looked for in, stamped. A miss is not remembered (None) for absolute
    // names, or when a folder changed so recently that a change in the same
    // clock tick could go unseen. Reads the disk; called without the lock.
    IconCache::MissRecord recordMiss(const QString& name, IconCache::Miss miss, bool withGeneric) const;
    // Whether none of the folders of a remembered miss changed since.
    static bool stillMissing(const IconCache::MissRecord& record);
    // "dpr=" and the ratio as printf's "%lf" writes it; the last one is kept,
    // as requests repeat the same few ratios. Called with the lock held.
    QStringView ratioText(double ratio);
};

namespace IconManagerInternal {

// A name split at the last dot of its file name, as views into the name; a
// dot in a directory part does not start an extension ("set.v2/add" has none).
struct SplitName
{
    QStringView base;
    QStringView extension;
};

SplitName splitName(const QString& name);

// QDir::isRelativePath(name), cheaply.
bool isRelativeName(const QString& name);

// A file as the loaders are to be given it: one found through a relative
// search directory was found relative to the working directory, but a
// relative name is looked for below the resource folder when a ratio above 1
// asks for its variants. Others are returned as they are.
QString loadableFile(const QString& file);

// A relative name that climbs above the folder it is looked up in
// ("../x.png", "a/../../x.png").
bool leavesFolder(const QString& name);

// A cache key built on the stack: a request served from a cache allocates
// nothing.
class CacheKey
{
public:
    CacheKey(QStringView base, QStringView ratio, const QSize& size);
    QStringView view() const { return QStringView(m_text.constData(), m_text.size()); }
    QString toString() const { return view().toString(); }
    void appendSize(const QSize& size);

private:
    void appendNumber(int value);
    QVarLengthArray<QChar, 128> m_text;
};

void report(const char* english, const QString& translated);
void report(const char* english, const QString& translated, const QString& argument);

} // namespace IconManagerInternal
