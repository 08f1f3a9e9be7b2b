#include "engine/sqlite/SqlitePreferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 int, 1 float, 2 string
    " value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM prefs WHERE key = ?1";

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Result codes that mean the file itself is bad, as opposed to a file we may
// not touch right now (permissions, locks, I/O): only the former is moved aside.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// Runs SQL whose rows, if any, are collected as the first column's text.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows->emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string TimeSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

}  // namespace

struct SqlitePreferences::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;

    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_finalize(exists);
    }
    int Prepare(sqlite3* db) {
        int rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db, kExists, -1, SQLITE_PREPARE_PERSISTENT, &exists, nullptr);
        return rc;
    }
};

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string error;
    OpenResult result = OpenFile(file_, error);
    if (result == OpenResult::Damaged) {
        LogError("preferences: " + file_.string() + " is damaged or not a preferences store (" + error +
                 "); moving it aside and starting a fresh store");
        Close();
        MoveAside();
        result = OpenFile(file_, error);
        if (result == OpenResult::Ok && !movedAside_.empty()) CopyReadableRows(movedAside_);
    }
    if (result != OpenResult::Ok) {
        LogError("preferences: cannot use " + file_.string() + " (" + error +
                 "); progress of this run is kept in memory only");
        Close();
        OpenMemory();
        return;
    }
    persistent_ = true;
}

SqlitePreferences::~SqlitePreferences() {
    // A batch still open here was cut short: nothing of it is committed.
    if (batchOpen_) Exec(db_, "ROLLBACK");
    Close();
}

SqlitePreferences::OpenResult SqlitePreferences::OpenFile(const std::filesystem::path& path,
                                                          std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Message(db_);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    auto fail = [&](int code, const std::string& what) {
        error = what + ": " + Message(db_);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };

    // Look before touching anything, so a file that turns out not to be ours is
    // moved aside exactly as it was found. The first statement reads the header:
    // a file that is not a database fails here.
    std::vector<std::string> check;
    if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "check");
    if (check.size() != 1 || check[0] != "ok") {
        error = "check: " + (check.empty() ? std::string("no answer") : check[0]);
        return OpenResult::Damaged;
    }
    std::vector<std::string> tables;
    if ((rc = Exec(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables)) !=
        SQLITE_OK)
        return fail(rc, "schema");
    stmts_ = std::make_unique<Statements>();
    if (!tables.empty() && (rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail(rc, "statements");

    std::vector<std::string> mode;
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "journal mode");
    if (mode.empty() || mode[0] != "wal")
        LogWarning("preferences: WAL journal not available for " + path.string() + "; using " +
                   (mode.empty() ? std::string("the default journal") : mode[0]));
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    if (tables.empty()) {
        if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK) return fail(rc, "table");
        if ((rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail(rc, "statements");
    }
    return OpenResult::Ok;
}

void SqlitePreferences::OpenMemory() {
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK && Exec(db_, kCreateTable) == SQLITE_OK) {
        stmts_ = std::make_unique<Statements>();
        if (stmts_->Prepare(db_) == SQLITE_OK) return;
    }
    LogError("preferences: not even an in-memory store could be made: " + Message(db_));
    Close();
}

void SqlitePreferences::Close() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferences::MoveAside() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string suffix = ".damaged-" + TimeSuffix();
    std::filesystem::path target = WithSuffix(file_, suffix);
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = WithSuffix(file_, suffix + "-" + std::to_string(n));

    std::filesystem::rename(file_, target, ec);
    if (ec) {
        LogError("preferences: could not move " + file_.string() + " aside: " + ec.message());
        return;
    }
    // The journal files belong to the damaged file; left in place they would be
    // replayed into the fresh store.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(file_, side);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(target, side), ec);
    }
    movedAside_ = target;
    LogWarning("preferences: the damaged file is kept as " + target.string());
}

void SqlitePreferences::CopyReadableRows(const std::filesystem::path& from) {
    sqlite3* old = nullptr;
    if (sqlite3_open_v2(from.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(old);
        return;
    }
    sqlite3_stmt* rows = nullptr;
    int copied = 0;
    if (sqlite3_prepare_v2(old, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
        Exec(db_, "BEGIN");
        while (sqlite3_step(rows) == SQLITE_ROW) {
            int kind = sqlite3_column_int(rows, 1);
            if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || kind < 0 || kind > 2) continue;
            sqlite3_reset(stmts_->upsert);
            sqlite3_bind_value(stmts_->upsert, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_int(stmts_->upsert, 2, kind);
            sqlite3_bind_value(stmts_->upsert, 3, sqlite3_column_value(rows, 2));
            if (sqlite3_step(stmts_->upsert) == SQLITE_DONE) ++copied;
        }
        sqlite3_reset(stmts_->upsert);
        sqlite3_clear_bindings(stmts_->upsert);
        Exec(db_, "COMMIT");
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(old);
    if (copied > 0)
        LogWarning("preferences: recovered " + std::to_string(copied) + " keys from the damaged file");
}

template <class Bind>
void SqlitePreferences::Write(const std::string& key, Kind kind, Bind&& bindValue) {
    if (!stmts_) return;
    sqlite3_stmt* s = stmts_->upsert;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, static_cast<int>(kind));
    bindValue(s);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) LogError("preferences: could not store \"" + key + "\": " + Message(db_));
}

template <class Read>
bool SqlitePreferences::Lookup(const std::string& key, Kind kind, Read&& read) const {
    if (!stmts_) return false;
    sqlite3_stmt* s = stmts_->select;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_int(s, 0) == static_cast<int>(kind)) {
        read(s);
        found = true;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        LogError("preferences: could not read \"" + key + "\": " + Message(db_));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

void SqlitePreferences::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqlitePreferences::SetFloat(const std::string& key, float value) {
    // SQLite keeps NaN as NULL; the float kind reads NULL back as NaN.
    Write(key, Kind::Float, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) const {
    int result = defaultValue;
    Lookup(key, Kind::Int, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
    return result;
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
    float result = defaultValue;
    Lookup(key, Kind::Float, [&](sqlite3_stmt* s) {
        result = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string result = defaultValue;
    Lookup(key, Kind::String, [&](sqlite3_stmt* s) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return result;
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    if (!stmts_) return false;
    sqlite3_stmt* s = stmts_->exists;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

void SqlitePreferences::BeginBatch() {
    if (batchDepth_++ > 0 || !db_) return;
    // IMMEDIATE takes the write lock now, so no write of the batch can fail
    // half way for want of it.
    if (Exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK)
        batchOpen_ = true;
    else
        LogError("preferences: cannot begin a batch (" + Message(db_) +
                 "); its writes are stored one by one");
}

void SqlitePreferences::EndBatch(bool commit) {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) return;
    batchOpen_ = false;
    if (!commit) {
        Exec(db_, "ROLLBACK");
        LogWarning("preferences: a batch of writes was abandoned; none of it is stored");
        return;
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) {
        LogError("preferences: could not store a batch of writes (" + Message(db_) + "); none of it is kept");
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    }
}

std::string SqlitePreferences::IntegrityCheck() const {
    if (!db_) return "no database";
    std::vector<std::string> rows;
    int rc = Exec(db_, "PRAGMA integrity_check", &rows);
    if (rc != SQLITE_OK) return "integrity check failed: " + Message(db_);
    std::string out;
    for (const auto& r : rows) out += (out.empty() ? "" : "\n") + r;
    return out;
}

}  // namespace eng
