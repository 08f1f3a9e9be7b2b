/*
 * Runs one number-tile game from the target display to a win, a loss or a saved exit. StartPlay
 * deals or restores the board; a touch then goes through HandleTouchDown and ClickSlider to the
 * board, which reports a win back through VictoryEvent to OnStageWon. A per-frame routine polls
 * the hint and moves the clock. Daily and free games share these paths and branch on the game
 * state's ed(). The board, `history` and `timeSpend` are saved together, so a change to one must
 * keep the others in step.
 */
#include "play/TilePlay.h"

#include <algorithm>
#include <cmath>

#include "core/Mode.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Physics2D.h"
#include "engine/base/Routine.h"
#include "play/BoardView.h"
#include "play/TileView.h"
#include "state/DealRandom.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/StageWin.h"

namespace {

// Every board fills about 600 layout units of the 638-unit reference area;
// the gap narrows as the board grows so that 10 x 10 tiles keep their size.
constexpr float kBoardExtent = 6.0f;  // board units at scale 1
constexpr std::array<float, TilePlay::kTiers> kSpace{0.10f, 0.09f, 0.08f, 0.07f,
                                                       0.06f, 0.06f, 0.05f, 0.05f};

// Reference times for a daily tier that has neither a best time nor a stored
// reference (the first launch stores those of tiers 2 to 5).
constexpr std::array<float, TilePlay::kTiers> kFallbackReference{60, 120, 240, 400, 600, 800, 1000, 1200};

// Today's layout in whichever store is installed when the board asks, so the
// boards never hold on to a store that has been replaced.
class InstalledDailyLayoutStore : public DailyLayoutStore {
public:
    std::string GetDailyLayout(int model) const override {
        return PreferencesDailyLayoutStore(Prefs::Store()).GetDailyLayout(model);
    }
    void SetDailyLayout(int model, const std::string& text) override {
        PreferencesDailyLayoutStore(Prefs::Store()).SetDailyLayout(model, text);
    }
};

// Clamps before subtracting, so a tier outside 1 to 8 uses the nearest table entry: 0 gives index
// 0 and 9 gives index 7.
int TierIndex(int tier) {
    return std::clamp(tier, 1, TilePlay::kTiers) - 1;
}

// Loops without end on a plain pointer to the controller, so the destructor has to cancel it. The
// hint is polled even when the clock stands still, because its answer does not depend on `gaming`.
eng::Routine Ticking(TilePlay* self) {
    while (true) {
        co_await eng::NextFrame();
        self->PollHint();
        if (self->gaming && self->enabled()) self->TimeCount();
    }
}

}  // namespace

TilePlay::TilePlay(eng::Node& playArea) : gameGuide(playArea), playArea_(&playArea) {
    for (int i = 0; i < kTiers; ++i) {
        const int n = i + 3;
        // n tiles and n - 1 gaps fill the extent. For n = 3 a cell is (6 - 2 x 0.10) / 3 = 1.93
        // units, for n = 10 it is (6 - 9 x 0.05) / 10 = 0.555.
        const float cell = (kBoardExtent - (n - 1) * kSpace[i]) / n;
        boardScalCfg[i] = 1;
        sliderScalCfg[i] = cell / 2.56f;
        spaceCfg[i] = kSpace[i];
    }
    dailyStore_ = std::make_unique<InstalledDailyLayoutStore>();
    KeepTicking();
    OnEnable();
}

// Both handles run code that uses `this`, so they are cancelled first. The guide is switched off
// while the tiles it was given still exist, and the boards go last.
TilePlay::~TilePlay() {
    ticker_.Cancel();
    vibrateLater_.Cancel();
    gameGuide.Disable();
    DestroyBoard(board);
    DestroyBoard(tragetBoard);
}

void TilePlay::KeepTicking() {
    // Dropping every routine (a Frame::Reset) must not leave a new game without its clock.
    if (!ticker_.Active()) ticker_ = eng::StartRoutine(Ticking(this));
}

void TilePlay::OnEnable() {
    enabled_ = true;
    // An id of 0 stands for no subscription, so a second call while enabled does not subscribe
    // twice.
    if (guideSubscription_ == 0)
        guideSubscription_ = gameGuide.SetGuideIndex.Subscribe([this](int i) { guideStep = i; });
}

