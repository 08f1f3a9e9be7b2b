// The panel screenshot tools run away from the repository, where no game data
// is found: one line that names the missing file, exit 1, no picture, no crash.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ShotTools, WithoutGameDataSayWhichFileIsMissingAndFail) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directories.
    const fs::path home = fs::temp_directory_path() / ("blockaway-shots-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "bin");
    for (const char* tool : {BLOCKAWAY_GAMESHOTS_BIN, BLOCKAWAY_MENUSHOTS_BIN, BLOCKAWAY_SELECTSHOTS_BIN,
                             BLOCKAWAY_DAILYSHOTS_BIN}) {
        const fs::path copy = home / "bin" / fs::path(tool).filename();
        fs::copy_file(tool, copy, fs::copy_options::overwrite_existing);
        const fs::path out = home / "out";
        // The working directory is changed and the variable dropped for this one command, because
        // a BLOCKAWAY_ASSETS inherited from the caller could lead the tool to real data.
        const programrun::ProgramRun run =
            programrun::Run("cd " + programrun::Quote(home.string()) + " && env -u BLOCKAWAY_ASSETS " +
                            programrun::Quote(copy.string()) + " " + programrun::Quote(out.string()));
        const std::string name = copy.filename().string();
        // The shell turns a death by signal n into status 128 + n, so an abort (signal 6) shows as
        // 134 and cannot pass for the orderly exit 1.
        EXPECT_EQ(run.status, 1) << name << " (above 128: ended by a signal)\n" << run.err;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_NE(run.err.find("UIPanelType.json is missing"), std::string::npos) << name << ": " << run.err;
        // A missing directory and an empty one both pass. exists() has to come first, since
        // is_empty() throws on a path that is not there.
        EXPECT_FALSE(fs::exists(out) && !fs::is_empty(out)) << name << " wrote pictures of nothing";
        // All tools share this directory, so pictures left by one would be blamed on the next.
        fs::remove_all(out);
    }
    fs::remove_all(home);
}

}  // namespace
