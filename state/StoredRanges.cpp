/*
 * Maps a key to the range its number must lie in, and applies that range on every numeric read of
 * CheckedStore. The kind of key is recognised from its text alone, by exact name, by prefix plus
 * number, or by three numbers joined with dashes. Keys that match no rule pass through unchecked.
 * Writes are not checked either, so a bad number stays in the inner store until it is overwritten.
 * SetInner must have supplied a store before anything is read or written.
 */
#include "state/StoredRanges.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "state/StoredKeys.h"

namespace StoredRanges {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

bool AllDigits(const std::string& s, size_t from, size_t to) {
    // An empty span is refused so that a key with a number left out, such as "1--3", is not taken
    // for a stage.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "<digits>-<digits>-<digits>" from `from` to the end.
bool IsStageTriple(const std::string& key, size_t from) {
    // For "1-3-20" the dashes are at 1 and 3, leaving "1", "3" and "20". In "1-3-20-4" the last
    // part is "20-4", whose dash fails the digit test.
    const size_t a = key.find('-', from);
    if (a == std::string::npos) return false;
    const size_t b = key.find('-', a + 1);
    if (b == std::string::npos) return false;
    return AllDigits(key, from, a) && AllDigits(key, a + 1, b) && AllDigits(key, b + 1, key.size());
}

// `key` is `prefix` followed by a level number.
bool IsNumbered(const std::string& key, const std::string& prefix) {
    // The size must be strictly greater, so the bare prefix without a number does not match.
    return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
           AllDigits(key, prefix.size(), key.size());
}

}  // namespace

std::optional<IntRange> IntRangeOf(const std::string& key) {
    if (IsStageTriple(key, 0)) return IntRange{-1, 3};  // locked, open, 1..3 stars
    // "NormalModeBest-1-2-15" has its dash at index 14, and the stage triple is tested from index
    // 15.
    if (key.size() > StoredKeys::nmBest.size() + 1 && key.compare(0, StoredKeys::nmBest.size(), StoredKeys::nmBest) == 0 &&
        key[StoredKeys::nmBest.size()] == '-' && IsStageTriple(key, StoredKeys::nmBest.size() + 1))
        return IntRange{0, kMaxInt};  // a move count
    if (key == StoredKeys::tipCount) return IntRange{0, kMaxInt};
    if (key == StoredKeys::winsForHint) return IntRange{0, kMaxInt};  // WinHints starts a count past its rule again
    if (key == StoredKeys::voiceState || key == StoredKeys::sysLan || key == StoredKeys::comment ||
        IsNumbered(key, StoredKeys::guide))
        return IntRange{0, 1};
    // "DailyChallengeLevel" is checked by its readers (DailyDraw, TilePlay),
    // which drop the daily board that goes with a level that is none.
    if (IsNumbered(key, StoredKeys::nPuzzleCompleteCount) || IsNumbered(key, StoredKeys::nPuzzleLevelCount))
        return IntRange{0, kMaxInt};
    return std::nullopt;
}

std::optional<FloatRange> FloatRangeOf(const std::string& key) {
    // Seconds; 0 and -1 both mean no record.
    if (IsNumbered(key, StoredKeys::bestTime)) return FloatRange{-1.f, 1e7f};
    if (IsNumbered(key, StoredKeys::edBestTime)) return FloatRange{0.f, 1e7f};
    return std::nullopt;
}

int SaturatingAdd(int a, int b) {
    int sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit was crossed: the maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxInt : std::numeric_limits<int>::min();
    return sum;
}

bool CheckedStore::IntInRange(const std::string& key, int value) const {
    const auto range = IntRangeOf(key);
    // A key without a range accepts every value; both ends of a range are allowed.
    if (!range || (value >= range->low && value <= range->high)) return true;
    LogBad(key, std::to_string(value), std::to_string(range->low) + ".." + std::to_string(range->high));
    return false;
}

bool CheckedStore::FloatInRange(const std::string& key, float value) const {
    const auto range = FloatRangeOf(key);
    if (!range || (std::isfinite(value) && value >= range->low && value <= range->high)) return true;
    LogBad(key, std::to_string(value), std::to_string(range->low) + ".." + std::to_string(range->high));
    return false;
}

void CheckedStore::LogBad(const std::string& key, const std::string& value, const std::string& range) const {
    // insert reports false for a key already in the set, which keeps a value that is read
    // repeatedly from filling the log. The set is mutable because reads are const.
    if (!logged_.insert(key).second) return;
    eng::LogWarning("stored \"" + key + "\" holds " + value + ", outside " + range + "; read as not stored");
}

int CheckedStore::GetInt(const std::string& key, int defaultValue) const {
    // An absent key returns early so that the caller's own default is never range-checked.
    // Otherwise asking for an absent hint count with default -1 would log a bad value that was
    // never stored.
    if (!inner_->HasKey(key)) return defaultValue;
    const int value = inner_->GetInt(key, defaultValue);
    return IntInRange(key, value) ? value : defaultValue;
}

float CheckedStore::GetFloat(const std::string& key, float defaultValue) const {
    if (!inner_->HasKey(key)) return defaultValue;
    const float value = inner_->GetFloat(key, defaultValue);
    return FloatInRange(key, value) ? value : defaultValue;
}

bool CheckedStore::HasKey(const std::string& key) const {
    if (!inner_->HasKey(key)) return false;
    // A stage state out of range is no stage state: the stage reads as locked.
    if (IntRangeOf(key) && IsStageTriple(key, 0)) {
        // Two reads with different defaults tell a stored int from a returned default. If the
        // first gives the sentinel and the second gives 0, no int was read and the key counts as
        // present; if both give the sentinel, it really is the stored value and is out of range.
        const int sentinel = std::numeric_limits<int>::min();
        const int value = inner_->GetInt(key, sentinel);
        const bool storedAsInt = value != sentinel || inner_->GetInt(key, 0) == sentinel;
        if (storedAsInt && !IntInRange(key, value)) return false;
    }
    return true;
}

}  // namespace StoredRanges