void TilePlay::OnDisable() {
    enabled_ = false;
    EndHint();
    gameGuide.SetGuideIndex.Unsubscribe(guideSubscription_);
    guideSubscription_ = 0;
}

std::string TilePlay::SaveKey() const {
    // From the game state, not from `level`: the HUD asks before a game has started.
    const GameManager& gm = GameManager::Instance();
    return gm.ed() ? PlayerPre::edNPuzzleGameSave : PlayerPre::NPuzzleGameSaveKey(gm.level());
}

// Takes the member by reference so that it ends up null; the rest of the class reads a null
// `board` as no game on show.
void TilePlay::DestroyBoard(M3Board*& b) {
    if (!b) return;
    b->Destroy();
    b = nullptr;
}

void TilePlay::SetBoard(M3Board*& target, const char* name) {
    if (!target) {
        target = &playArea_->Add<M3Board>();
        target->SetPlayContext(&GameManager::Instance());
        // Compares the addresses of the members, so the target board gets no win handler.
        // Subscribing only at creation keeps a reused board from calling OnStageWon twice for one
        // win.
        if (&target == &board) target->VictoryEvent.Subscribe([this] { OnStageWon(); });
    }
    target->name = name;
    target->dailyStore = dailyStore_.get();
    target->dealRandom = &DealRandom::Engine();  // --seed makes the deals repeatable
    // Shorter side over shorter side: the default 638 x 717 area gives 1, an area 319 wide and 717
    // high gives 0.5.
    boardScale = std::min(boardCorrector.w, boardCorrector.h) / std::min(standardRatio.x, standardRatio.y);
    eng::LogInfo("Board Scale : " + std::to_string(boardScale));
}

// Runs again after a layout is dealt or restored, so that the views are attached for the tiles
// then on the board. Only the play board is dressed as hittable.
void TilePlay::Dress(M3Board& b, bool hittable) {
    // The tiles sit at cell centres that already carry the scale (see the header).
    b.localScale = eng::Vec3(1, 1, 1);
    b.localPosition = eng::Vec3();
    AttachBoardView(b);
    AttachTileViews(b, hittable);
}

void TilePlay::SizeBoard(M3Board& b, bool genSlider) {
    const int i = TierIndex(level);
    // The default area has its centre at (0, -31.5) layout units, which becomes (0, -0.315) on the
    // board.
    const eng::Vec2 centre = boardCorrector.Center() * (1.f / 100);  // layout units -> board space
    b.SetBoardSize(size, boardScalCfg[i], sliderScalCfg[i], spaceCfg[i], boardScale, centre, genSlider);
    Dress(b, &b == board);
}

void TilePlay::LoadTarget() {
    GameManager& gm = GameManager::Instance();
    gm.tragetPattern = true;
    SetBoard(tragetBoard, "TragetBoard");
    level = gm.level();
    PlayPause::Main().Hold(PauseReason::TilesReady);
    size = level + 2;
    SizeBoard(*tragetBoard, false);
    TileLayout solved(size);
    // Numbers the cells row by row; the remainder turns the last one into 0, the empty cell. Size
    // 3 gives 1 to 8, then 0.
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) solved(r, c) = (r * size + c + 1) % (size * size);
    tragetBoard->GenRandomSlider(solved);
    Dress(*tragetBoard, false);
}

void TilePlay::ClearTarget() {
    GameManager::Instance().tragetPattern = false;
    DestroyBoard(tragetBoard);
}

// One and a half times the smaller known time, rounded up: a best of 51 against a reference of 60
// gives 76.5, so 77 seconds. With neither time stored, tier 3 falls back to 240 and gets 360.
float TilePlay::DailyLimit(int tier) {
    const float best = PlayerPre::GetBestTime(tier, 0);
    float reference = PlayerPre::GetEDBestTime(tier, 0);
    // A missing time leaves the other one; with neither the limit would be 0
    // and the challenge lost on its first frame.
    if (best > 0 && (reference <= 0 || best < reference)) reference = best;
    if (reference <= 0) {
        reference = kFallbackReference[TierIndex(tier)];
        eng::LogWarning("TilePlay: no best time and no reference time for daily tier " +
                        std::to_string(tier) + "; the limit uses " +
                        std::to_string(static_cast<int>(reference)) + " s");
    }
    return std::ceil(1.5f * reference);
}

