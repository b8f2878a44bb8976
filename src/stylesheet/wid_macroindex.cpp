// SPDX-License-Identifier: MIT
#include "stylesheet/wid_macroindex_p.h"

#include "host/ut_screen.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// One index per style; a handful of slots leaves room to spare.
constexpr int registrySize = 4;
std::atomic<const WID_MacroIndex*> registry[registrySize] = {};

} // namespace

WID_MacroIndex::Resolutions::Resolutions(float scale_, bool application_, std::size_t size, qsizetype storageHint)
    : scale(scale_)
    , application(application_)
    , m_slots(new Slot[size])
    , m_blockSize(qMax(storageHint, qsizetype(1024)))
{ }

WID_MacroIndex::Resolutions::~Resolutions() = default;

QChar* WID_MacroIndex::Resolutions::allocate(qsizetype size)
{
    for (;;) {
        Block* block = m_block.load(std::memory_order_acquire);
        if (block) {
            const qsizetype at = block->used.fetch_add(size, std::memory_order_relaxed);
            if (at + size <= block->capacity)
                return reinterpret_cast<QChar*>(block->data.get() + at);
        }
        std::lock_guard<std::mutex> lock(m_blocksMutex);
        // Another thread may have added a block meanwhile: try that first.
        if (m_block.load(std::memory_order_relaxed) == block) {
            m_blocks.push_back(std::make_unique<Block>(qMax(size, m_blockSize)));
            m_block.store(m_blocks.back().get(), std::memory_order_release);
        }
    }
}

void WID_MacroIndex::Resolutions::publish(
    int slot, const QChar* text, qsizetype size, int levels, int argumentLevels)
{
    Slot& s = m_slots[std::size_t(slot)];
    unsigned char expected = Empty;
    // Another conversion filling the same slot gives the same text: the
    // first to claim it writes it, the others keep theirs to themselves.
    if (!s.state.compare_exchange_strong(expected, Writing, std::memory_order_relaxed))
        return;
    QChar* copy = size ? allocate(size) : nullptr;
    if (size)
        std::memcpy(static_cast<void*>(copy), text, std::size_t(size) * sizeof(QChar));
    s.resolved = { copy, size, levels, argumentLevels };
    s.state.store(Ready, std::memory_order_release);
}

WID_MacroIndex::WID_MacroIndex(const WID_ExpressionParser::MacroMap& map, qsizetype textSize)
    : m_map(map)
    , m_textSize(textSize)
{
    m_entries.reserve(map.size());
    unsigned buckets = 16;
    while (buckets < 2 * map.size())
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
        const unsigned h = hash(name);
        unsigned i = h & m_mask;
        while (m_buckets[i].slot >= 0)
            i = (i + 1) & m_mask;
        // The keys view the map's own names, which never change.
        m_buckets[i] = { name.constData(), name.size(), h, slot };
    }
}

std::shared_ptr<WID_MacroIndex::Resolutions> WID_MacroIndex::resolutions() const
{
    const bool application = QCoreApplication::instance() != nullptr;
    const float scale = UT_Screen::getMainScreen().scaleFactor();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_resolutions || m_resolutions->scale != scale || m_resolutions->application != application)
        m_resolutions = std::make_shared<Resolutions>(scale, application, m_entries.size(), m_textSize);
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
