#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/GameScene.h"
#include "app/PlayDriver.h"
#include "play/SlidingSave.h"
#include "state/GameManager.h"
#include "state/Prefs.h"
#include "ui/UIManager.h"

namespace {

std::string StageKey(int mode, int tier, int stage) {
    return std::to_string(mode) + "-" + std::to_string(tier) + "-" + std::to_string(stage);
}

// Closes every open panel: the result panel, the in-game panel and whatever
// opened above them. The stage grid switches to the in-game panel, so nothing
// stays under a stage in play that could take a press on the board.
void CloseAll() {
    UIManager& ui = UIManager::Instance();
    while (!ui.Stack().empty()) ui.PopPanel();
}

struct StageOutcome {
    bool passed = false;
    std::string line;
};

StageOutcome PlayStage(PlayDriver& driver, const AutoplayRange& r, int stage, const Level& record,
                       const std::function<void()>& update, const std::function<void()>& draw) {
    GameManager& gm = GameManager::Instance();
    gm.set_ed(false);
    gm.set_model(r.mode);
    gm.set_level(r.tier);
    gm.set_stage(stage);
    // Each stage is played from its start: an unfinished one left by a killed
    // run would offer to continue instead.
    Prefs::Store().SetString(SlidingSaveKey(r.mode), "");
    CloseAll();
    UIManager::Instance().PushPanel(UIPanelType::Game);
    update();

    const std::string key = StageKey(r.mode, r.tier, stage);
    StageOutcome out;
    const std::string why = driver.HintWalk();
    const int moves = driver.Moves();
    draw();  // the result panel is drawn once, as the player would see it
    const eng::Preferences& store = Prefs::Store();
    const int stars = store.GetInt(key, -1);
    out.line = key + ": ";
    if (!why.empty()) {
        out.line += "FAILED " + why + " after " + std::to_string(moves) + " moves (bestStep " +
                    std::to_string(record.bestStep) + ")";
    } else if (moves != record.bestStep) {
        out.line +=
            "FAILED won in " + std::to_string(moves) + " moves, bestStep " + std::to_string(record.bestStep);
    } else if (stars != 3) {
        const bool locked = stage > 1 && store.GetInt(StageKey(r.mode, r.tier, stage - 1), 0) < 1;
        out.line += "FAILED won in " + std::to_string(moves) + " moves but the key " + key + " holds " +
                    (stars < 0 ? std::string("nothing") : std::to_string(stars)) +
                    (locked ? " (the stage was locked: the stage before it is not won)" : "");
    } else {
        out.passed = true;
        out.line += "won in " + std::to_string(moves) + " moves (bestStep " +
                    std::to_string(record.bestStep) + "), 3 stars";
    }
    CloseAll();
    return out;
}

}  // namespace

int RunAutoplay(GameScene& scene, const AutoplayRange& r, std::function<void()> update,
                std::function<void()> draw) {
    GameManager& gm = GameManager::Instance();
    if (!gm.LoadLevelDatas(r.mode, r.tier)) {
        std::fprintf(stderr, "autoplay: no level file for mode %d tier %d\n", r.mode, r.tier);
        return 2;
    }
    const int count = static_cast<int>(gm.levelDatas().size());
    if (r.last > count) {
        std::fprintf(stderr, "autoplay: mode %d tier %d has %d stages, not %d\n", r.mode, r.tier, count,
                     r.last);
        return 2;
    }
    const StageList stages = gm.levelDatas();  // a copy: the stages stay as loaded for the bestStep check

    long frames = 0;
    update = [inner = std::move(update), &frames] {
        ++frames;
        inner();
    };
    PlayDriver driver(scene, update);
    const auto start = std::chrono::steady_clock::now();
    int passed = 0;
    for (int stage = r.first; stage <= r.last; ++stage) {
        const auto& record = stages[static_cast<size_t>(stage - 1)];
        StageOutcome o;
        if (!record) {
            o.line = StageKey(r.mode, r.tier, stage) + ": FAILED the level file has no usable record";
            CloseAll();
        } else {
            o = PlayStage(driver, r, stage, *record, update, draw);
        }
        passed += o.passed ? 1 : 0;
        std::printf("%s\n", o.line.c_str());
        std::fflush(stdout);
    }
    UIManager::Instance().PushPanel(UIPanelType::GameStart);  // the menu again, for the goodbye save
    update();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int total = r.last - r.first + 1;
    std::printf(
        "autoplay mode %d tier %d stages %d-%d: %d of %d won in bestStep moves with 3 stars, %.1f s "
        "(%ld frames, %.1f min of play at 60 frames a second)\n",
        r.mode, r.tier, r.first, r.last, passed, total, seconds, frames,
        static_cast<double>(frames) / 3600.0);
    return passed == total ? 0 : 1;
}
