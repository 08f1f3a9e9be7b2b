#pragma once
// The player's preferences store on one SQLite file.
//
// Each key is one row (key, kind, value); the kind column keeps integers,
// floats and strings apart, so a read of another kind sees the default. Every
// write is its own transaction and is committed (WAL journal, synchronous=FULL)
// before the call returns: a write that returned survives a killed process and
// a power cut. A Batch is one transaction: its writes reach the disk with one
// sync when it ends, and a process killed before that leaves none of them.
// Keys and values only ever reach SQLite as bound parameters.
//
// A write never waits more than a few milliseconds for a lock: one that meets
// another program's lock, a full disk or a refusal is kept in memory (reads see
// it), and the whole backlog is stored in one transaction by RetryUnsaved or
// Flush once the store takes writes again.
//
// A file that is not a database, is damaged, or holds some other schema is
// never fatal. The rescue copies whatever rows can still be read into
// "<file>.rescue", completes it, then moves the damaged file aside with a
// ".damaged-<time>" suffix (kept for inspection, its WAL and shared-memory
// files with it) and renames the rescue into place. The move of the damaged
// file is the point of no return: a process killed before it leaves the
// damaged file where it was (the next launch rescues it again), one killed
// after it leaves a complete rescue that the next launch puts in place.
//
// A store that cannot be written (a read-only folder or file system, a full
// disk, another program's exclusive lock) is opened read-only, so the player
// still sees their progress; when not even that works (a folder in place of
// the file, a data folder that is a file) the store lives in memory. Either
// way Problem() says why and the log says so once.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/base/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePreferences : public Preferences {
public:
    explicit SqlitePreferences(std::filesystem::path file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    void BeginBatch() override;
    void EndBatch(bool commit) override;
    void Flush() override;  // waits up to half a second for another program's lock
    SaveProblem Problem() const override { return problem_; }
    size_t UnsavedWrites() const override { return unsaved_.size(); }
    void RetryUnsaved() override;

    enum class Access { Writable, ReadOnly, Memory };
    Access access() const { return access_; }
    // False when the file could not be used at all and the store lives in memory.
    bool IsPersistent() const { return access_ != Access::Memory; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved this run; empty when none was.
    const std::filesystem::path& MovedAside() const { return movedAside_; }

    // The result of PRAGMA integrity_check: "ok" for a sound file.
    std::string IntegrityCheck() const;

    // For tests that kill the process part way: called with the name of each
    // step of a rescue as it is reached ("copy row", "rescue complete",
    // "damaged moved", "journal moved", "rescue in place").
    static void SetRescueStepHook(std::function<void(const char* step)> hook);

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    enum class OpenResult { Ok, Damaged, Unusable };
    enum class OpenAs { ReadWrite, ReadOnly, Immutable };
    using Value = std::variant<int, float, std::string>;  // index = Kind
    struct Statements;

    OpenResult OpenFile(const std::filesystem::path& path, OpenAs as, std::string& error, SaveProblem& why);
    void Close();
    void FinishInterruptedRescue();
    bool Rescue();
    bool BuildRescue(const std::filesystem::path& from, const std::filesystem::path& to);
    void Write(const std::string& key, Value value);
    bool StoreRow(const std::string& key, const Value& value);
    // Stores every unsaved write in one transaction, waiting up to `waitMs` for the lock.
    bool StoreUnsaved(int waitMs);
    void NoteProblem(SaveProblem problem, const std::string& why);
    const Value* Unsaved(const std::string& key) const;
    // Looks `key` up; when it is stored with `kind`, calls `read` with the
    // statement positioned on the row (column 1 holds the value).
    template <class Read>
    bool Lookup(const std::string& key, Kind kind, Read&& read) const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    Access access_ = Access::Memory;
    SaveProblem problem_ = SaveProblem::None;
    std::map<std::string, Value> unsaved_;       // written, seen by reads, not yet on disk
    std::map<std::string, Value> beforeBatch_;   // unsaved_ when a batch that could not lock began
    int batchDepth_ = 0;
    bool batchOpen_ = false;  // the outermost batch's transaction began
};

}  // namespace eng