bool TilePlay::StartPlay() {
    GameManager& gm = GameManager::Instance();
    SetBoard(board, "Board");
    // The history must be emptied before a restore, which pushes the saved moves into it.
    history.Start();
    isClickSlider = false;
    curSlider = nullptr;
    level = gm.level();
    stage = gm.stage();
    size = level + 2;
    bool restored = false;
    if (gm.ed()) {
        // Worked out even if a save follows: a restore replaces `timeSpend` with the seconds left,
        // but OnStageWon still needs the limit to find the time taken.
        edNPuzzleTime = timeSpend = DailyLimit(level);
        restored = LoadEdGameSave();
        if (!restored) {
            // A restore that fails at its last step has already set `size` from the saved daily
            // tier, so it is set again.
            size = level + 2;
            SizeBoard(*board, true);
        }
    } else {
        // Free play sizes the board before loading, because Restore does that itself only for the
        // daily game.
        SizeBoard(*board, false);
        restored = Load();
        if (!restored) {
            board->GenRandomSlider(size * size - 1);
            Dress(*board, true);
            timeSpend = 0;
        }
    }
    gaming = true;
    KeepTicking();
    EndHint();
    // Stores a fresh deal at once, before the first move. The restored event comes after it, so
    // its listeners find the game fully set up.
    SaveCurrent();
    if (restored) saveRestored.Invoke();
    return false;
}

void TilePlay::HandleTouchDown(eng::Vec2 /*touch*/, eng::Collider2D* hit) {
    if (!board) return;
    if (hit && hit->tag == "Slider") {
        // The collider is on the tile's view; only tiles of the play board count.
        auto* tile = dynamic_cast<NumberTile*>(hit->owner().parent());
        if (tile && tile->parent() == board) ClickSlider(*tile);
    }
    if (!isClickSlider || !curSlider) return;
    PlayPause::Main().Run();
    const std::optional<Cell> cell = board->CellOf(*curSlider);
    if (!cell || !board->Moveable(*cell)) return;
    if (hintSolving()) EndHint();  // its answer would be for the board before this move
    // Records the empty cell as it is before the move, so the push has to come before the board
    // changes. Undo later hands this cell back to the board.
    history.Push(CreateUndoRedoDate(board->nullGrid), "SliderMove");
    board->ClickSlider(*curSlider);
    isClickSlider = false;
    if (guiding) gameGuide.Place();
    SaveCurrent();
}

// Only selects the tile; HandleTouchDown tests whether it can move and moves it. During a
// walk-through, the tile named by guideStep advances the guide, while another tile ends it and is
// then selected as usual.
void TilePlay::ClickSlider(Slider& slider) {
    if (guiding && gameGuide.running()) {
        if (slider.index() == guideStep) {
            curSlider = &slider;
            isClickSlider = true;
            gameGuide.NextStep();
            return;
        }
        // A tap off the path: the player takes over, and this tap is theirs.
        EndHint();
    }
    curSlider = &slider;
    isClickSlider = true;
}

// Ends the hint first, since its steps belong to the board before the undo. The save follows the
// board change so that cells and move list agree; ParseTileSave refuses a save in which they do
// not.
void TilePlay::Undo() {
    if (!board || !history.CanUndo()) return;
    EndHint();
    const auto record = history.Undo();
    if (record) board->Undo(record->nullGrid);
    SaveCurrent();
}

// Needs a board, which Save and EveryDaySave check for. The moves are listed oldest first, and the
// start fields hold the layout the game began with, not the present one.
TileSaveData TilePlay::SaveData() const {
    TileSaveData data;
    data.cells = board->layout;
    data.timeSpend = timeSpend;
    for (const UnRedoSliderDate& move : history.Records()) data.moves.push_back(move.nullGrid);
    data.start = board->GetBackupSlider();
    data.startNull = board->nullGridBackup;
    return data;
}

