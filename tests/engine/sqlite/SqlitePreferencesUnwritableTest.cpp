// Stores that cannot be written still show what they hold, say why, and keep
// the run's writes in memory; a store another program holds makes no write
// wait, and what waited is stored once the lock is gone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/sqlite/SqlitePreferences.h"
#include "tests/engine/sqlite/TempDir.h"

namespace fs = std::filesystem;
using Access = eng::SqlitePreferences::Access;

namespace {

// The store closes on return, so tests start from a finished file. Check looks for the 3 and the
// 7, and overwrites the 0.
void StoreProgress(const fs::path& file) {
    eng::SqlitePreferences prefs(file);
    prefs.SetInt("Launched", 1);
    prefs.SetInt("1-1-1", 3);
    prefs.SetInt("1-1-2", 0);
    prefs.SetInt("Tip", 7);
}

// Opens the store, checks what the player would see, writes, and reads the write back.
// Returns an empty string when all is as expected, else what was not.
std::string Check(const fs::path& file, Access access, eng::SaveProblem problem, bool hasProgress) {
    eng::SqlitePreferences prefs(file);
    std::string out;
    // Differences are gathered as text instead of being reported to GoogleTest, because this may
    // run in a forked child whose failures the parent's test would not see.
    if (prefs.access() != access) out += "access " + std::to_string(static_cast<int>(prefs.access())) + "; ";
    if (prefs.Problem() != problem) out += "problem " + std::to_string(static_cast<int>(prefs.Problem())) + "; ";
    if (hasProgress && (prefs.GetInt("1-1-1", -1) != 3 || prefs.GetInt("Tip") != 7)) out += "progress not shown; ";
    // Done whatever the access is: even a store that can't reach its file must give the run its
    // own writes back.
    prefs.SetInt("1-1-2", 2);
    if (prefs.GetInt("1-1-2", -1) != 2) out += "the run's write is not seen; ";
    return out;
}

// Runs `check` in a child that cannot write where the test put the store:
// as the user nobody when the test runs as root (root writes anywhere), with
// `limit` on the size of any file it writes, SIGXFSZ ignored as a full disk gives.
std::string InChild(const std::function<std::string()>& check, bool otherUser, rlim_t limit = RLIM_INFINITY) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group goes first, since a process that has given up root may no longer change it.
        // Without root the switch is skipped, as the permission bits already bind the user.
        if (otherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        // With the signal ignored, a write beyond the limit fails with an error instead of killing
        // the child.
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        // The limit applies to files and not to pipes, so even with a limit of 0 the result can
        // still be sent.
        setrlimit(RLIMIT_FSIZE, &r);
        const std::string result = check();
        if (write(fds[1], result.data(), result.size()) < 0) _exit(4);
        // Leaves without running the exit handlers and stdio flushes inherited from the test
        // process.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop would never see the end
    // of the data.
    close(fds[1]);
    std::string result;
    char buf[256];
    // Reads to the end before waiting; the other way round, a child blocked on a full pipe and a
    // waiting parent would hold each other up.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Keeps a child that died from passing as an empty, and so good, result. The number is the raw
    // wait status: on Linux, exit code 3 shows as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed, status " + std::to_string(status);
    return result;
}

class SqlitePreferencesUnwritableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets a child running as another user enter the folder.
        chmod(dir_.path().c_str(), 0755);
        StoreProgress(file_);
    }
    // Runs before dir_ is destroyed. In a folder still at 0555, an ordinary user couldn't delete
    // the files.
    void TearDown() override { chmod(dir_.path().c_str(), 0755); }
    TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.db";
};

TEST_F(SqlitePreferencesUnwritableTest, AFolderThatRefusesWritesShowsTheProgressReadOnly) {
    chmod(file_.c_str(), 0444);
    // The folder is closed as well as the file, because SQLite creates its journal files beside
    // the database.
    chmod(dir_.path().c_str(), 0555);
    EXPECT_EQ(InChild([&] { return Check(file_, Access::ReadOnly, eng::SaveProblem::ReadOnly, true); }, true), "");
}

TEST_F(SqlitePreferencesUnwritableTest, AFullDiskAtLaunchShowsTheProgressReadOnly) {
    // With a limit of 0 no file can be written at all. The user stays the same, since the limit
    // binds root too.
    EXPECT_EQ(InChild([&] { return Check(file_, Access::ReadOnly, eng::SaveProblem::DiskFull, true); }, false, 0),
              "");
}

