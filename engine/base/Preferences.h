#pragma once
// The persistent key-value store that holds all of the player's progress.
// Integers, floats and strings are kept apart: a key written as one kind is
// not visible to reads of another kind. Every write is durable when it returns,
// except inside a Batch, whose writes become durable together when it ends.

#include <cstddef>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace eng {

// Why the store cannot keep what is written to it. Writes still work for the
// run (what the player did stays visible) but live in memory only.
enum class SaveProblem {
    None,
    NoFolder,  // the data folder or the store's path cannot be used (a file, a folder in its place)
    ReadOnly,  // the folder, the file or the file system refuses writes
    DiskFull,  // no space left (or the file may not grow)
    Locked,    // another program holds the store
    Failed,    // any other refusal
};

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    // Whether the key holds a value of any kind.
    virtual bool HasKey(const std::string& key) const = 0;

    // Makes pending writes durable (a no-op for stores that commit every write).
    // May wait a little for a store another program holds; never called per frame.
    virtual void Flush() {}

    // What keeps writes from reaching the disk now; None when they do.
    virtual SaveProblem Problem() const { return SaveProblem::None; }
    // Writes seen by reads but not yet on disk (kept while the store is held or full).
    virtual size_t UnsavedWrites() const { return 0; }
    // Tries once more to store the unsaved writes, without waiting for a lock.
    virtual void RetryUnsaved() {}

    // Writes that belong together (a first launch's defaults): while a Batch
    // lives, the writes are seen by reads at once but stored all or nothing,
    // and are durable when the outermost Batch ends. A Batch left by an
    // exception drops its writes where the store can. Batches nest; the
    // outermost one decides. Stores without transactions ignore them.
    class Batch {
    public:
        explicit Batch(Preferences& store) : store_(store), exceptions_(std::uncaught_exceptions()) {
            store_.BeginBatch();
        }
        ~Batch() { store_.EndBatch(std::uncaught_exceptions() == exceptions_); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& store_;
        int exceptions_;
    };

    // Called by Batch; `commit` false drops the writes of the batch.
    virtual void BeginBatch() {}
    virtual void EndBatch(bool /*commit*/) {}
};

// A store that lives in memory only: for tests and for runs without a data folder.
class MemoryPreferences : public Preferences {
public:
    // `problem`: why a store on disk could not be used, reported as is.
    explicit MemoryPreferences(SaveProblem problem = SaveProblem::None) : problem_(problem) {}
    SaveProblem Problem() const override { return problem_; }
    // With a problem, every key written is one the disk never got.
    size_t UnsavedWrites() const override { return problem_ == SaveProblem::None ? 0 : written_.size(); }
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

private:
    void Erase(const std::string& key);
    SaveProblem problem_;
    std::set<std::string> written_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, std::string> strings_;
};

}  // namespace eng
