// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets; not installed.

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringView>

#include <list>
#include <map>

// Orders keys as QString's operator< does (UTF-16 code units, case-sensitive)
// and lets a lookup take a QStringView, so that a request served from a
// cache builds no QString.
struct IconCacheKeyLess
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a.compare(b) < 0; }
};

// How a cached image was made, so that it can be made again, the same, after
// it was evicted: from the file that was found then, not by a new lookup.
struct IconImageRecipe
{
    QString file;
    double ratio = 1.0;
    QSize size;
};

// How a cached icon was made: its files, the ratios it got pixmaps for and
// the appearance its grey levels were taken from.
struct IconRecipe
{
    QString offFile;
    QString onFile;
    QSize size;
    QList<double> ratios;
    bool light = false;
};

// The image and icon caches of one manager under one byte budget, with
// least-recently-used eviction. An evicted entry leaves its recipe behind,
// so that the manager rebuilds it from its file and a request never returns
// something else because of an eviction. Also remembers the names that were
// not found. Not synchronised: the manager holds its lock around every call.
class IconCache
{
public:
    enum class Miss { None, NotFound, Unreadable };
    // The folders a miss was looked for in (or their nearest existing
    // parents), with their modification times in ms: a file added there
    // changes the time and so ends the miss.
    struct FolderStamp
    {
        QString path;
        qint64 modified;
    };
    struct MissRecord
    {
        Miss miss = Miss::None;
        QList<FolderStamp> folders;
    };

    const QImage* findImage(QStringView key);
    const IconImageRecipe* evictedImage(QStringView key) const;
    // Returns the entry now cached under the key: an insertion never
    // replaces an existing entry.
    QImage insertImage(const QString& key, const QImage& image, const IconImageRecipe& recipe);

    const QIcon* findIcon(QStringView key);
    const IconRecipe* evictedIcon(QStringView key) const;
    QIcon insertIcon(const QString& key, const QIcon& icon, qint64 cost, const IconRecipe& recipe);
    void eraseIcon(QStringView key);

    MissRecord imageMiss(const QString& name) const { return m_imageMisses.value(name); }
    MissRecord iconMiss(const QString& name) const { return m_iconMisses.value(name); }
    void addImageMiss(const QString& name, const MissRecord& miss);
    void addIconMiss(const QString& name, const MissRecord& miss);
    void removeImageMiss(const QString& name) { m_imageMisses.remove(name); }
    void removeIconMiss(const QString& name) { m_iconMisses.remove(name); }
    void clearMisses();

    void clear();
    void setBudget(qint64 bytes);
    qint64 budget() const { return m_budget; }
    qint64 cost() const { return m_cost; }
    qsizetype imageCount() const { return qsizetype(m_images.size()); }
    qsizetype iconCount() const { return qsizetype(m_icons.size()); }

private:
    struct Use
    {
        bool icon;
        const QString* key; // the key inside its map node (stable)
    };
    using UseList = std::list<Use>;

    template <typename Value, typename Recipe> struct Entry
    {
        Value value;
        Recipe recipe;
        qint64 cost;
        UseList::iterator use;
    };
    using ImageMap = std::map<QString, Entry<QImage, IconImageRecipe>, IconCacheKeyLess>;
    using IconMap = std::map<QString, Entry<QIcon, IconRecipe>, IconCacheKeyLess>;

    void touch(UseList::iterator use);
    void evict();

    ImageMap m_images;
    IconMap m_icons;
    std::map<QString, IconImageRecipe, IconCacheKeyLess> m_evictedImages;
    std::map<QString, IconRecipe, IconCacheKeyLess> m_evictedIcons;
    QHash<QString, MissRecord> m_imageMisses;
    QHash<QString, MissRecord> m_iconMisses;
    UseList m_uses; // most recent first
    QList<double> m_lastRatios;
    qint64 m_budget = 16 * 1024 * 1024;
    qint64 m_cost = 0;
};
