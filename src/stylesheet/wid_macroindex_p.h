// SPDX-License-Identifier: MIT
#pragma once

// Not part of the public API: a fast index over the built-in macro map of one
// style, and the expanded texts of its style variables, shared by every
// conversion in the process.

#include "stylesheet/wid_expressionparser.h"

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// Built once per style alongside the shared built-in map and never changed.
// A preparser whose map is that shared map (no macro added or merged) finds
// names here instead of in the ordered map, and reuses the texts its style
// variables expanded to in earlier conversions. A preparser with a map of its
// own never consults an index.
class WID_MacroIndex
{
public:
    enum class Kind : unsigned char { Variable, DpiScale, IconPath };

    struct Entry
    {
        const WID_ExpressionParser::Macro* macro;
        Kind kind;
    };

    // The text a style variable expanded to, with the nesting it took.
    struct Resolved
    {
        const QChar* text;
        qsizetype size;
        int levels;
        int argumentLevels;
    };

    // The expanded texts for one interface scale (with or without an
    // application object: without one, DPI_SCALE leaves its argument as it
    // is). Each slot is filled once, by whichever conversion expands that
    // variable first (or, for a value without references, takes the index's
    // fixed text when first asked), and never changed afterwards; readers
    // need no lock.
    //
    // The first conversion at a new scale fills hundreds of slots, and the
    // set it replaces is dropped at the same moment, so neither may cost an
    // allocation per text: a record and its text are copied together into
    // one of a few large blocks owned by the set, and the index's fixed
    // texts are only pointed at.
    class Resolutions
    {
    public:
        Resolutions(float scale, bool application, const WID_MacroIndex& index);
        ~Resolutions();
        Resolutions(const Resolutions&) = delete;
        Resolutions& operator=(const Resolutions&) = delete;

        // The slot's text, or null while no conversion has filled it.
        const Resolved* find(int slot)
        {
            if (const Resolved* resolved = m_slots[std::size_t(slot)].load(std::memory_order_acquire))
                return resolved;
            return takeFixed(slot);
        }
        // Copies the text and publishes it unless another thread was first.
        void publish(int slot, const QChar* text, qsizetype size, int levels, int argumentLevels);

        const float scale;
        const bool application;

    private:
        // Raw storage in bytes (an array of bytes from new is aligned for
        // any record), handed out in multiples of a record's alignment.
        struct Block
        {
            // Uninitialised: records and texts are constructed in it.
            explicit Block(std::size_t capacity_)
                : data(new unsigned char[capacity_])
                , capacity(capacity_)
            { }
            std::unique_ptr<unsigned char[]> data;
            const std::size_t capacity;
            // Grows past the capacity when a request does not fit: the block
            // is full then, and the next request finds a new one.
            std::atomic<std::size_t> used { 0 };
        };

        // Room for size bytes (a multiple of a record's alignment) that no
        // other thread is handed.
        unsigned char* allocate(std::size_t size);
        // Publishes the index's fixed text of the slot, if it has one.
        const Resolved* takeFixed(int slot);

        const WID_MacroIndex& m_index;
        std::unique_ptr<std::atomic<const Resolved*>[]> m_slots;
        const std::size_t m_blockSize;
        std::atomic<Block*> m_block { nullptr };
        std::mutex m_blocksMutex; // held only to add a block
        std::vector<std::unique_ptr<Block>> m_blocks;
    };

    explicit WID_MacroIndex(const WID_ExpressionParser::MacroMap& map);
    WID_MacroIndex(const WID_MacroIndex&) = delete;
    WID_MacroIndex& operator=(const WID_MacroIndex&) = delete;

    const WID_ExpressionParser::MacroMap& map() const { return m_map; }

    // The slot of the macro of exactly that name, or -1. Inline: a sheet
    // looks up a name for each of its thousands of references.
    int find(QStringView name) const
    {
        const unsigned h = hash(name);
        for (unsigned i = h & m_mask;; i = (i + 1) & m_mask) {
            const Bucket& bucket = m_buckets[i];
            if (bucket.slot < 0)
                return -1;
            if (bucket.hash == h && bucket.size == name.size() && sameUnits(bucket.name, name))
                return bucket.slot;
        }
    }
    const Entry& entry(int slot) const { return m_entries[std::size_t(slot)]; }

    // The texts for the current interface scale. Only the latest scale is
    // kept: a conversion at another scale starts a new set.
    std::shared_ptr<Resolutions> resolutions() const;

    // Makes the index known to conversions that use its map; the index lives
    // as long as the process.
    static void registerShared(const WID_MacroIndex* index);
    // The registered index over exactly that map, or null.
    static const WID_MacroIndex* forMap(const WID_ExpressionParser::MacroMap* map);

private:
    struct Bucket
    {
        const QChar* name;
        qsizetype size;
        unsigned hash;
        int slot; // -1: empty
    };

    // Mixes the length and the first and last four units: a few operations
    // whatever the length, and the names of the built-in map spread well.
    static unsigned hash(QStringView name)
    {
        const qsizetype size = name.size();
        const QChar* units = name.data();
        quint64 first = 0;
        quint64 last = 0;
        if (size >= 4) {
            std::memcpy(&first, units, sizeof(first));
            std::memcpy(&last, units + size - 4, sizeof(last));
        } else {
            for (qsizetype i = 0; i < size; ++i)
                first = (first << 16) | units[i].unicode();
            last = first;
        }
        const quint64 h = first * 0x9E3779B97F4A7C15ULL ^ (last + quint64(size)) * 0xC2B2AE3D27D4EB4FULL;
        return unsigned(h ^ (h >> 29));
    }
    // Four units at a time; the last four of a name of four or more
    // units are compared as one block, which may overlap the one before.
    static bool sameUnits(const QChar* a, QStringView b)
    {
        const qsizetype size = b.size();
        if (size < 4) {
            for (qsizetype i = 0; i < size; ++i) {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }
        const auto block = [](const QChar* units) {
            quint64 value;
            std::memcpy(&value, units, sizeof(value));
            return value;
        };
        for (qsizetype i = 0; i + 4 < size; i += 4) {
            if (block(a + i) != block(b.data() + i))
                return false;
        }
        return block(a + size - 4) == block(b.data() + size - 4);
    }

    const WID_ExpressionParser::MacroMap& m_map;
    std::vector<Entry> m_entries;
    std::vector<Bucket> m_buckets;
    unsigned m_mask = 0;

    // Most style variables hold a value without references (a colour, a
    // keyword, nothing at all), which is their text at any scale: those are
    // expanded here, once, and every set of texts points at them. Not fixed
    // (a null text): a value with a reference (it depends on the scale or
    // the icon folders), one that does not expand, and the other macros.
    // One of each per entry.
    std::vector<QString> m_fixedTexts;
    std::vector<Resolved> m_fixedRecords;
    // What the other values hold before expansion: room enough for their
    // expanded texts (a DPI_SCALE reference is longer than the number it
    // gives; icon paths are not kept), which sizes each set's storage.
    std::size_t m_variableSize = 0; // in bytes, with the records

    mutable std::mutex m_mutex;
    mutable std::shared_ptr<Resolutions> m_resolutions;
};
