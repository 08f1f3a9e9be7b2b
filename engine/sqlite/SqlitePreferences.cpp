/*
 * Keeps typed key/value settings in one SQLite table and goes on working when the file cannot be
 * written. Opening checks the file, rescues a damaged one into a fresh store, and otherwise falls
 * back to reading it or to memory alone. A write goes into the open batch's transaction or through
 * `unsaved_`, a queue that is stored in one transaction and emptied only once that commits. Reads
 * ask `unsaved_` before the table, so a queued value hides the older stored one. `batchDepth_` and
 * `batchOpen_` decide which of the two paths a write takes.
 */
#include "engine/sqlite/SqlitePreferences.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// How long a write made during a frame may wait for a lock another program holds.
constexpr int kFrameWaitMs = 2;
// How long a flush (quit, the background report) waits for it.
constexpr int kFlushWaitMs = 500;

// One hook for the whole process, shared by the stores in it. Being a function-local static, it is
// constructed on first use, whatever the order in which other globals start.
std::function<void(const char*)>& RescueStepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

// Runs the hook synchronously between two steps of a rescue, so the files on disk are exactly in
// the state the name tells. An empty hook is skipped.
void Step(const char* name) {
    if (RescueStepHook()) RescueStepHook()(name);
}

// `value` has no declared type, so SQLite converts nothing on the way in: the string "12" stays
// text and does not become the number 12.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 int, 1 float, 2 string
    " value)";
// The update replaces `kind` together with `value`, so a key first stored as an int can later be
// stored as a string without a stale kind beside it.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM prefs WHERE key = ?1";

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Result codes that mean the file itself is bad, as opposed to a file we may
// not touch right now (permissions, locks, I/O): only the former is rescued.
bool IsDamage(int code) {
    // Extended codes carry detail above the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff
    // gives 5, SQLITE_BUSY. SQLITE_ERROR counts as damage because a `prefs` table with other
    // columns fails with it when the statements are prepared.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// What a refusal of SQLite means for the player.
SaveProblem Classify(sqlite3* db, int code, const fs::path& file) {
    // The order of the tests matters, since one refusal can fit several. A lock is ruled out
    // first, then a full disk. The path is looked at before the read-only codes because opening a
    // directory also gives SQLITE_CANTOPEN, which would otherwise be reported as ReadOnly.
    const int primary = code & 0xff;
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return SaveProblem::Locked;
    if (primary == SQLITE_FULL || err == ENOSPC || err == EDQUOT || err == EFBIG) return SaveProblem::DiskFull;
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (fs::is_directory(file, ec) || (!folder.empty() && fs::exists(folder, ec) && !fs::is_directory(folder, ec)))
        return SaveProblem::NoFolder;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH || primary == SQLITE_CANTOPEN ||
        err == EACCES || err == EPERM || err == EROFS)
        return SaveProblem::ReadOnly;
    return SaveProblem::Failed;
}

// Runs SQL whose rows, if any, are collected as the first column's text.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    // Prepares just the first statement in `sql`, so pass one at a time. When this fails `stmt`
    // stays null and there is nothing to finalize.
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows->emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    // Hands back SQLITE_OK for a finished statement, so callers compare with one code whether or
    // not rows came. On an error, `rows` may already hold those read before it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// UTC time as 15 characters, eight digits, a dash and six digits, which sort by age in a folder
// listing. Two calls in the same second give the same text; FreeName settles such clashes.
std::string TimeSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    return fs::path(p.string() + suffix);
}

// A name beside `file` that nothing uses yet: file + suffix, then suffix-1, ...
fs::path FreeName(const fs::path& file, const std::string& suffix) {
    std::error_code ec;
    fs::path target = WithSuffix(file, suffix);
    for (int n = 1; fs::exists(target, ec); ++n) target = WithSuffix(file, suffix + "-" + std::to_string(n));
    return target;
}

