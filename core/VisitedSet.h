#pragma once
// The hint solvers' visited keys: a position together with the block that
// moved into it. Stored as one hash slot per position holding a bit per moved
// block (N words of them, for callers that file two related positions under
// one slot), so the table stays small (one slot per distinct position, not
// per key) and in cache. Open addressing, linear probing, doubled when half full:
// a search allocates only when the table grows, never per position.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A 128-bit position key for boards whose packed form needs more than 64 bits.
struct Key128 {
    uint64_t lo = 0, hi = 0;
    bool operator==(const Key128&) const = default;
    Key128 operator^(const Key128& o) const { return Key128{lo ^ o.lo, hi ^ o.hi}; }
    Key128 operator|(const Key128& o) const { return Key128{lo | o.lo, hi | o.hi}; }
    bool operator<(const Key128& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
};

namespace visited_detail {
// Fibonacci hashing: one multiply; the table index is taken from the top bits.
inline uint64_t HashOf(uint64_t k) {
    return (k ^ (k >> 29)) * 0x9e3779b97f4a7c15ull;
}
inline uint64_t HashOf(const Key128& k) {
    return HashOf(k.lo ^ (k.hi * 0xc2b2ae3d27d4eb4full));
}
// The empty-slot marker. Callers' keys leave the top bits clear, so it never
// is a real key.
inline uint64_t EmptyKey(uint64_t*) {
    return ~0ull;
}
inline Key128 EmptyKey(Key128*) {
    return Key128{~0ull, ~0ull};
}
}  // namespace visited_detail

template <class K, int N = 1>
class VisitedSet {
public:
    explicit VisitedSet(size_t expectedPositions = 1 << 12) {
        size_t cap = 16;
        while (cap < expectedPositions * 2) cap <<= 1;
        Reset(cap);
    }

    // Adds (position, block); true when that key was not there before.
    [[gnu::always_inline]] bool Insert(const K& position, int block) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        const uint32_t bit = uint32_t(1) << block;
        uint32_t& blocks = slots_[Slot(position)].blocks[0];
        const uint32_t had = blocks;
        blocks = had | bit;
        return !(had & bit);
    }

    // The N block words of `position`, claimed (all clear) if it was not
    // there. Valid until the next call that adds a position.
    [[gnu::always_inline]] uint32_t* Claim(const K& position) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        return slots_[Slot(position)].blocks;
    }

    [[gnu::always_inline]] bool Contains(const K& position, int block) const {
        size_t i = visited_detail::HashOf(position) >> shift_;
        while (true) {
            if (slots_[i].key == position) return slots_[i].blocks[0] >> block & 1;
            if (slots_[i].key == Empty()) return false;
            i = (i + 1) & mask_;
        }
    }

    size_t Positions() const { return size_; }
    size_t Bytes() const { return slots_.size() * sizeof(Entry); }

private:
    static K Empty() { return visited_detail::EmptyKey(static_cast<K*>(nullptr)); }

    // The slot of `position`, claimed (with no blocks) if it was not there.
    [[gnu::always_inline]] size_t Slot(const K& position) {
        size_t i = visited_detail::HashOf(position) >> shift_;
        while (true) {
            if (slots_[i].key == position) return i;
            if (slots_[i].key == Empty()) {
                slots_[i].key = position;
                ++size_;
                return i;
            }
            i = (i + 1) & mask_;
        }
    }

    void Reset(size_t cap) {
        slots_.assign(cap, Entry{Empty(), {}});
        mask_ = cap - 1;
        shift_ = 64;
        while ((size_t(1) << (64 - shift_)) < cap) --shift_;
        size_ = 0;
    }

    [[gnu::noinline]] void Grow() {
        std::vector<Entry> old;
        old.swap(slots_);
        Reset(old.size() * 2);
        for (const Entry& e : old)
            if (!(e.key == Empty())) std::copy(e.blocks, e.blocks + N, slots_[Slot(e.key)].blocks);
    }

    struct Entry {
        K key;
        uint32_t blocks[N];  // bit b: the position was reached by moving block b
    };
    std::vector<Entry> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
};
