/*
 * Checks how asset files are found and read below a root folder, which paths are refused, and
 * where the root comes from. The fixture builds a small tree in the temporary folder and points
 * the process-wide root at it before each test. Afterwards it clears the root and deletes the
 * tree, so no test leaves its root behind.
 */
#include "engine/base/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {
// <tmp>/secret.txt beside <tmp>/assets/{LevelData/1-1.json, empty.txt}
class AssetsTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's trees.
    // `root` is built from this member, so it must stay declared after it.
    fs::path dir = fs::temp_directory_path() / ("blockaway-assets-" + std::to_string(::getpid()));
    fs::path root = dir / "assets";

    void SetUp() override {
        fs::create_directories(root / "LevelData");
        Write(root / "LevelData/1-1.json", R"({"Items":[]})");
        Write(root / "empty.txt", "");
        Write(dir / "secret.txt", "outside");
        eng::Assets::SetRoot(root);
    }
    void TearDown() override {
        eng::Assets::SetRoot({});
        fs::remove_all(dir);
    }
    static void Write(const fs::path& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a test reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
};
}  // namespace

TEST_F(AssetsTest, ReadsFilesUnderTheRoot) {
    EXPECT_EQ(eng::Assets::ReadText("LevelData/1-1.json"), R"({"Items":[]})");
    EXPECT_EQ(eng::Assets::ReadText("LevelData/../empty.txt"), "") << "stays inside: allowed";
    EXPECT_TRUE(eng::Assets::Exists("LevelData/1-1.json"));
    // A folder does not count as an existing asset.
    EXPECT_FALSE(eng::Assets::Exists("LevelData"));

    eng::LogCapture log;
    // A missing file gives nullopt, which differs from the empty string of an empty file.
    EXPECT_EQ(eng::Assets::ReadText("LevelData/9-9.json"), std::nullopt);
    EXPECT_TRUE(log.Contains("9-9.json"));
}

TEST_F(AssetsTest, RefusesPathsThatLeaveTheRoot) {
    // This file exists, so a refusal must come from the path and not from a failed open. The
    // string stays alive because the array holds its c_str().
    std::string secret = (dir / "secret.txt").string();
    const char* refused[] = {"../secret.txt", "LevelData/../../secret.txt", "..", "", secret.c_str(),
                             "/etc/passwd"};
    for (const char* path : refused) {
        eng::LogCapture log;
        EXPECT_EQ(eng::Assets::ReadText(path), std::nullopt) << path;
        EXPECT_FALSE(eng::Assets::Exists(path)) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
    }
    eng::LogCapture log;
    // The explicit length carries the text past the NUL: 18 characters, the NUL and 4 more make
    // 23.
    EXPECT_EQ(eng::Assets::ReadText(std::string_view("LevelData/1-1.json\0../x", 23)), std::nullopt);
    EXPECT_TRUE(log.Contains("1-1.json?../x")) << "the log line shows the NUL, never cut at it";
}

TEST_F(AssetsTest, RootComesFromTheEnvironmentThenBesideTheBuild) {
    const char* saved = std::getenv("BLOCKAWAY_ASSETS");
    // The value is copied because a later setenv may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    ::setenv("BLOCKAWAY_ASSETS", root.c_str(), 1);
    // An empty root drops the fixture's folder and makes the search start again.
    eng::Assets::SetRoot({});
    EXPECT_EQ(eng::Assets::Root(), root);

    ::unsetenv("BLOCKAWAY_ASSETS");
    eng::Assets::SetRoot({});
    // The test binary lives in build/<preset>/bin, three levels below the repository.
    EXPECT_EQ(fs::weakly_canonical(eng::Assets::Root()),
              fs::weakly_canonical(fs::path(BLOCKAWAY_SOURCE_DIR) / "assets"));
    if (saved) ::setenv("BLOCKAWAY_ASSETS", keep.c_str(), 1);
}

// An installed program finds <prefix>/share/blockaway; a build tree's finds
// the repository's assets; a program with neither beside it finds nothing.
TEST_F(AssetsTest, RootBesideAnInstalledProgramOrABuildTree) {
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/blockaway");
    // Only folders are created here, so the program file itself need not exist.
    EXPECT_EQ(eng::Assets::RootBeside(prefix / "bin/blockaway"), prefix / "share/blockaway");

    const fs::path repo = dir / "repo";
    fs::create_directories(repo / "build/release/bin");
    fs::create_directories(repo / "assets");
    EXPECT_EQ(eng::Assets::RootBeside(repo / "build/release/bin/blockaway"), repo / "assets");

    EXPECT_EQ(eng::Assets::RootBeside(dir / "elsewhere/bin/blockaway"), std::nullopt);
}
