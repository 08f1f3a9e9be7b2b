#include "engine/base/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

// From the installed programs' folder to the installed assets (set by the
// install layout; builds that install nothing keep the usual one).
#ifndef BLOCKAWAY_ASSETS_FROM_BIN
#define BLOCKAWAY_ASSETS_FROM_BIN "../share/blockaway"
#endif

namespace eng::Assets {

namespace {

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path FindRoot() {
    if (const char* env = std::getenv("BLOCKAWAY_ASSETS"); env && *env) {
        if (IsDir(env)) return env;
        LogWarning(std::string("Assets: BLOCKAWAY_ASSETS='") + env + "' is not a folder; looking elsewhere");
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        if (auto beside = RootBeside(exe)) return *beside;
    // The working folder's assets, there or not: a file missing under it is
    // reported with its full path.
    fs::path local = fs::absolute("assets", ec);
    return ec ? fs::path("assets") : local;
}

// A path as a log line can show it: control characters (NUL included) become '?'.
std::string Printable(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

std::optional<fs::path>& RootSlot() {
    static std::optional<fs::path> root;
    return root;
}

}  // namespace

std::optional<fs::path> RootBeside(const fs::path& program) {
    const fs::path bin = program.parent_path();
    // Installed, then a build tree's bin/ three folders below the repository.
    for (const char* rel : {BLOCKAWAY_ASSETS_FROM_BIN, "../../../assets"}) {
        fs::path root = (bin / rel).lexically_normal();
        if (IsDir(root)) return root;
    }
    return std::nullopt;
}

void SetRoot(fs::path root) {
    if (root.empty())
        RootSlot().reset();  // found again on next use
    else
        RootSlot() = std::move(root);
}

const fs::path& Root() {
    auto& root = RootSlot();
    if (!root) root = FindRoot();
    return *root;
}

std::optional<fs::path> Resolve(std::string_view relPath) {
    auto refuse = [&](const char* why) -> std::optional<fs::path> {
        LogWarning("Assets: refused path '" + Printable(relPath) + "': " + why);
        return std::nullopt;
    };
    if (relPath.empty()) return refuse("empty");
    if (relPath.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
    fs::path rel(relPath);
    if (rel.is_absolute() || rel.has_root_path()) return refuse("absolute");
    // Lexical: "a/../b" stays inside and is fine; anything that still starts
    // with ".." after folding climbs out of the root.
    fs::path folded = rel.lexically_normal();
    if (!folded.empty() && *folded.begin() == "..") return refuse("leaves the assets folder");
    return Root() / folded;
}

std::optional<std::string> ReadText(std::string_view relPath) {
    auto path = Resolve(relPath);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) {
        LogWarning("Assets: no file '" + path->string() + "'");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        LogWarning("Assets: cannot open '" + path->string() + "'");
        return std::nullopt;
    }
    std::ostringstream text;
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (in.bad()) {
        LogWarning("Assets: cannot read '" + path->string() + "'");
        return std::nullopt;
    }
    return std::move(text).str();
}

bool Exists(std::string_view relPath) {
    auto path = Resolve(relPath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

}  // namespace eng::Assets
