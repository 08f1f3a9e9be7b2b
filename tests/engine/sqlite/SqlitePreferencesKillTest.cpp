// A writer process is killed at a random moment, over and over; every write it
// had seen return must be in the file afterwards, and the file must be sound.
// A writer of batches, killed the same way, leaves each batch whole or absent.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/sqlite/SqlitePreferences.h"
#include "tests/engine/sqlite/TempDir.h"

namespace {

std::string Key(int round, int32_t i) {
    std::string key = "r";
    key += std::to_string(round);
    key += '-';
    key += std::to_string(i);
    return key;
}

// Child side: writes the three kinds in turn and reports each write after it returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int reportFd) {
    eng::SqlitePreferences prefs(file);
    for (int32_t i = 0; i < 1000000; ++i) {
        switch (i % 3) {
            case 0:
                prefs.SetInt(Key(round, i), i);
                break;
            case 1:
                prefs.SetFloat(Key(round, i), i + 0.25f);
                break;
            default:
                prefs.SetString(Key(round, i), std::to_string(i) + "v");
                break;
        }
        prefs.SetInt("last", i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
}

bool ReadReport(int fd, int32_t& out) {
    size_t got = 0;
    auto* p = reinterpret_cast<char*>(&out);
    while (got < sizeof out) {
        ssize_t n = read(fd, p + got, sizeof out - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SqlitePreferencesKill, EveryReturnedWriteSurvivesSigkill) {
    TempDir dir;
    const auto file = dir.path() / "prefs.db";
    std::mt19937 rng(20261222);

    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);

        std::vector<int32_t> reported;
        int32_t i = 0;
        ASSERT_TRUE(ReadReport(fds[0], i)) << "the writer reported nothing";
        reported.push_back(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<>(5, 250)(rng)));
        kill(child, SIGKILL);
        while (ReadReport(fds[0], i)) reported.push_back(i);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        eng::SqlitePreferences prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        ASSERT_TRUE(prefs.MovedAside().empty());
        EXPECT_EQ(prefs.IntegrityCheck(), "ok") << "round " << round;
        for (int32_t w : reported) {
            const std::string key = Key(round, w);
            if (w % 3 == 0) {
                ASSERT_EQ(prefs.GetInt(key, -1), w) << key;
            } else if (w % 3 == 1) {
                ASSERT_EQ(prefs.GetFloat(key, -1.f), w + 0.25f) << key;
            } else {
                ASSERT_EQ(prefs.GetString(key), std::to_string(w) + "v") << key;
            }
        }
        EXPECT_GE(prefs.GetInt("last", -1), reported.back());
        std::fprintf(stderr, "round %d: %zu writes reported before the kill\n", round, reported.size());
        // Earlier rounds are still all there too.
        if (round > 0) {
            EXPECT_TRUE(prefs.HasKey(Key(round - 1, 0)));
        }
    }
}

// Child side: batch b writes kBatchKeys keys "b<b>-<k>" and then "Launched" = b,
// the way a first launch ends with its marker; reported once the batch ended.
constexpr int kBatchKeys = 40;

[[noreturn]] void WriteBatchesUntilKilled(const std::filesystem::path& file, int reportFd) {
    eng::SqlitePreferences prefs(file);
    for (int32_t b = 0; b < 1000000; ++b) {
        {
            eng::Preferences::Batch batch(prefs);
            for (int k = 0; k < kBatchKeys; ++k)
                prefs.SetInt("b" + std::to_string(b) + "-" + std::to_string(k), b);
            prefs.SetInt("Launched", b);
        }
        if (write(reportFd, &b, sizeof b) != sizeof b) _exit(2);
    }
    _exit(0);
}

TEST(SqlitePreferencesKill, ABatchCutShortLeavesNothingOfItAndTheMarkerOnlyWithTheRest) {
    std::mt19937 rng(20261223);
    for (int round = 0; round < 6; ++round) {
        TempDir dir;
        const auto file = dir.path() / "prefs.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteBatchesUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        int32_t last = -1, b = 0;
        // Round 0 kills as early as it can, inside the very first batch or before it.
        if (round > 0) {
            ASSERT_TRUE(ReadReport(fds[0], b)) << "the writer reported nothing";
            last = b;
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<>(1, 120)(rng)));
        }
        kill(child, SIGKILL);
        while (ReadReport(fds[0], b)) last = b;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        eng::SqlitePreferences prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.IntegrityCheck(), "ok") << "round " << round;
        const int marker = prefs.GetInt("Launched", -1);
        EXPECT_GE(marker, last) << "a batch that had ended is lost, round " << round;
        // Every batch up to the marker is whole; the one after it left nothing.
        for (int32_t n = 0; n <= marker + 1; ++n) {
            int present = 0;
            for (int k = 0; k < kBatchKeys; ++k)
                present += prefs.HasKey("b" + std::to_string(n) + "-" + std::to_string(k)) ? 1 : 0;
            EXPECT_EQ(present, n <= marker ? kBatchKeys : 0) << "batch " << n << ", round " << round;
        }
        std::fprintf(stderr, "round %d: %d batches stored before the kill\n", round, marker + 1);
    }
}

}  // namespace
