// The colours that tell pieces apart stay apart for red-green colour-blind
// players: every two neighbouring tile rows, and every two block colours a
// board can put side by side, are measured as seen with deuteranopia and
// protanopia (and normal vision).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Mode.h"
#include "engine/base/ColorVision.h"
#include "engine/base/JsonTools.h"
#include "play/TileView.h"
#include "state/GameManager.h"

namespace {

using eng::ColorVision;

constexpr ColorVision kVisions[] = {ColorVision::Normal, ColorVision::Deuteranopia, ColorVision::Protanopia};
constexpr float kApart = 10;      // delta E: two pieces told apart at a glance
constexpr float kWallApart = 8;   // walls are also hatched and bolted

struct Worst {
    float deltaE = 1e9f;
    std::string what;
    void See(eng::Color a, eng::Color b, ColorVision v, const std::string& label) {
        const float d = eng::SeenDeltaE(a, b, v);
        if (d < deltaE) deltaE = d, what = label + " (" + std::string(eng::ColorVisionName(v)) + ")";
    }
};

BlockTemplateSet ShippedTemplates(int mode) {
    std::ifstream in(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json");
    std::stringstream text;
    text << in.rdbuf();
    GameManager game;
    EXPECT_TRUE(game.LoadTemplates(text.str()));
    game.set_model(mode);
    return game.Templates();
}

}  // namespace

TEST(ColorVision, SimulationKeepsGreysAndMergesWarmWithGreen) {
    // A grey has no red-green signal to lose; neighbouring rows of the old
    // tile ramp (amber, orange and lime) come out nearly alike, though plain
    // to normal vision.
    for (ColorVision v : kVisions)
        EXPECT_LT(eng::DeltaE(eng::SeenAs(eng::Rgb(0x808080), v), eng::Rgb(0x808080)), 1.f);
    const eng::Color orange = eng::Rgb(0xF2894B), amber = eng::Rgb(0xEFA73A), lime = eng::Rgb(0x9DC24A);
    EXPECT_GT(eng::DeltaE(orange, lime), 40.f);
    EXPECT_GT(eng::DeltaE(amber, lime), 40.f);
    EXPECT_LT(eng::SeenDeltaE(orange, lime, ColorVision::Deuteranopia), 6.f);
    EXPECT_LT(eng::SeenDeltaE(amber, lime, ColorVision::Protanopia), 6.f);
}

TEST(ColourBlindPalette, NeighbouringTileRowsStayApartOnEveryBoard) {
    for (int n = 3; n <= 10; ++n) {
        Worst worst;
        for (int r = 0; r + 1 < n; ++r)
            for (ColorVision v : kVisions)
                worst.See(TileView::FaceColor(r, n), TileView::FaceColor(r + 1, n), v,
                          "rows " + std::to_string(r + 1) + " and " + std::to_string(r + 2));
        EXPECT_GE(worst.deltaE, kApart) << n << " x " << n << ": " << worst.what;
    }
}

TEST(ColourBlindPalette, EveryTwoBlockColoursOfAModeStayApart) {
    for (int mode : {1, 2}) {
        const BlockTemplateSet t = ShippedTemplates(mode);
        std::vector<std::pair<std::string, eng::Color>> movable, walls;
        for (const BlockTemplate& b : t.sliderPrefabs) movable.emplace_back(b.name, Tools::HexToColor(b.color));
        for (const BlockTemplate& b : t.obstaclePrefabs) walls.emplace_back(b.name, Tools::HexToColor(b.color));
        ASSERT_GE(movable.size(), 5u) << "mode " << mode;
        // The escape block of every tier (mode 1 paints it per tier) stands among the others.
        std::vector<std::string> escapes = ModeOf(mode) == Mode::Unblock ? t.escapeSliderTets : std::vector<std::string>{};
        if (escapes.size() > 1) escapes.erase(escapes.begin());  // entry 0 is never shown
        if (escapes.empty() && !t.escapePrefabs.empty()) escapes.push_back(t.escapePrefabs.back().color);
        for (const std::string& e : escapes) movable.emplace_back("escape " + e, Tools::HexToColor(e));

        Worst worst, wallWorst;
        for (size_t i = 0; i < movable.size(); ++i) {
            for (size_t j = i + 1; j < movable.size(); ++j) {
                const bool bothEscape = movable[i].first.starts_with("escape") && movable[j].first.starts_with("escape");
                if (bothEscape) continue;  // one escape block per board
                for (ColorVision v : kVisions)
                    worst.See(movable[i].second, movable[j].second, v, movable[i].first + " / " + movable[j].first);
            }
            for (const auto& w : walls)
                for (ColorVision v : kVisions)
                    wallWorst.See(movable[i].second, w.second, v, movable[i].first + " / " + w.first);
        }
        EXPECT_GE(worst.deltaE, kApart) << "mode " << mode << ": " << worst.what;
        EXPECT_GE(wallWorst.deltaE, kWallApart) << "mode " << mode << ": " << wallWorst.what;
    }
}
