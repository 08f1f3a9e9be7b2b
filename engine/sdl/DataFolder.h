#pragma once
// The per-user data folder where the preferences store and every written file
// live: the --data-dir folder when given, else the platform's (SDL_GetPrefPath).

#include <filesystem>
#include <optional>
#include <string>

namespace eng::sdl {

// Returns the folder (created, with a trailing separator) or nullopt with a
// log line when no folder can be created.
std::optional<std::filesystem::path> UserDataFolder(const std::optional<std::string>& dataDir,
                                                    const char* app = "Blockaway");

// The base folder on Linux and the other XDG systems. SDL builds its answer
// from $XDG_DATA_HOME as it stands, so an empty value gives a folder at the
// filesystem root and a relative one a folder under the working directory;
// the XDG rules say to ignore such a value and use $HOME/.local/share.
// nullopt when neither gives an absolute path.
std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home);

}  // namespace eng::sdl