TEST_F(SqlitePreferencesUnwritableTest, AFolderInPlaceOfTheFileOrAFileInPlaceOfTheFolderIsNoFolder) {
    fs::create_directories(dir_.path() / "taken" / "prefs.db" / "inside");
    EXPECT_EQ(Check(dir_.path() / "taken" / "prefs.db", Access::Memory, eng::SaveProblem::NoFolder, false), "");
    // Here the parent of the path is the regular file that SetUp stored, so no folder exists to
    // hold a database.
    EXPECT_EQ(Check(file_ / "prefs.db", Access::Memory, eng::SaveProblem::NoFolder, false), "");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "taken" / "prefs.db" / "inside"));
}

// A second, raw connection that holds its lock from construction until Release. Release clears db,
// so the destructor does nothing after an explicit call.
struct OtherProgram {
    OtherProgram(const fs::path& file, const char* sql) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    ~OtherProgram() { Release(); }
    void Release() {
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), sqlite3_close(db);
        db = nullptr;
    }
    sqlite3* db = nullptr;
};

TEST_F(SqlitePreferencesUnwritableTest, AnExclusiveLockAtLaunchShowsTheProgressReadOnly) {
    // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read, hence the locking mode.
    // Setting value to itself is a real write that leaves the progress unchanged.
    OtherProgram other(file_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
    EXPECT_EQ(Check(file_, Access::ReadOnly, eng::SaveProblem::Locked, true), "");
}

TEST_F(SqlitePreferencesUnwritableTest, WritesThatMeetALockWaitInMemoryAndAreStoredWhenItGoes) {
    eng::LogCapture log;
    // Takes only the write lock: the store can still open and read, but its own writes are
    // refused.
    OtherProgram other(file_, "BEGIN IMMEDIATE; UPDATE prefs SET value = value;");
    {
        eng::SqlitePreferences prefs(file_);
        ASSERT_EQ(prefs.access(), Access::Writable);
        EXPECT_EQ(prefs.GetInt("1-1-1", -1), 3);
        for (int s = 2; s <= 4; ++s) prefs.SetInt("1-1-" + std::to_string(s), 3);
        prefs.SetString("EDLevel1", "2-5");
        EXPECT_EQ(prefs.Problem(), eng::SaveProblem::Locked);
        EXPECT_EQ(prefs.UnsavedWrites(), 4u);
        EXPECT_EQ(prefs.GetInt("1-1-4", -1), 3);
        EXPECT_EQ(prefs.GetString("EDLevel1"), "2-5");
        prefs.SetFloat("EDLevel1", 1.5f);  // another kind replaces, unsaved or not
        EXPECT_EQ(prefs.GetString("EDLevel1", "none"), "none");
        prefs.RetryUnsaved();
        // Five writes were made but four keys wait: three stages and EDLevel1, whose float took
        // the place of its string. A retry under the lock must neither lose nor double them.
        EXPECT_EQ(prefs.UnsavedWrites(), 4u);

        other.Release();
        prefs.RetryUnsaved();
        EXPECT_EQ(prefs.UnsavedWrites(), 0u);
        EXPECT_EQ(prefs.Problem(), eng::SaveProblem::None);
    }
    int lockLines = 0;
    for (const auto& line : log.Lines()) lockLines += line.find("another program holds it") != std::string::npos;
    EXPECT_EQ(lockLines, 1) << "one log line for the lock, not one per write";
    eng::SqlitePreferences again(file_);
    // Stage 1 comes from SetUp; 2 to 4 were written under the lock, with stage 2 replacing a
    // stored 0.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(again.GetInt("1-1-" + std::to_string(s), -1), 3) << s;
    EXPECT_EQ(again.GetFloat("EDLevel1"), 1.5f);
}

// The batch can't begin its transaction under the lock, so both writes wait in memory until Flush
// stores them. A batch abandoned afterwards must still drop its write, which shows that normal
// batches are back.
TEST_F(SqlitePreferencesUnwritableTest, ABatchThatCannotLockIsStoredWholeLater) {
    OtherProgram other(file_, "BEGIN IMMEDIATE; UPDATE prefs SET value = value;");
    eng::SqlitePreferences prefs(file_);
    {
        eng::Preferences::Batch batch(prefs);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
    }
    EXPECT_EQ(prefs.UnsavedWrites(), 2u);
    other.Release();
    prefs.Flush();
    EXPECT_EQ(prefs.UnsavedWrites(), 0u);
    try {
        eng::Preferences::Batch batch(prefs);
        prefs.SetInt("c", 3);
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(prefs.HasKey("c"));
}

}  // namespace
