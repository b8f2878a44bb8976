// SPDX-License-Identifier: MIT
#include "stylesheet/wid_macroindex_p.h"

#include "host/ut_screen.h"

#include <QCoreApplication>

namespace {

// One index per style; a handful of slots leaves room to spare.
constexpr int registrySize = 4;
std::atomic<const WID_MacroIndex*> registry[registrySize] = {};

} // namespace

WID_MacroIndex::Resolutions::Resolutions(float scale_, bool application_, std::size_t size)
    : scale(scale_)
    , application(application_)
    , m_slots(new std::atomic<const Resolved*>[size])
    , m_size(size)
{
    for (std::size_t i = 0; i < size; ++i)
        m_slots[i].store(nullptr, std::memory_order_relaxed);
}

WID_MacroIndex::Resolutions::~Resolutions()
{
    for (std::size_t i = 0; i < m_size; ++i)
        delete m_slots[i].load(std::memory_order_relaxed);
}

void WID_MacroIndex::Resolutions::publish(int slot, Resolved resolved)
{
    auto* fresh = new Resolved(std::move(resolved));
    const Resolved* expected = nullptr;
    if (!m_slots[std::size_t(slot)].compare_exchange_strong(
            expected, fresh, std::memory_order_release, std::memory_order_relaxed))
        delete fresh; // another conversion published the same text first
}

WID_MacroIndex::WID_MacroIndex(const WID_ExpressionParser::MacroMap& map)
    : m_map(map)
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
        m_resolutions = std::make_shared<Resolutions>(scale, application, m_entries.size());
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
