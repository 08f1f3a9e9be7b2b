#pragma once
// A hash map from packed puzzle states to their position in a breadth-first
// order. The searches insert a few million keys per second; std::unordered_map
// spends most of that time in allocation, so this is open addressing over two
// flat arrays.

#include <cstdint>
#include <vector>

namespace levels {

class StateIndex {
public:
    static constexpr uint32_t kAbsent = UINT32_MAX;
    // No packed state uses the top bit, so it marks an empty slot.
    static constexpr uint64_t kEmpty = UINT64_MAX;

    explicit StateIndex(size_t expected = 1024) { Reserve(expected); }

    // Inserts `key` with `value` unless present; returns the stored value.
    uint32_t Insert(uint64_t key, uint32_t value) {
        if ((count_ + 1) * 2 > keys_.size()) Grow();
        size_t slot = Slot(key);
        while (keys_[slot] != kEmpty) {
            if (keys_[slot] == key) return values_[slot];
            slot = (slot + 1) & mask_;
        }
        keys_[slot] = key;
        values_[slot] = value;
        ++count_;
        return value;
    }

    // Inserts `key` with `value`; false when it was already present.
    bool InsertNew(uint64_t key, uint32_t value) {
        size_t before = count_;
        Insert(key, value);
        return count_ != before;
    }

    uint32_t Find(uint64_t key) const {
        size_t slot = Slot(key);
        while (keys_[slot] != kEmpty) {
            if (keys_[slot] == key) return values_[slot];
            slot = (slot + 1) & mask_;
        }
        return kAbsent;
    }

    size_t size() const { return count_; }

private:
    size_t Slot(uint64_t key) const {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ull;
        key ^= key >> 29;
        return static_cast<size_t>(key) & mask_;
    }

    void Reserve(size_t expected) {
        size_t cap = 16;
        while (cap < expected * 2) cap *= 2;
        keys_.assign(cap, kEmpty);
        values_.assign(cap, 0);
        mask_ = cap - 1;
        count_ = 0;
    }

    void Grow() {
        std::vector<uint64_t> oldKeys = std::move(keys_);
        std::vector<uint32_t> oldValues = std::move(values_);
        Reserve(oldKeys.size());  // doubles: Reserve sizes for twice the expected count
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != kEmpty) Insert(oldKeys[i], oldValues[i]);
    }

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace levels
