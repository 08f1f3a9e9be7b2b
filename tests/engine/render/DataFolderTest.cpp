/*
 * Checks how the per-user data folder is chosen. XdgDataHome gets both settings as plain
 * arguments, so the table covers unset, empty and relative values without touching the process
 * environment, while UserDataFolder is run against a real folder under the system's temporary
 * directory.
 */
#include "engine/sdl/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng::sdl;
namespace fs = std::filesystem;

TEST(DataFolder, AnUnusableXdgDataHomeFallsBackToHome) {
    struct Case {
        const char* label;
        const char* xdg;
        const char* home;
        std::optional<fs::path> expect;
    } cases[] = {
        {"absolute XDG_DATA_HOME is used", "/data/xdg", "/home/p", fs::path("/data/xdg")},
        {"unset: HOME", nullptr, "/home/p", fs::path("/home/p/.local/share")},
        {"empty: HOME, not the filesystem root", "", "/home/p", fs::path("/home/p/.local/share")},
        {"relative: HOME, not the working folder", "data", "/home/p", fs::path("/home/p/.local/share")},
        {"no usable HOME either", "", "relative/home", std::nullopt},
        {"nothing set", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(XdgDataHome(c.xdg, c.home), c.expect) << c.label;
}

TEST(DataFolder, AGivenFolderIsCreatedAndUsed) {
    fs::path dir = fs::temp_directory_path() / "blockaway-datafolder-test" / "nested";
    fs::remove_all(dir.parent_path());
    auto got = UserDataFolder(dir.string());
    ASSERT_TRUE(got);
    EXPECT_TRUE(fs::is_directory(dir));
    // parent_path() of a path that ends in a separator drops only that separator, so this holds
    // when the result is the folder itself with a trailing slash.
    EXPECT_EQ(fs::path(*got).parent_path(), dir);
    EXPECT_FALSE(UserDataFolder(std::string()));
    fs::remove_all(dir.parent_path());
}
