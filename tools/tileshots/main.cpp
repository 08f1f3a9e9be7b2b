// blockaway-tileshots: draws number-tile boards in play with the software
// renderer and writes them as PNG files, for looking at the tile art.
//
//   blockaway-tileshots OUT_DIR [SIZE...]     (sizes 3..10; default 4 10)
//
// Each board is dealt from a fixed seed, played a few moves, and drawn on a
// plain backdrop with its clock, as the in-game panel would show it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Label.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"
#include "play/TilePlay.h"
#include "play/TileView.h"
#include "state/DealRandom.h"
#include "state/GameManager.h"
#include "state/Prefs.h"

namespace {

std::string ClockText(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%05.2f", static_cast<int>(seconds) / 60,
                  seconds - 60 * (static_cast<int>(seconds) / 60));
    return buf;
}

bool Shoot(int size, const std::filesystem::path& out) {
    eng::Frame::Reset();
    GameManager& gm = GameManager::Instance();
    gm.set_model(Mode::Tiles);
    gm.set_ed(false);
    gm.set_level(size - 2);
    Prefs::SetStore(nullptr);

    eng::Node root("Canvas");
    auto& bg = root.Add<eng::RoundRect>("BG");
    bg.size = {720, 1280};
    bg.gradient = true;
    bg.color = eng::Rgb(0x5B86C9);
    bg.gradientTo = eng::Rgb(0x2E3F74);
    auto& clock = root.Add<eng::Label>("Time");
    clock.size = {600, 80};
    clock.localPosition = {0, 470, 0};
    clock.fontSize = 64;
    clock.bold = true;
    clock.shadow = eng::Color{0, 0, 0, 90};
    auto& title = root.Add<eng::Label>("Size", std::to_string(size) + " × " + std::to_string(size));
    title.size = {600, 60};
    title.localPosition = {0, 545, 0};
    title.fontSize = 36;
    title.color = eng::Color{255, 255, 255, 200};
    auto& area = root.Add<eng::Node>("PlayArea");
    area.localScale = eng::Vec3(100, 100, 1);

    TilePlay play(area);
    play.StartPlay();
    // A fixed deal for pictures that do not change from run to run: the board
    // deals from the run's dealing engine, so that is what is seeded.
    DealRandom::Seed(20261222u + static_cast<uint32_t>(size));
    play.board->GenRandomSlider(size * size - 1);
    AttachTileViews(*play.board, true);
    play.Retry();
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 v = play.board->GetNullUDLR()[static_cast<size_t>(i % 2)];
        play.board->ClickSlider(
            *play.board->GetSliderByCoord(Cell(static_cast<int>(v.x), static_cast<int>(v.y))));
        eng::Frame::Run(0.3f);
    }
    eng::Frame::Run(12.0f);
    clock.text = ClockText(play.timeSpend);

    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) return false;
    screen.BeginFrame(eng::Rgb(0x1B1530));
    eng::DrawScene(screen.canvas(), root);
    screen.EndFrame();
    const std::filesystem::path file =
        out / ("tiles-" + std::to_string(size) + "x" + std::to_string(size) + ".png");
    if (!screen.Screenshot(file)) return false;
    std::printf("%s\n", file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: blockaway-tileshots OUT_DIR [SIZE...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {4, 10};
    int failed = 0;
    for (int size : sizes) {
        if (size < 3 || size > 10) {
            std::fprintf(stderr, "size %d is not 3..10\n", size);
            ++failed;
            continue;
        }
        if (!Shoot(size, out)) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