// What SQLite may keep beside a database, found by the database's name plus these endings. They
// have to move with their file: left behind, they would be taken for the journal of whatever file
// gets that name next.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Renames are only durable once their folder is synced.
void SyncFolder(const fs::path& folder) {
    // An empty folder means a bare file name, so the current directory is synced. Failing to open
    // it is passed over, and the rename then stands without the added durability.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Made for the rescue file, which BuildRescue writes with a rollback journal and so has no -wal or
// -shm. Files that do not exist are no error here.
void RemoveWithJournal(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(WithSuffix(file, "-journal"), ec);
}

// A URI that opens `file` without any locking, for a store another program holds
// or a folder that will not even take the shared-memory file.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    // These three characters have a meaning in a URI and are escaped: a file named "a#b" ends as
    // "a%23b?immutable=1". Unescaped, '#' or '?' would cut the path short. The absolute path also
    // keeps a relative name from being misread after "file:".
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

const char* Explain(SaveProblem p) {
    switch (p) {
        case SaveProblem::NoFolder: return "its path is not a usable file";
        case SaveProblem::ReadOnly: return "it cannot be written";
        case SaveProblem::DiskFull: return "the disk is full";
        case SaveProblem::Locked: return "another program holds it";
        case SaveProblem::Failed: return "it refuses writes";
        case SaveProblem::None: break;
    }
    return "no problem";
}

}  // namespace

// Replaces the hook for the whole process, not for one store; pass an empty function to turn it
// off. It has to be set before the constructor runs to see a rescue, as rescues happen there.
void SqlitePreferences::SetRescueStepHook(std::function<void(const char*)> hook) {
    RescueStepHook() = std::move(hook);
}

// Owns the three prepared statements of the open connection. Close destroys it before closing the
// database. Handles not yet prepared are null, which sqlite3_finalize accepts, so a Prepare that
// stopped half way is still cleaned up.
struct SqlitePreferences::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;

    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_finalize(exists);
    }
    // Needs the `prefs` table to exist, since SQLite resolves names while preparing. Call it once
    // per object: a second call would overwrite the handles without finalizing them.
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
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    // Has to come before the first opening. A read-write open creates a missing file, and a
    // complete rescue waiting beside it would then look unfinished and be deleted.
    FinishInterruptedRescue();

    std::string error;
    SaveProblem why = SaveProblem::None;
    OpenResult result = OpenFile(file_, OpenAs::ReadWrite, error, why);
    if (result == OpenResult::Damaged) {
        LogError("preferences: " + file_.string() + " is damaged or not a preferences store (" + error +
                 "); rescuing its readable keys into a fresh store");
        // The rescue renames the file and its journals, so this connection must let go of them
        // first.
        Close();
        if (Rescue()) {
            result = OpenFile(file_, OpenAs::ReadWrite, error, why);
        } else {
            why = SaveProblem::Failed;
            error = "the rescue failed";
        }
    }
    if (result == OpenResult::Ok) {
        access_ = Access::Writable;
        return;
    }
    Close();
    problem_ = why == SaveProblem::None ? SaveProblem::Failed : why;

    // Show what the file holds even though nothing can be stored in it.
    std::string readError;
    SaveProblem ignored;
    // A missing file or a directory has nothing to show. For a real file the ordinary read-only
    // opening goes first, as it still respects locks; the immutable one ignores them and is tried
    // only after that fails.
    if (fs::is_regular_file(file_, ec)) {
        for (OpenAs as : {OpenAs::ReadOnly, OpenAs::Immutable}) {
            if (OpenFile(file_, as, readError, ignored) == OpenResult::Ok) {
                access_ = Access::ReadOnly;
                LogError("preferences: cannot write " + file_.string() + ": " + Explain(problem_) + " (" +
                         error + "); its progress is shown read-only and progress of this run is kept in "
                         "memory only");
                return;
            }
            // A failed OpenFile can leave `db_` set, and the next one overwrites it, so it is
            // closed between attempts.
            Close();
        }
    }
    LogError("preferences: cannot use " + file_.string() + ": " + Explain(problem_) + " (" + error +
             "); progress of this run is kept in memory only");
}

SqlitePreferences::~SqlitePreferences() {
    // A batch still open here was cut short: nothing of it is committed.
    if (batchOpen_) Exec(db_, "ROLLBACK");
    // StoreUnsaved refuses to run while this flag is set, so it is cleared before the last attempt
    // below.
    batchOpen_ = false;
    if (!unsaved_.empty() && access_ == Access::Writable) StoreUnsaved(kFlushWaitMs);
    if (!unsaved_.empty() && access_ == Access::Writable)
        LogError("preferences: " + std::to_string(unsaved_.size()) + " writes could not be stored in " +
                 file_.string() + " (" + Explain(problem_) + ") and are lost");
    Close();
}

