#include "ui/PlayArea.h"

#include "services/AdBridge.h"
#include "state/GameManager.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/Game.h"
#include "ui/GameLayout.h"

namespace {

GameManager& GM() {
    return GameManager::Instance();
}

// UNBLOCK and ESCAPE: blocks slide on a fixed board, stages come from level
// files, and a saved game is offered as the stage opens.
class SlidingArea final : public PlayArea {
public:
    SlidingArea(Game& game, Mode mode) : PlayArea(game), mode_(mode) {}

    void Start() override {
        Game& g = game_;
        g.mnPlay->boardCorrector = mode_ == Mode::Escape ? Game::kEscapeBoardRect : Game::kBoardArea;
        DecideKeepsProgress();
        g.mnUI->SetEnabled(true);
        g.mnPlay->StartPlay();
        g.mnUI->ShowMoves();
        const bool offer = g.mnPlay->OffersSavedGame();
        GameLayout::ShowDialog(*g.contiuneOrRestart, offer);
        if (offer) g.OnPause();
    }
    void Retry() override {
        Game& g = game_;
        if (GM().inGuide) g.mnPlay->GuideOver();
        DecideKeepsProgress();  // "next" on the result panel starts another stage here
        g.mnPlay->Retry();
        g.mnUI->ShowMoves();
        if (GM().OnTutorialStage()) g.Hit();
    }
    void Restart() override { game_.Retry(); }
    void Clear(bool) override {}
    void ContinueSaved() override {
        Game& g = game_;
        if (!g.mnPlay->OffersSavedGame()) return;
        g.mnPlay->ContinueSavedGame();
        g.mnUI->ShowMoves();
    }
    void NewGame() override {
        Game& g = game_;
        GameLayout::ShowDialog(*g.contiuneOrRestart, false);
        g.mnPlay->DropSavedGame();
        g.OnResume();
    }

    void HintPressed() override { game_.OnBlockHintClick(); }
    void ShowHint() override { game_.mnPlay->StartGuide(); }
    void Undo() override { game_.mnPlay->Undo(); }
    bool Won() const override { return game_.mnUI->enabled() && game_.mnPlay->Won(); }

    void RefreshHud() override { game_.mnUI->RefreshPanel(); }
    void RefreshBehindResult() override { game_.mnUI->RefreshPanel(); }
    const std::string& Name(const SysLanManager& texts) const override {
        return mode_ == Mode::Escape ? texts.escape : texts.unblock;
    }
    const std::string& Goal(const SysLanManager& texts) const override {
        return mode_ == Mode::Escape ? texts.goalEscape : texts.goalUnblock;
    }
    bool StatesGoalOn(int stage) const override { return stage == 1; }
    bool TitleInDaily() const override { return true; }
    bool BreakAfterDialogs() const override { return true; }
    UIPanelType StageList() const override { return UIPanelType::Levels; }

private:
    // Whether the stage about to start saves its moves for a later launch: the
    // tutorial stage is always guided and the daily challenge keeps its own draw.
    void DecideKeepsProgress() { game_.mnPlay->keepsProgress = !GM().ed() && !GM().OnTutorialStage(); }
    Mode mode_;
};

// ZUVEDA: a board of number tiles dealt per game, a clock that waits on a
// ready screen, and a saved game offered from the store.
class TileArea final : public PlayArea {
public:
    using PlayArea::PlayArea;

    void Start() override {
        Game& g = game_;
        g.OnPause();              // the clock waits for the player
        if (g.m3UI->enabled()) {  // started again while in play: the old board goes first
            g.m3UI->SetEnabled(false);
            g.m3play->ClearGameData(false);
        }
        g.m3UI->SetEnabled(true);
        if (!Prefs::Store().GetString(g.SaveKey(), "").empty()) GameLayout::ShowDialog(*g.contiuneOrRestart, true);
    }
    void Retry() override {
        game_.m3play->Retry();
        GameLayout::ShowDialog(*game_.contiuneOrRestart, false);
    }
    void Restart() override {
        Game& g = game_;
        Prefs::Store().SetString(g.SaveKey(), "");
        g.CycleM3UI();
        g.m3play->ShowBoard(false);
        // The hidden board waits for the start button (whose Retry sets the game
        // going again); until then it is no game to save on leaving, or the save
        // just discarded would come back.
        g.m3play->gaming = false;
        AdBridge::UnlockAding();
    }
    void Clear(bool save) override { game_.m3play->ClearGameData(save); }
    void ContinueSaved() override {}
    void NewGame() override {
        Game& g = game_;
        Prefs::Store().SetString(g.SaveKey(), "");
        GameLayout::ShowDialog(*g.contiuneOrRestart, false);
        g.CycleM3UI();
        g.m3play->ClearGameData(false);
    }

    void HintPressed() override { game_.OnTileHintClick(); }
    void ShowHint() override {}  // the walk-through starts when the search answers
    void Undo() override { game_.m3play->Undo(); }
    bool Won() const override { return false; }

    void RefreshHud() override { game_.m3UI->RefreshPanel(); }
    void RefreshBehindResult() override { game_.m3UI->RefreshBest(); }  // the clock keeps the winning time
    const std::string& Name(const SysLanManager& texts) const override { return texts.nPuzzle; }
    const std::string& Goal(const SysLanManager& texts) const override { return texts.goalTiles; }
    bool StatesGoalOn(int) const override { return true; }
    bool TitleInDaily() const override { return false; }
    bool BreakAfterDialogs() const override { return false; }
    UIPanelType StageList() const override { return UIPanelType::ModeMathSelect; }
};

}  // namespace

std::unique_ptr<PlayArea> MakePlayArea(Mode mode, Game& game) {
    if (IsSliding(mode) || mode == Mode::None) return std::make_unique<SlidingArea>(game, mode);
    return std::make_unique<TileArea>(game);
}