void TilePlay::Save(const std::string& key) {
    eng::LogDebug("Tract npuzzle");
    if (!board) return;
    Prefs::Store().SetString(key, FormatTileSave(SaveData()));
}

void TilePlay::EveryDaySave() {
    if (!board) return;
    Prefs::Store().SetString(PlayerPre::edNPuzzleGameSave, FormatTileSave(SaveData()));
}

void TilePlay::SaveCurrent() {
    if (GameManager::Instance().ed()) {
        EveryDaySave();
    } else {
        // Uses the controller's own `level`, the tier this game was started with, where SaveKey
        // asks the game state.
        Save(PlayerPre::NPuzzleGameSaveKey(level));
    }
}

void TilePlay::EmptyCurrentSave() {
    Prefs::Store().SetString(SaveKey(), "");
}

// Rebuilds a game from its stored text. Every refusal comes before the clock and the history are
// touched, so on false the caller can deal a new game with both as it left them. The history must
// be empty on entry.
bool TilePlay::Restore(const std::string& key, int boardSize) {
    const std::string text = Prefs::Store().GetString(key, "");
    if (text.empty()) return false;
    std::string why;
    const std::optional<TileSaveData> data = ParseTileSave(text, boardSize, &why);
    if (!data) {
        eng::LogWarning("TilePlay: the saved game under \"" + key + "\" is refused (" + why +
                        "); a new game is dealt");
        return false;
    }
    if (GameManager::Instance().ed()) {
        size = boardSize;
        SizeBoard(*board, true);
    }
    if (!board->GenRandomSlider(data->cells)) return false;
    // Puts back the game's first layout, not the position just restored. SaveData reads it from
    // the board again, and the next load replays the moves back to it.
    board->SetSliderBackup(data->start);
    board->nullGridBackup = data->startNull;
    Dress(*board, true);
    timeSpend = data->timeSpend;
    for (Cell move : data->moves) history.Push(UnRedoSliderDate(move), "Load Moved");
    return true;
}

bool TilePlay::Load() {
    return Restore(PlayerPre::NPuzzleGameSaveKey(GameManager::Instance().level()), size);
}

bool TilePlay::LoadEdGameSave() {
    const int dailyTier = Prefs::Store().GetInt(PlayerPre::edNPuzzleLevel, 0);
    if (dailyTier < 1 || dailyTier > kTiers) {
        if (!Prefs::Store().GetString(PlayerPre::edNPuzzleGameSave, "").empty())
            eng::LogWarning("TilePlay: the daily save has no valid tier (" + std::to_string(dailyTier) +
                            "); a new game is dealt");
        return false;
    }
    return Restore(PlayerPre::edNPuzzleGameSave, dailyTier + 2);
}

void TilePlay::TimeCount() {
    const float dt = eng::Clock::Main().deltaTime();
    if (GameManager::Instance().ed()) {
        timeSpend -= dt;
        if (timeSpend < 0) {
            timeSpend = 0;
            // Must be cleared before EveryDayOver, which reads it to tell a loss from a win. The
            // clock is set to 0 first, so countEvent never reports a negative time.
            GameManager::Instance().edM3V = false;
            EveryDayOver();
        }
    } else {
        timeSpend += dt;
    }
    countEvent.Invoke(timeSpend);
}

void TilePlay::OnStageWon() {
    GameManager& gm = GameManager::Instance();
    // Two decimals, a tie to the even neighbour.
    timeSpend = static_cast<float>(std::nearbyint(static_cast<double>(timeSpend) * 100.0) / 100.0);
    gm.model3CompleteTime = gm.nPuzzleTimeCost = timeSpend;
    gameWon.Invoke(timeSpend);
    if (gm.ed()) {
        // The daily clock holds the seconds left, so the limit minus that is the time taken: 90
        // with 30.25 left gives 59.75.
        edNPuzzleTime -= timeSpend;  // the time the board took
        StageWin::TilesDailyWon(gm, level, edNPuzzleTime);
        EveryDayOver();
    } else {
        StageWin::TilesWon(gm, timeSpend);
        pushPanel.Invoke(kPanelMode3Over);
        gaming = false;
        Prefs::Store().SetString(PlayerPre::NPuzzleGameSaveKey(level), "");
        if (guiding) {
            guiding = false;
            activePanel.Invoke(kPanelGame);
        }
    }
    Vibrate();
    vibrateLater_.Cancel();
    // A second pulse a tenth of a second after the first. The handle is kept so that a new win or
    // the destructor can cancel one still waiting.
    vibrateLater_ = eng::After(0.1f, [this] { Vibrate(); });
}

