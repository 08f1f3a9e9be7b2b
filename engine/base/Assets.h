#pragma once
// Read-only game data (level files, panel layouts, block templates) under one
// root folder. The root is found on first use: $BLOCKAWAY_ASSETS when set,
// else the root beside the running program (RootBeside), else ./assets.
// SetRoot (the --assets flag) overrides it.
//
// Paths are relative to the root, with '/' between folders. Absolute paths
// and paths that climb out of the root ("../x", "a/../../x") are refused with
// a log line, so a name taken from a data file can only ever read game data.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::Assets {

// The assets root that belongs to the program at this path: the installed
// tree's <prefix>/share/blockaway beside <prefix>/bin (the folders the build
// was configured to install to), else the repository's
// assets beside a build tree (<repo>/build/<preset>/bin). nullopt when neither
// is a folder.
std::optional<std::filesystem::path> RootBeside(const std::filesystem::path& program);

// An empty path forgets the root: it is found again on next use.
void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();

// The full path of relPath under the root, or nullopt (logged) when refused.
std::optional<std::filesystem::path> Resolve(std::string_view relPath);

// The whole file, or nullopt with a log line when refused, missing or unreadable.
std::optional<std::string> ReadText(std::string_view relPath);

// Whether relPath names a regular file under the root (refused paths: false).
bool Exists(std::string_view relPath);

}  // namespace eng::Assets
