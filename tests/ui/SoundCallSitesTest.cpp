// Every place that plays an effect, read from the source: each effect is
// forced (it cuts the one sounding, so a quick second press is heard from its
// start), except the slide of a block moved by the UNBLOCK walk-through,
// which must not restart while it still sounds. A new call site, or one that
// changes its effect or its force, fails here until the table says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

struct Site {
    std::string file;    // relative to the repository root
    std::string effect;  // the first argument as written
    bool forced;
    bool operator<(const Site& o) const {
        return std::tie(file, effect, forced) < std::tie(o.file, o.effect, o.forced);
    }
};

std::set<Site> CallSitesInSource() {
    namespace fs = std::filesystem;
    const fs::path root = BLOCKAWAY_SOURCE_DIR;
    // PlaySound("name", true) and the like; forwarders pass a variable as the
    // force and are not call sites of their own.
    const std::regex call(R"(PlaySound\(\s*([^,()]+?)\s*,\s*(true|false)\s*\))");
    std::set<Site> sites;
    for (const char* folder : {"core", "play", "state", "ui", "app", "services"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
                sites.insert({fs::relative(entry.path(), root).generic_string(), (*it)[1], (*it)[2] == "true"});
        }
    }
    return sites;
}

}  // namespace

TEST(SoundCallSites, EveryEffectIsForcedButTheWalkThroughSlide) {
    const std::set<Site> expected{
        {"core/M1Board.cpp", "\"slide\"", false},  // the UNBLOCK walk-through's settle
        {"core/M2Board.cpp", "\"slide\"", true},
        {"core/M3Board.cpp", "\"slide\"", true},
        {"play/UnblockRules.cpp", "\"slide\"", true},  // an UNBLOCK drag
        {"play/SlidingPlay.cpp", "\"refused\"", true},  // a move the board refuses
        {"ui/Comment.cpp", "\"button\"", true},
        {"ui/EveryDay.cpp", "\"button\"", true},
        {"ui/EveryDay.cpp", "\"over\"", true},
        {"ui/EveryDayOver.cpp", "\"gift\"", true},
        {"ui/EveryDayOver.cpp", "\"pass the level\"", true},
        {"ui/GameButtons.cpp", "\"button\"", true},
        {"ui/GameOver.cpp", "\"pass the level\"", true},
        {"ui/GameStart.cpp", "kButton", true},
        {"ui/LogOverlay.cpp", "\"button\"", true},
        {"ui/Mode3Over.cpp", "\"pass the level\"", true},
        {"ui/PanelKit.cpp", "\"button\"", true},
        {"ui/Pause.cpp", "\"button\"", true},
        {"ui/Setting.cpp", "\"button\"", true},
    };
    const std::set<Site> found = CallSitesInSource();
    for (const Site& s : found)
        EXPECT_TRUE(expected.count(s)) << s.file << " plays " << s.effect << (s.forced ? " forced" : " unforced")
                                       << ": not in the table";
    for (const Site& s : expected)
        EXPECT_TRUE(found.count(s)) << s.file << " no longer plays " << s.effect
                                    << (s.forced ? " forced" : " unforced");
}