// Opens `path` into `db_` and prepares the statements. Anything but Ok leaves the reason in
// `error` and `why`, and the caller must call Close. Damaged is returned for ReadWrite alone, the
// one mode the constructor follows with a rescue; the same fault in the other modes is Unusable.
SqlitePreferences::OpenResult SqlitePreferences::OpenFile(const fs::path& path, OpenAs as, std::string& error,
                                                          SaveProblem& why) {
    int rc = as == OpenAs::ReadWrite
                 ? sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
             : as == OpenAs::ReadOnly
                 ? sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr)
                 : sqlite3_open_v2(ImmutableUri(path).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto fail = [&](int code, const std::string& what) {
        error = what + ": " + Message(db_);
        why = Classify(db_, code, path);
        return IsDamage(code) && as == OpenAs::ReadWrite ? OpenResult::Damaged : OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    // SQLite opens a file it may not write read-only without a word.
    if (as == OpenAs::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        why = SaveProblem::ReadOnly;
        return OpenResult::Unusable;
    }
    // From here on codes may carry extended bits, which is why IsDamage and Classify mask them
    // off.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kFrameWaitMs);

    // Look before touching anything, so a file that turns out not to be ours is
    // rescued from exactly as it was found. The first statement reads the
    // header: a file that is not a database fails here.
    std::vector<std::string> check;
    if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, "check");
    // A sound database answers with the single row "ok"; otherwise the rows describe what is
    // wrong, and the first is kept for the log.
    if (check.size() != 1 || check[0] != "ok") {
        error = "check: " + (check.empty() ? std::string("no answer") : check[0]);
        why = SaveProblem::Failed;
        return as == OpenAs::ReadWrite ? OpenResult::Damaged : OpenResult::Unusable;
    }
    std::vector<std::string> tables;
    if ((rc = Exec(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables)) !=
        SQLITE_OK)
        return fail(rc, "schema");
    stmts_ = std::make_unique<Statements>();
    // With no table yet the handles stay null until the table is created further down. A read-only
    // opening never gets that far and is refused when the table is missing.
    if (!tables.empty() && (rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail(rc, "statements");
    if (as != OpenAs::ReadWrite) {
        if (tables.empty()) {
            error = "no preferences in it";
            return OpenResult::Unusable;
        }
        return OpenResult::Ok;
    }

    std::vector<std::string> mode;
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, "journal mode");
    // SQLite does not fail when it cannot switch to WAL: it returns the mode that stays in force.
    // The store works with that mode too, so this is a warning and no refusal.
    if (mode.empty() || mode[0] != "wal")
        LogWarning("preferences: WAL journal not available for " + path.string() + "; using " +
                   (mode.empty() ? std::string("the default journal") : mode[0]));
    // In WAL mode FULL syncs the log at each commit, so a committed write outlasts a power cut.
    // NORMAL could lose the latest ones.
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "synchronous");
    if (tables.empty()) {
        if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK) return fail(rc, "table");
        if ((rc = stmts_->Prepare(db_)) != SQLITE_OK) return fail(rc, "statements");
    }
    return OpenResult::Ok;
}

// Statements go first, because sqlite3_close_v2 keeps a connection alive until its last statement
// is finalized. Calling this again does no harm.
void SqlitePreferences::Close() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Reads from the files present how far an earlier Rescue got. No rescue file: nothing to do.
// Rescue and store both present: it stopped before the damaged file moved, and the copy may be
// partial. Rescue alone: the copy was committed before the move, so it can take the store's name.
// Rescue must keep its order of steps for this to hold.
void SqlitePreferences::FinishInterruptedRescue() {
    const fs::path rescue = WithSuffix(file_, ".rescue");
    std::error_code ec;
    if (!fs::exists(rescue, ec)) return;
    if (fs::exists(file_, ec)) {
        // Cut short before the damaged file moved: it is still in place and is rescued again.
        RemoveWithJournal(rescue);
        LogWarning("preferences: removed the unfinished rescue " + rescue.string());
        return;
    }
    // The damaged file had moved aside, so the rescue was complete. Journal
    // files of the damaged file still here would be replayed into it.
    const std::string left = ".damaged-" + TimeSuffix() + "-left";
    for (const char* side : kSideFiles) {
        const fs::path from = WithSuffix(file_, side);
        if (fs::exists(from, ec)) fs::rename(from, FreeName(file_, left + side), ec);
    }
    fs::rename(rescue, file_, ec);
    if (ec) {
        LogError("preferences: could not finish the rescue " + rescue.string() + ": " + ec.message());
        return;
    }
    SyncFolder(file_.parent_path());
    LogWarning("preferences: finished a rescue that was cut short; " + file_.string() + " holds the rescued keys");
}

