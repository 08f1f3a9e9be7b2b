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
// A file that is not a database, is damaged, or holds some other schema is
// never fatal: it is logged, renamed aside with a ".damaged-<time>" suffix (kept
// for inspection, its WAL and shared-memory files with it), whatever rows can
// still be read from it are copied over, and a fresh store takes its place.
// When not even a fresh file can be made (say, a read-only folder), the store
// lives in memory for this run and says so in the log.

#include <filesystem>
#include <memory>
#include <string>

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

    // False when the file could not be used and the store lives in memory.
    bool IsPersistent() const { return persistent_; }
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved this run; empty when none was.
    const std::filesystem::path& MovedAside() const { return movedAside_; }

    // The result of PRAGMA integrity_check: "ok" for a sound file.
    std::string IntegrityCheck() const;

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    enum class OpenResult { Ok, Damaged, Unusable };
    struct Statements;

    OpenResult OpenFile(const std::filesystem::path& path, std::string& error);
    void OpenMemory();
    void Close();
    void MoveAside();
    void CopyReadableRows(const std::filesystem::path& from);
    // Binds `value` as parameter 3 of the upsert and commits the row.
    template <class Bind>
    void Write(const std::string& key, Kind kind, Bind&& bindValue);
    // Looks `key` up; when it is stored with `kind`, calls `read` with the
    // statement positioned on the row (column 1 holds the value).
    template <class Read>
    bool Lookup(const std::string& key, Kind kind, Read&& read) const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    bool persistent_ = false;
    int batchDepth_ = 0;
    bool batchOpen_ = false;  // the outermost batch's transaction began
};

}  // namespace eng
