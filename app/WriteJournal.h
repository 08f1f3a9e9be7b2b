#pragma once
// The player's store with a journal of the keys this run wrote. Everything is
// passed to the store underneath; the journal lets a scripted run check which
// keys a launch wrote (a first launch its defaults, a second launch none), and
// the web page when a finished write wants copying to IndexedDB.

#include <memory>
#include <set>
#include <string>

#include "engine/base/Preferences.h"

class WriteJournal : public eng::Preferences {
public:
    explicit WriteJournal(std::unique_ptr<eng::Preferences> store) : store_(std::move(store)) {}

    void SetInt(const std::string& key, int value) override { Note(key), store_->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { Note(key), store_->SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        Note(key), store_->SetString(key, value);
    }
    int GetInt(const std::string& key, int d = 0) const override { return store_->GetInt(key, d); }
    float GetFloat(const std::string& key, float d = 0.0f) const override { return store_->GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d = "") const override {
        return store_->GetString(key, d);
    }
    bool HasKey(const std::string& key) const override { return store_->HasKey(key); }
    void Flush() override { store_->Flush(); }
    eng::SaveProblem Problem() const override { return store_->Problem(); }
    size_t UnsavedWrites() const override { return store_->UnsavedWrites(); }
    void RetryUnsaved() override { store_->RetryUnsaved(), ++writes_; }
    void BeginBatch() override { ++openBatches_, store_->BeginBatch(); }
    void EndBatch(bool commit) override {
        store_->EndBatch(commit);
        if (openBatches_ > 0) --openBatches_;
        ++writes_;
    }

    // The keys written since the program started.
    const std::set<std::string>& Written() const { return written_; }
    // Counts finished writes: a write outside a batch, or the end of a batch.
    unsigned long long FinishedWrites() const { return writes_; }
    bool InBatch() const { return openBatches_ > 0; }

private:
    void Note(const std::string& key) {
        written_.insert(key);
        if (openBatches_ == 0) ++writes_;
    }
    std::unique_ptr<eng::Preferences> store_;
    std::set<std::string> written_;
    unsigned long long writes_ = 0;
    int openBatches_ = 0;
};