// Builds the copy under another name, moves the damaged file aside, then gives the copy the
// store's name. At no point is the damaged file deleted. The database must be closed before the
// call and opened again after it.
bool SqlitePreferences::Rescue() {
    const fs::path rescue = WithSuffix(file_, ".rescue");
    // BuildRescue would open a leftover file and add to it, mixing old rows into the new copy.
    RemoveWithJournal(rescue);
    if (!BuildRescue(file_, rescue)) {
        RemoveWithJournal(rescue);
        return false;
    }
    Step("rescue complete");
    // The copy's name must be on disk before the damaged file loses its own; otherwise a power cut
    // after the move could leave neither under a name the next start looks for.
    SyncFolder(file_.parent_path());

    std::error_code ec;
    const fs::path target = FreeName(file_, ".damaged-" + TimeSuffix());
    fs::rename(file_, target, ec);  // the point of no return
    if (ec) {
        LogError("preferences: could not move " + file_.string() + " aside: " + ec.message());
        RemoveWithJournal(rescue);
        return false;
    }
    Step("damaged moved");
    // The journals follow under the new name, so the kept file still opens with its own: "X-wal"
    // becomes the target's name plus "-wal". They must be gone before the copy takes the old name.
    for (const char* side : kSideFiles) {
        const fs::path from = WithSuffix(file_, side);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(target, side), ec);
    }
    Step("journal moved");
    fs::rename(rescue, file_, ec);
    if (ec) {
        LogError("preferences: could not put the rescue in place: " + ec.message());
        // The rescue file is left where it is. The next start finds it without a store beside it,
        // and FinishInterruptedRescue tries the rename again.
        return false;
    }
    SyncFolder(file_.parent_path());
    Step("rescue in place");
    movedAside_ = target;
    LogWarning("preferences: the damaged file is kept as " + target.string());
    return true;
}

