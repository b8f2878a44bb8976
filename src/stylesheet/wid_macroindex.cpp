// SPDX-License-Identifier: MIT
#include "stylesheet/wid_macroindex_p.h"

#include "host/ut_screen.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// One index per style; a handful of slots leaves room to spare.
constexpr int registrySize = 4;
std::atomic<const WID_MacroIndex*> registry[registrySize] = {};

// The bytes a record and its text of size units take, rounded up so that
// the next record is aligned.
std::size_t storageSize(qsizetype size)
{
    constexpr std::size_t alignment = alignof(WID_MacroIndex::Resolved);
    static_assert(sizeof(WID_MacroIndex::Resolved) % alignment == 0, "texts follow records");
    return (sizeof(WID_MacroIndex::Resolved) + std::size_t(size) * sizeof(QChar) + alignment - 1) / alignment
        * alignment;
}

} // namespace

WID_MacroIndex::Resolutions::Resolutions(float scale_, bool application_, const WID_MacroIndex& index)
    : scale(scale_)
    , application(application_)
    , m_index(index)
    , m_slots(new std::atomic<const Resolved*>[index.m_entries.size()])
    , m_blockSize(std::max(index.m_variableSize, std::size_t(1024)))
{
    for (std::size_t i = 0; i < index.m_entries.size(); ++i)
        m_slots[i].store(nullptr, std::memory_order_relaxed);
}

WID_MacroIndex::Resolutions::~Resolutions() = default;

unsigned char* WID_MacroIndex::Resolutions::allocate(std::size_t size)
{
    for (;;) {
        Block* block = m_block.load(std::memory_order_acquire);
        if (block) {
            const std::size_t at = block->used.fetch_add(size, std::memory_order_relaxed);
            if (at + size <= block->capacity)
                return block->data.get() + at;
        }
        std::lock_guard<std::mutex> lock(m_blocksMutex);
        // Another thread may have added a block meanwhile: try that first.
        if (m_block.load(std::memory_order_relaxed) == block) {
            m_blocks.push_back(std::make_unique<Block>(std::max(size, m_blockSize)));
            m_block.store(m_blocks.back().get(), std::memory_order_release);
        }
    }
}

void WID_MacroIndex::Resolutions::publish(
    int slot, const QChar* text, qsizetype size, int levels, int argumentLevels)
{
    std::atomic<const Resolved*>& target = m_slots[std::size_t(slot)];
    if (target.load(std::memory_order_relaxed))
        return;
    // The record, then the text right behind it.
    unsigned char* room = allocate(storageSize(size));
    auto* copy = reinterpret_cast<QChar*>(room + sizeof(Resolved));
    std::uninitialized_copy_n(text, size, copy);
    const Resolved* fresh = new (room) Resolved { copy, size, levels, argumentLevels };
    // Another conversion filling the same slot gives the same text: the
    // first to publish wins, and the room of the others stays unused.
    const Resolved* expected = nullptr;
    target.compare_exchange_strong(expected, fresh, std::memory_order_release, std::memory_order_relaxed);
}

const WID_MacroIndex::Resolved* WID_MacroIndex::Resolutions::takeFixed(int slot)
{
    const Resolved& fixed = m_index.m_fixedRecords[std::size_t(slot)];
    if (!fixed.text)
        return nullptr;
    // Pointed at, not copied: the index outlives every set and never
    // changes. Whichever thread stores it stores the same pointer.
    m_slots[std::size_t(slot)].store(&fixed, std::memory_order_release);
    return &fixed;
}

WID_MacroIndex::WID_MacroIndex(const WID_ExpressionParser::MacroMap& map)
    : m_map(map)
{
    m_entries.reserve(map.size());
    m_fixedTexts.reserve(map.size());
    // At most one in four buckets taken: nearly every name is found at the
    // first bucket it looks at.
    unsigned buckets = 16;
    while (buckets < 4 * map.size())
        buckets *= 2;
    m_mask = buckets - 1;
    m_buckets.assign(buckets, Bucket { nullptr, 0, 0, -1 });
    for (const auto& [name, macro] : map) {
        if (!macro)
            continue;
        Kind kind = Kind::Variable;
        if (name == QLatin1String("DPI_SCALE"))
            kind = Kind::DpiScale;
        else if (name == QLatin1String("ICON_PATH"))
            kind = Kind::IconPath;
        const int slot = int(m_entries.size());
        m_entries.push_back({ macro.get(), kind });
        // What a reference without arguments expands to when the value holds
        // no reference: the value itself, nested nowhere, whatever the scale.
        QString value;
        bool fixed = false;
        if (kind == Kind::Variable && macro->expand(QString(), value)) {
            fixed = !value.contains(QLatin1String("$["));
            if (!fixed)
                m_variableSize += storageSize(value.size());
        }
        // Not null when fixed, also when empty: a null text marks the others.
        if (fixed && value.isNull())
            value = QString(QLatin1String(""));
        m_fixedTexts.push_back(fixed ? value : QString());
        const unsigned h = hash(name);
        unsigned i = h & m_mask;
        while (m_buckets[i].slot >= 0)
            i = (i + 1) & m_mask;
        // The keys view the map's own names, which never change.
        m_buckets[i] = { name.constData(), name.size(), h, slot };
    }
    // Nested nowhere; the texts stay where they are, as the index keeps them
    // unchanged.
    m_fixedRecords.reserve(m_fixedTexts.size());
    for (const QString& text : m_fixedTexts)
        m_fixedRecords.push_back({ text.isNull() ? nullptr : text.constData(), text.size(), 0, 0 });
}

std::shared_ptr<WID_MacroIndex::Resolutions> WID_MacroIndex::resolutions() const
{
    const bool application = QCoreApplication::instance() != nullptr;
    const float scale = UT_Screen::getMainScreen().scaleFactor();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_resolutions || m_resolutions->scale != scale || m_resolutions->application != application)
        m_resolutions = std::make_shared<Resolutions>(scale, application, *this);
    return m_resolutions;
}

void WID_MacroIndex::registerShared(const WID_MacroIndex* index)
{
    for (auto& slot : registry) {
        const WID_MacroIndex* expected = nullptr;
        if (slot.compare_exchange_strong(expected, index))
            return;
    }
}

const WID_MacroIndex* WID_MacroIndex::forMap(const WID_ExpressionParser::MacroMap* map)
{
    if (!map)
        return nullptr;
    for (const auto& slot : registry) {
        const WID_MacroIndex* index = slot.load(std::memory_order_acquire);
        if (!index)
            return nullptr;
        if (&index->map() == map)
            return index;
    }
    return nullptr;
}