// Ends the daily game for both outcomes. It counts as lost only in tile mode with edM3V false; the
// stored daily game is emptied either way.
void TilePlay::EveryDayOver() {
    GameManager& gm = GameManager::Instance();
    gaming = false;
    if (gm.mode() != Mode::Tiles || gm.edM3V) {
        pushPanel.Invoke(kPanelEveryDayOver);
        StageWin::CloseTilesDaily();
    } else {
        timeOut.Invoke();
        pushPanel.Invoke(kPanelEveryDay);
        adInter.Invoke("Game mode 3 lose");
    }
    Prefs::Store().SetString(PlayerPre::edNPuzzleGameSave, "");
}

// Clears the stored game, the history and the selection before the board goes back, and sets the
// clock to 0, or to edNPuzzleTime in the daily game. Nothing is saved here; the next move or undo
// writes the new save.
void TilePlay::Retry() {
    if (!board) return;
    gaming = true;
    KeepTicking();
    activePanel.Invoke(kPanelGame);
    EmptyCurrentSave();
    timeSpend = GameManager::Instance().ed() ? edNPuzzleTime : 0;
    history.Start();
    isClickSlider = false;
    curSlider = nullptr;
    EndHint();
    board->Retry();
}

void TilePlay::ClearGameData(bool save) {
    // Has to come before `gaming` is cleared and the board destroyed. A game already over is not
    // written, even when `save` is true.
    if (gaming && save) SaveCurrent();
    // The game goes with its board: the clock stops and no later save can
    // overwrite the one just written with a board that is not there.
    gaming = false;
    isClickSlider = false;
    curSlider = nullptr;
    EndHint();
    DestroyBoard(board);
}

void TilePlay::ShowBoard(bool show) {
    if (board) board->SetActive(show);
}

void TilePlay::OnRestartBtnClick() {
    level = GameManager::Instance().level();
    // Without this, StartPlay would find the old save and resume it instead of dealing.
    EmptyCurrentSave();
    StartPlay();
}

void TilePlay::StartGuide() {
    if (board) board->Solve();
}

// A solved board is turned down as well, since PollHint treats an answer without steps as a
// failure.
bool TilePlay::StartHint() {
    if (!board || !gaming || board->CheckVictory() || hintSolving() || (guiding && gameGuide.running()))
        return false;
    hintWorker_.Start(board->layout);
    return true;
}

void TilePlay::EndHint() {
    // Read before Cancel, which ends the search. Listeners hear false only if a search was cut
    // short; ending a walk-through raises nothing.
    const bool searching = hintSolving();
    hintWorker_.Cancel();
    gameGuide.Disable();
    guiding = false;
    guideStep = -1;
    if (searching) hintReady.Invoke(false);
}

// Does nothing until an answer is there. A move, an undo or a retry cancels the search first, so
// the steps that arrive belong to the layout on show.
void TilePlay::PollHint() {
    std::optional<TileSolution> answer = hintWorker_.Poll();
    if (!answer) return;
    if (!answer->solved || !board || answer->steps.empty()) {
        eng::LogWarning("TilePlay: the hint found no way to the goal" +
                        (board ? " for " + board->layout.ToText() : std::string()));
        hintReady.Invoke(false);
        return;
    }
    eng::LogInfo("TilePlay: hint of " + std::to_string(answer->steps.size()) + " moves (" +
                 (answer->optimal ? "shortest" : "near-shortest") + ")");
    guiding = true;
    gameGuide.StartGuide(board->sliders, answer->steps);
    hintReady.Invoke(true);
}

void TilePlay::SetBoardGrid(int size_) {
    girdPos.clear();
    size = size_;
}

void TilePlay::Vibrate() {
    GameManager::Instance().Vibrate(2);
}
