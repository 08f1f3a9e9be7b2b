#pragma once
// The range of every number the game stores, checked when it is read. A stored
// number outside its range (a hand-edited or damaged store) reads as the
// caller's default, as if absent: a stage state outside -1..3 reads as locked
// and counts for nothing, a negative hint count as none. Each bad key is logged
// once per run. Counts that grow are added with SaturatingAdd, so no store
// ever holds a count that wrapped round.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Preferences.h"

namespace StoredRanges {

struct IntRange {
    int low, high;
};
struct FloatRange {
    float low, high;  // and finite
};

// The range of an integer key; none for keys whose every value means something.
std::optional<IntRange> IntRangeOf(const std::string& key);
std::optional<FloatRange> FloatRangeOf(const std::string& key);

// a + b, held at the int limits instead of wrapping.
int SaturatingAdd(int a, int b);

// A store that reads through `inner` and refuses numbers outside their range.
class CheckedStore : public eng::Preferences {
public:
    // A new store underneath has its own bad keys to report.
    void SetInner(eng::Preferences* inner) {
        inner_ = inner;
        logged_.clear();
    }
    bool HasInner() const { return inner_ != nullptr; }

    void SetInt(const std::string& key, int value) override { inner_->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { inner_->SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override { inner_->SetString(key, value); }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& d = "") const override {
        return inner_->GetString(key, d);
    }
    bool HasKey(const std::string& key) const override;
    void Flush() override { inner_->Flush(); }
    eng::SaveProblem Problem() const override { return inner_->Problem(); }
    size_t UnsavedWrites() const override { return inner_->UnsavedWrites(); }
    void RetryUnsaved() override { inner_->RetryUnsaved(); }
    void BeginBatch() override { inner_->BeginBatch(); }
    void EndBatch(bool commit) override { inner_->EndBatch(commit); }

private:
    bool IntInRange(const std::string& key, int value) const;
    bool FloatInRange(const std::string& key, float value) const;
    void LogBad(const std::string& key, const std::string& value, const std::string& range) const;

    eng::Preferences* inner_ = nullptr;
    mutable std::set<std::string> logged_;  // keys already reported this run
};

}  // namespace StoredRanges
