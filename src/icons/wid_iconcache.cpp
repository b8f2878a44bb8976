// SPDX-License-Identifier: MIT
#include "icons/wid_iconcache_p.h"

namespace {

// Misses are names; a host asking for ever new missing names must not grow
// the memory without end, so the record starts again past this many.
constexpr qsizetype maxMisses = 4096;

// The recipes of evicted entries are kept the same way: a host that asks for
// ever new names (thumbnails of files, say) must not grow the memory without
// end either. Past this many, a request for an evicted key looks its file up
// again, as after clearCaches(). A recipe with its key takes about 300 bytes:
// this many stay under 1 MB, a few times the default budget's worth of
// typical icons.
constexpr size_t maxEvictedRecipes = 2048;

} // namespace

void IconCache::touch(UseList::iterator use)
{
    if (use != m_uses.begin())
        m_uses.splice(m_uses.begin(), m_uses, use);
}

const QImage* IconCache::findImage(QStringView key)
{
    const auto found = m_images.find(key);
    if (found == m_images.end())
        return nullptr;
    touch(found->second.use);
    return &found->second.value;
}

const IconImageRecipe* IconCache::evictedImage(QStringView key) const
{
    const auto found = m_evictedImages.find(key);
    return found == m_evictedImages.end() ? nullptr : &found->second;
}

QImage IconCache::insertImage(const QString& key, const QImage& image, const IconImageRecipe& recipe)
{
    const auto [entry, inserted] = m_images.try_emplace(key);
    if (!inserted) {
        touch(entry->second.use);
        return entry->second.value;
    }
    entry->second.value = image;
    entry->second.recipe = recipe;
    entry->second.cost = image.sizeInBytes();
    entry->second.use = m_uses.insert(m_uses.begin(), Use { false, &entry->first });
    m_cost += entry->second.cost;
    m_evictedImages.erase(key);
    const QImage result = entry->second.value;
    evict();
    return result;
}

const QIcon* IconCache::findIcon(QStringView key)
{
    const auto found = m_icons.find(key);
    if (found == m_icons.end())
        return nullptr;
    touch(found->second.use);
    return &found->second.value;
}

const IconRecipe* IconCache::evictedIcon(QStringView key) const
{
    const auto found = m_evictedIcons.find(key);
    return found == m_evictedIcons.end() ? nullptr : &found->second;
}

QIcon IconCache::insertIcon(const QString& key, const QIcon& icon, qint64 cost, const IconRecipe& recipe)
{
    const auto [entry, inserted] = m_icons.try_emplace(key);
    if (!inserted) {
        touch(entry->second.use);
        return entry->second.value;
    }
    entry->second.value = icon;
    entry->second.recipe = recipe;
    // Every icon of a session carries the same few ratios: one shared list
    // keeps the recipes of a whole icon theme small.
    if (recipe.ratios == m_lastRatios)
        entry->second.recipe.ratios = m_lastRatios;
    else
        m_lastRatios = recipe.ratios;
    entry->second.cost = cost;
    entry->second.use = m_uses.insert(m_uses.begin(), Use { true, &entry->first });
    m_cost += cost;
    m_evictedIcons.erase(key);
    const QIcon result = entry->second.value;
    evict();
    return result;
}

void IconCache::eraseIcon(QStringView key)
{
    const auto found = m_icons.find(key);
    if (found != m_icons.end()) {
        m_cost -= found->second.cost;
        m_uses.erase(found->second.use);
        m_icons.erase(found);
    }
    const auto evicted = m_evictedIcons.find(key);
    if (evicted != m_evictedIcons.end())
        m_evictedIcons.erase(evicted);
}

void IconCache::addImageMiss(const QString& name, const MissRecord& miss)
{
    if (m_imageMisses.size() >= maxMisses)
        m_imageMisses.clear();
    m_imageMisses.insert(name, miss);
}

void IconCache::addIconMiss(const QString& name, const MissRecord& miss)
{
    if (m_iconMisses.size() >= maxMisses)
        m_iconMisses.clear();
    m_iconMisses.insert(name, miss);
}

void IconCache::clearMisses()
{
    m_imageMisses.clear();
    m_iconMisses.clear();
}

void IconCache::clear()
{
    m_uses.clear();
    m_images.clear();
    m_icons.clear();
    m_evictedImages.clear();
    m_evictedIcons.clear();
    clearMisses();
    m_cost = 0;
}

void IconCache::setBudget(qint64 bytes)
{
    m_budget = qMax<qint64>(0, bytes);
    evict();
}

void IconCache::evict()
{
    if (m_budget == 0)
        return;
    while (m_cost > m_budget && !m_uses.empty()) {
        const Use oldest = m_uses.back();
        m_uses.pop_back();
        if (oldest.icon) {
            const auto entry = m_icons.find(*oldest.key);
            m_cost -= entry->second.cost;
            m_evictedIcons.insert_or_assign(entry->first, std::move(entry->second.recipe));
            m_icons.erase(entry);
        } else {
            const auto entry = m_images.find(*oldest.key);
            m_cost -= entry->second.cost;
            m_evictedImages.insert_or_assign(entry->first, std::move(entry->second.recipe));
            m_images.erase(entry);
        }
        if (m_evictedIcons.size() + m_evictedImages.size() > maxEvictedRecipes) {
            m_evictedIcons.clear();
            m_evictedImages.clear();
        }
    }
}