// Copies the readable rows of `from` into a new store at `to`, in one transaction. True means the
// copy is complete and committed, not that it found rows: a file that is no database yields an
// empty store, and the caller still moves the old file aside.
bool SqlitePreferences::BuildRescue(const fs::path& from, const fs::path& to) {
    sqlite3* out = nullptr;
    // A rollback journal, so that the finished rescue is one self-contained file.
    if (sqlite3_open_v2(to.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        Exec(out, "PRAGMA journal_mode=DELETE") != SQLITE_OK || Exec(out, "PRAGMA synchronous=FULL") != SQLITE_OK ||
        Exec(out, kCreateTable) != SQLITE_OK) {
        LogError("preferences: cannot make the rescue " + to.string() + ": " + Message(out));
        sqlite3_close_v2(out);
        return false;
    }
    sqlite3* old = nullptr;
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* upsert = nullptr;
    int copied = 0;
    bool ok = Exec(out, "BEGIN") == SQLITE_OK &&
              sqlite3_prepare_v2(out, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    if (ok && sqlite3_open_v2(from.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(old, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
        // Ends at the first answer that is not a row, be it the end of the table or a damaged
        // page; rows read before it are kept.
        while (ok && sqlite3_step(rows) == SQLITE_ROW) {
            int kind = sqlite3_column_int(rows, 1);
            // Damage can garble single cells. A key that is not text or a kind outside 0 to 2
            // could not be read back by the getters, so the row is passed over and the copy goes
            // on.
            if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || kind < 0 || kind > 2) continue;
            // A statement that has been stepped refuses new bindings until it is reset.
            sqlite3_reset(upsert);
            // Binding the column's value as it is keeps its storage type, so ints, floats, text
            // and NULL (a stored NaN) arrive unchanged.
            sqlite3_bind_value(upsert, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_int(upsert, 2, kind);
            sqlite3_bind_value(upsert, 3, sqlite3_column_value(rows, 2));
            if (sqlite3_step(upsert) == SQLITE_DONE) ++copied;
            Step("copy row");
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(old);
    sqlite3_finalize(upsert);
    ok = ok && Exec(out, "COMMIT") == SQLITE_OK;
    if (!ok) LogError("preferences: cannot complete the rescue " + to.string() + ": " + Message(out));
    sqlite3_close_v2(out);
    if (ok && copied > 0)
        LogWarning("preferences: recovered " + std::to_string(copied) + " keys from the damaged file");
    return ok;
}

// Logs when the kind of problem changes, so repeated tries against the same lock give one line.
// StoreUnsaved sets `problem_` back to None on success, and a later refusal is logged afresh.
void SqlitePreferences::NoteProblem(SaveProblem problem, const std::string& why) {
    if (problem == problem_) return;
    problem_ = problem;
    LogError("preferences: cannot store progress in " + file_.string() + " now: " + Explain(problem) + " (" + why +
             "); " + std::to_string(unsaved_.size()) + " writes are kept in memory and tried again");
}

// Writes one row inside whatever transaction is open; the caller begins and commits it. On false
// the reason is still in the connection's error state, so read it before running other SQL.
bool SqlitePreferences::StoreRow(const std::string& key, const Value& value) {
    sqlite3_stmt* s = stmts_->upsert;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The variant's index is the number kept in the file: 0 int, 1 float, 2 string. Reordering the
    // alternatives of `Value` would make existing stores unreadable.
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite keeps NaN as NULL; the float kind reads NULL back as NaN.
        sqlite3_bind_double(s, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    // Drops the copies of key and text that SQLITE_TRANSIENT made, which a reset alone would hold
    // until the next write.
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

// Stores the whole queue or none of it, waiting up to `waitMs` for the write lock. True means
// nothing is left waiting. On failure `unsaved_` is untouched, so the call can simply be repeated.
bool SqlitePreferences::StoreUnsaved(int waitMs) {
    if (unsaved_.empty()) return true;
    if (access_ != Access::Writable || batchOpen_ || !stmts_) return false;
    sqlite3_busy_timeout(db_, waitMs);
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    // The longer wait is meant for taking the lock alone; later work during a frame is back to the
    // short one.
    sqlite3_busy_timeout(db_, kFrameWaitMs);
    if (rc != SQLITE_OK) {
        NoteProblem(Classify(db_, rc, file_), Message(db_));
        return false;
    }
    for (const auto& [key, value] : unsaved_) {
        if (!StoreRow(key, value)) {
            rc = sqlite3_errcode(db_);
            break;
        }
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        // The message and the code's meaning are taken before the rollback, which would overwrite
        // the connection's last error.
        const std::string why = Message(db_);
        const SaveProblem problem = Classify(db_, rc, file_);
        // Some failures, a full disk among them, can make SQLite roll back by itself. Autocommit
        // is then on again and a second ROLLBACK would be an error.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        NoteProblem(problem, why);
        return false;
    }
    if (problem_ != SaveProblem::None && unsaved_.size() > 1)
        LogInfo("preferences: " + std::to_string(unsaved_.size()) + " writes kept in memory are stored now");
    else if (problem_ != SaveProblem::None)
        LogInfo("preferences: the store takes writes again");
    unsaved_.clear();
    problem_ = SaveProblem::None;
    return true;
}

// Outside a batch the value joins the queue first and the queue is then stored, so earlier refused
// writes go along with it. The queue keeps one value per key: 5 and then 7 written to a key while
// the file is locked leave just the 7 to store.
void SqlitePreferences::Write(const std::string& key, Value value) {
    if (batchOpen_) {
        if (StoreRow(key, value)) return;
        NoteProblem(Classify(db_, sqlite3_errcode(db_), file_), Message(db_));
    }
    unsaved_[key] = std::move(value);
    // Read-only and in-memory stores keep the write for the run; a batch that
    // could not take the lock stores its writes together when it ends.
    if (access_ != Access::Writable || batchDepth_ > 0) return;
    StoreUnsaved(kFrameWaitMs);
}

void SqlitePreferences::RetryUnsaved() {
    // A wait of 0 gives up at once when another program holds the lock. Inside a batch nothing is
    // tried, as its writes have to go in together.
    if (batchDepth_ == 0) StoreUnsaved(0);
}

void SqlitePreferences::Flush() {
    if (batchDepth_ == 0) StoreUnsaved(kFlushWaitMs);
}

// The pointer leads into `unsaved_` and must be used before the queue changes.
const SqlitePreferences::Value* SqlitePreferences::Unsaved(const std::string& key) const {
    auto it = unsaved_.find(key);
    return it == unsaved_.end() ? nullptr : &it->second;
}

// Calls `read` with the statement on the key's row, where column 0 is the kind and column 1 the
// value. `read` must copy what it needs, since the reset ends the row. It uses the writing
// connection, so writes of a batch still open are seen. A row of another kind counts as not found
// and nothing is converted.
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
    Write(key, value);
}

void SqlitePreferences::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) const {
    // A queued value of another kind gives the default and does not fall back to the table, whose
    // row is already out of date: after SetString on a key, GetInt returns its default whether or
    // not the string has been stored.
    if (const Value* v = Unsaved(key)) return v->index() == 0 ? std::get<int>(*v) : defaultValue;
    int result = defaultValue;
    Lookup(key, Kind::Int, [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 1); });
    return result;
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
    if (const Value* v = Unsaved(key)) return v->index() == 1 ? std::get<float>(*v) : defaultValue;
    float result = defaultValue;
    Lookup(key, Kind::Float, [&](sqlite3_stmt* s) {
        result = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return result;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    if (const Value* v = Unsaved(key)) return v->index() == 2 ? std::get<std::string>(*v) : defaultValue;
    std::string result = defaultValue;
    Lookup(key, Kind::String, [&](sqlite3_stmt* s) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The length comes from SQLite, so a string with a zero byte inside is read back whole.
        // The text is fetched first because that call can convert the value and change its byte
        // count.
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return result;
}

// Asks about the key whatever its kind, so it can be true where GetInt still returns the default.
bool SqlitePreferences::HasKey(const std::string& key) const {
    if (Unsaved(key)) return true;
    if (!stmts_) return false;
    sqlite3_stmt* s = stmts_->exists;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

// Batches nest by counting, and the outermost call alone opens a transaction or takes the
// snapshot. Each call needs its EndBatch; until the count is back at 0, RetryUnsaved and Flush do
// nothing.
void SqlitePreferences::BeginBatch() {
    if (batchDepth_++ > 0) return;
    // IMMEDIATE takes the write lock now, so no write of the batch can fail
    // half way for want of it. Without the lock (or behind unsaved writes) the
    // batch's writes wait in memory and are stored together when it ends.
    if (access_ == Access::Writable && unsaved_.empty() && Exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK) {
        batchOpen_ = true;
        return;
    }
    // The snapshot lets an abandoned batch drop its own writes and keep those that were queued
    // before it.
    beforeBatch_ = unsaved_;
}

// Only the call that brings the depth to 0 acts, and its `commit` decides for the whole batch.
// With two nested batches the depth goes 1, 2, 1, 0. A call without a batch is ignored.
void SqlitePreferences::EndBatch(bool commit) {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (!batchOpen_) {
        if (!commit) {
            unsaved_ = std::move(beforeBatch_);
            LogWarning("preferences: a batch of writes was abandoned; none of it is stored");
        }
        beforeBatch_.clear();
        // The depth is 0 by now and the batch's writes go in one transaction with any queued
        // earlier. If the store refuses, they stay queued for RetryUnsaved or Flush.
        if (commit) StoreUnsaved(kFrameWaitMs);
        return;
    }
    batchOpen_ = false;
    if (!commit) {
        Exec(db_, "ROLLBACK");
        LogWarning("preferences: a batch of writes was abandoned; none of it is stored");
        return;
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) {
        LogError("preferences: could not store a batch of writes (" + Message(db_) + "); none of it is kept");
        // A transaction left open would make the next BEGIN fail, so it is closed unless SQLite
        // has already done so.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    }
}

// Gives "ok" for a sound store, else the problems found, one to a line. It also compares indexes
// with their tables, which the quick check at opening skips, and reads the whole file, so its time
// grows with the store.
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
