/*
 * Chooses the folder for the user's files and creates it if needed. An explicit folder wins over
 * the platform's choice, and whichever is chosen passes through Ensure.
 */
#include "engine/sdl/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace eng::sdl {

namespace fs = std::filesystem;

// With xdg "data" and home "/home/u" the relative value is skipped and the result is
// /home/u/.local/share.
std::optional<fs::path> XdgDataHome(const char* xdg, const char* home) {
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

namespace {

std::optional<fs::path> Ensure(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The return value of create_directories is no use here, as it is also false for a folder that
    // already exists.
    if (ec || !fs::is_directory(dir, ec)) {
        LogError("data folder: cannot create " + dir.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Joining an empty name adds the trailing separator: /data becomes /data/.
    return dir / "";
}

}  // namespace

std::optional<fs::path> UserDataFolder(const std::optional<std::string>& dataDir, const char* app) {
    if (dataDir) {
        if (dataDir->empty()) {
            LogError("data folder: --data-dir is empty");
            return std::nullopt;
        }
        // Made absolute so that a later change of working directory does not move the folder.
        return Ensure(fs::absolute(*dataDir));
    }
#if defined(__EMSCRIPTEN__)
    // The page mounts its IndexedDB-backed folder here before the game starts
    // (engine/web).
    return Ensure(fs::path("/data"));
#elif defined(__unix__) && !defined(__ANDROID__)
    // SDL's answer is only trusted when XDG_DATA_HOME is usable; otherwise
    // the same layout ($base/<app>/) is built from $HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!(xdg && *xdg && fs::path(xdg).is_absolute())) {
        // xdg is already known to be unusable here, so the base can come only from HOME.
        if (auto base = XdgDataHome(xdg, std::getenv("HOME"))) return Ensure(*base / app);
        LogError("data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
        return std::nullopt;
    }
#endif
    // SDL allocates this string and the caller must release it with SDL_free.
    std::unique_ptr<char, decltype(&SDL_free)> p(SDL_GetPrefPath("", app), SDL_free);
    if (!p) {
        LogError(std::string("data folder: SDL_GetPrefPath failed: ") + SDL_GetError());
        return std::nullopt;
    }
    return Ensure(fs::path(p.get()));
}

}  // namespace eng::sdl
