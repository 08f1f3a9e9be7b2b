// A rescue of a damaged store is killed at each of its steps in turn; the next
// launch must hold every key that could be read from the damaged file, keep
// the damaged file as it was, and leave a sound store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/sqlite/SqlitePreferences.h"
#include "tests/engine/sqlite/TempDir.h"
#include "tests/engine/sqlite/WreckedStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWonStages = 13;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store with kWonStages won stages whose last pages (an unrelated table) are wrecked.
std::string MakeDamagedStore(const fs::path& file) {
    {
        eng::SqlitePreferences prefs(file);
        for (int s = 1; s <= kWonStages; ++s) prefs.SetInt("1-1-" + std::to_string(s), 3);
    }
    return wreckedstore::WreckLastPages(file);
}

TEST(SqlitePreferencesRescueKill, AKillAtEveryStepOfARescueLosesNoReadableKey) {
    int killAt = 1;
    for (;; ++killAt) {
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        const std::string damaged = MakeDamagedStore(file);

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            eng::SqlitePreferences::SetRescueStepHook([&](const char*) {
                if (++step == killAt) raise(SIGKILL);
            });
            { eng::SqlitePreferences prefs(file); }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const bool ranThrough = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(ranThrough || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "step " << killAt;

        eng::SqlitePreferences next(file);  // the next launch
        ASSERT_EQ(next.access(), eng::SqlitePreferences::Access::Writable) << "killed at step " << killAt;
        EXPECT_EQ(next.IntegrityCheck(), "ok") << "killed at step " << killAt;
        for (int s = 1; s <= kWonStages; ++s)
            ASSERT_EQ(next.GetInt("1-1-" + std::to_string(s), -1), 3) << "stage " << s << " lost, killed at step " << killAt;
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos && ReadBytes(entry.path()) == damaged)
                ++kept;
            EXPECT_EQ(name.find(".rescue"), std::string::npos) << name << " left behind, step " << killAt;
        }
        EXPECT_EQ(kept, 1) << "the damaged file is not kept as it was, killed at step " << killAt;
        if (ranThrough) break;
    }
    // Every row copied, the completed rescue and the three moves.
    EXPECT_EQ(killAt, kWonStages + 4 + 1);
}

}  // namespace
