#include "play/SlidingPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Physics2D.h"
#include "engine/base/Routine.h"
#include "core/PlayContext.h"
#include "play/BlockView.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/StageWin.h"
#include "state/Prefs.h"

namespace {

constexpr unsigned kBlockLayerMask = 1u << 9;

// Waits a frame (so the hint button's frame is drawn first), solves, hands
// the steps to the guide of the mode. The controller cancels it when it goes.
eng::Routine GuideRoutine(SlidingPlay* play, GameGuide* guide, float rectScale) {
    co_await eng::NextFrame();
    if (!play->boardGO) co_return;
    std::vector<HintStep> steps = play->solver ? play->solver(*play->boardGO) : std::vector<HintStep>{};
    if (steps.empty()) {
        play->solveComplete.Invoke(0);
        co_return;
    }
    const int count = static_cast<int>(steps.size());
    guide->SetEnabled(true);
    guide->StartGuide(*play->boardGO, std::move(steps), rectScale);
    play->solveComplete.Invoke(count);
}

}  // namespace

SlidingPlay::SlidingPlay() : SlidingPlay(GameManager::Instance()) {}

PlayContext& SlidingPlay::playContext() const {
    return game_;
}

SlidingPlay::SlidingPlay(GameManager& game) : eng::Node("ModelNorPlay"), game_(game) {
    sliderCanvas_ = &Add<eng::Node>("SliderCanvas");
    sliderCanvas_->localScale = eng::Vec3(kLayoutUnitsPerBoardUnit, kLayoutUnitsPerBoardUnit, 1);
    camera_ = BoardCamera(sliderCanvas_);
    solver = [](SliderBoard& board) {
        if (auto* b = dynamic_cast<M1Board*>(&board)) return b->Solver();
        if (auto* b = dynamic_cast<M2Board*>(&board)) return b->Solver();
        return std::vector<HintStep>{};
    };
    m1Guide_ = std::make_unique<M1GameGuide>(game_, *sliderCanvas_, camera_);
    m2Guide_ = std::make_unique<M2GameGuide>(game_, *sliderCanvas_, camera_);
    input_.handles = {this, m1Guide_.get(), m2Guide_.get()};
    input_.hitLayers = kBlockLayerMask;
    input_.toWorld = [this](eng::Vec2 screen) { return camera_.BoardToWorld(GetTouchPoint(screen)); };
    auto keep = [this](HintStep s) { guideStep = s; };
    m1Guide_->SetGuideIndex.Subscribe(keep);
    m2Guide_->SetGuideIndex.Subscribe(keep);
}

SlidingPlay::~SlidingPlay() {
    guideRoutine_.Cancel();
    lateVibration_.Cancel();
    input_.Disable();
    // The guides go before the board container they draw in.
    m1Guide_.reset();
    m2Guide_.reset();
}

float SlidingPlay::Now() {
    return static_cast<float>(eng::Clock::Main().time());
}

void SlidingPlay::StartPlay() {
    model = game_.model();
    level = game_.level();
    stage = game_.stage();
    history_.Start();
    rules_ = SlidingRulesOf(ModeOf(model));
    if (!rules_) {
        eng::LogError("SlidingPlay: mode " + std::to_string(model) +
                      " is not a sliding mode; nothing to play");
        return;
    }
    DestroyBoard();
    sliderCanvas_->localPosition = eng::Vec3();

    const float w = boardCorrector.w, h = boardCorrector.h;
    boardScale = rules_->BoardScale(*this, w, h);
    if (!(boardScale > 0) || !std::isfinite(boardScale)) {
        eng::LogWarning("SlidingPlay: the board area gives no usable scale; 1 is used");
        boardScale = 1;
    }
    // The board area's centre in board space, relative to the container.
    const eng::Vec2 o = camera_.WorldToBoard(TransformPoint(eng::Vec3(boardCorrector.Center())).xy());

    rules_->MakeBoard(*this, o, resumeFrom_ ? &*resumeFrom_ : nullptr);
    boardGO->exitStartedEvent.Subscribe([this] { OnExitStarted(); });
    boardGO->stageRecord = nullptr;
    DressBoard(*boardGO);
    // The highlight's picture is one cell of the board: UNBLOCK hands the
    // guide a scale of 1, ESCAPE its fit factor.
    m1Guide_->rectSize = boardGO->gridSize;
    m2Guide_->rectSize = boardGO->gridSize / boardScale;
    boardGO->victoryEvent.Subscribe([this] { OnStageWon(); });
    input_.Enable();
    won_ = false;
    if (!resumeFrom_) LookForSavedGame();
    isClickSlider = false;
    sliderInMove = false;
    curSlider = nullptr;
}

GameGuide& SlidingPlay::guide() {
    return rules_ ? rules_->Guide(*this) : *m1Guide_;
}

void SlidingPlay::DestroyBoard() {
    if (!boardGO) return;
    // A walk-through points at blocks of this board: it cannot outlive it.
    m1Guide_->SetEnabled(false);
    m2Guide_->SetEnabled(false);
    boardGO->Destroy();
    boardGO = nullptr;
    curSlider = nullptr;
}

void SlidingPlay::HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) {
    if (sliderInMove || won_ || !boardGO) return;
    curSlider = nullptr;
    const eng::Vec2 p = GetTouchPoint(touch);
    clickPos = clickDownPos = p;

    if (!hit || hit->tag != "Slider") return;
    auto* block = dynamic_cast<DirSlider*>(&hit->owner());
    // Only this board's movable blocks can be picked (a board being replaced
    // may still hold colliders until the frame ends).
    if (!block || !boardGO->IsMovable(*block)) return;
    if (Guided() && block->index() != guideStep.x) return;

    startMousePos = p;
    startMouseTime = Now();
    curSlider = block;
    // A touch that lands while a block still settles is fought by the settling
    // animation; when it fails, the board did not refuse it: no shake then.
    refusedThisTouch_ = rules_ && rules_->Settling(*this);
    if (rules_) rules_->Pick(*this, *block);
    isClickSlider = true;
}

void SlidingPlay::HandleTouchMove(eng::Vec2 touch) {
    const eng::Vec2 p = GetTouchPoint(touch);
    clickTime = Now();
    if (isClickSlider && curSlider && boardGO && !won_) {
        offset = p - clickPos;
        if ((offset.x != 0 || offset.y != 0) && rules_) rules_->Drag(*this, p);
    }
    clickPos = p;
}

void SlidingPlay::HandleTouchUp(eng::Vec2 touch) {
    isClickSlider = false;
    const eng::Vec2 p = GetTouchPoint(touch);
    const float d = eng::Vec2::Distance(clickDownPos, p);
    const float dt = Now() - clickTime;
    // A release in the frame of the last move call has no time to divide by:
    // any distance then counts as fast, none as still.
    mSpeed = dt > 0 ? d / dt : (d > 0 ? std::numeric_limits<float>::max() : 0.f);
    if (curSlider && boardGO) {
        PlayPause::Main().Run();
        if (rules_) rules_->Release(*this, p);
        curSlider = nullptr;
        slideDir = eng::Vec2();
    }
    clickDownPos = eng::Vec2();
}

void SlidingPlay::Refuse(DirSlider& block, eng::Vec2 direction) {
    if (refusedThisTouch_) return;
    refusedThisTouch_ = true;
    if (auto* view = block.FindAs<BlockView>("BlockView")) view->Shake(direction);
    game_.PlaySound("refused", true);
}

void SlidingPlay::CountMove(const SliderUndoRecord& before) {
    history_.Push(before);
    sliderEvent.Invoke(1);
    if (boardGO && boardGO->Solved()) won_ = true;
    SaveProgress();
}

// ---- the saved game of an unfinished stage ----

void SlidingPlay::ClearSave() {
    if (keepsProgress) Prefs::Store().SetString(SlidingSaveKey(model), "");
}

void SlidingPlay::SaveProgress() {
    if (!keepsProgress || !boardGO) return;
    const Level* stageRecord = playContext().CurrentLevel();
    if (won_ || !stageRecord) return ClearSave();  // a won stage has nothing to come back to
    SlidingSave save;
    save.tier = level;
    save.stage = stage;
    save.stageHash = StageHash(*stageRecord);
    save.moves = history_.Count();
    for (const DirSlider* b : boardGO->sliders) save.blocks.push_back(boardGO->TopLeftOf(*b));
    save.undo = history_.Records();
    Prefs::Store().SetString(SlidingSaveKey(model), WriteSlidingSave(save));
}

void SlidingPlay::LookForSavedGame() {
    offered_.reset();
    if (!keepsProgress) return;
    const std::string key = SlidingSaveKey(model);
    const std::string text = Prefs::Store().GetString(key, "");
    if (text.empty()) return;
    auto drop = [&](const std::string& why) {
        eng::LogWarning(key + ": " + why + "; dropped, the stage starts fresh");
        ClearSave();
    };
    std::string why;
    std::optional<SlidingSave> save = ReadSlidingSave(text, why);
    if (!save) return drop(why);
    if (save->tier != level || save->stage != stage) return;  // kept for its own stage
    const Level* stageRecord = playContext().CurrentLevel();
    if (!stageRecord) return;
    if (!PlaceSavedBlocks(*stageRecord, model, *save, why)) return drop(why);
    offered_ = std::move(save);
}

void SlidingPlay::ContinueSavedGame() {
    if (!offered_) return;
    const SlidingSave save = std::move(*offered_);
    offered_.reset();
    const Level* stageRecord = playContext().CurrentLevel();
    std::string why;
    std::optional<Level> placed =
        stageRecord ? PlaceSavedBlocks(*stageRecord, model, save, why) : std::nullopt;
    if (!placed) return;  // checked when it was offered; the stage cannot have changed since
    DestroyBoard();
    resumeFrom_ = std::move(placed);
    StartPlay();
    resumeFrom_.reset();
    // The save keeps the undo records of its latest moves only; the earlier ones still count.
    history_.Start(save.moves - static_cast<int>(save.undo.size()));
    for (const SliderUndoRecord& u : save.undo) history_.Push(u);
}

void SlidingPlay::DropSavedGame() {
    offered_.reset();
    ClearSave();
}

void SlidingPlay::SliderMoveOver(DirSlider& block) {
    sliderInMove = false;
    // The end of an undo under the walk-through steps the guide back with the board.
    if (revokeGuide) return SliderRevokeMoveOver(block);
    if (Guided() && boardGO && boardGO->TopLeftOf(block) == Cell(guideStep.y, guideStep.z))
        m2Guide_->NextStep();
}

void SlidingPlay::SliderRevokeMoveOver(DirSlider& /*block*/) {
    if (!revokeGuide) return;
    revokeGuide = false;
    if (!game_.inGuide) return;
    guide().PreStep();
}

void SlidingPlay::Undo() {
    if (won_ || !boardGO) return;
    const std::optional<SliderUndoRecord> record = history_.Undo();
    if (!record) return;
    if (!boardGO->Undo(*record)) {
        // The board is busy (or the record no longer fits): the move stays undoable.
        history_.Refused(*record);
        return;
    }
    sliderEvent.Invoke(-1);
    SaveProgress();
    if (game_.inGuide) revokeGuide = true;
}

void SlidingPlay::Retry() {
    ClearSave();  // starting again throws the saved game away
    history_.Start();
    DestroyBoard();
    StartPlay();
}

void SlidingPlay::StartGuide() {
    if (!boardGO || won_) return;
    guideRoutine_.Cancel();
    guideRoutine_ = eng::StartRoutine(GuideRoutine(this, &guide(), rules_ ? rules_->GuideScale(*this) : 1.f));
}

void SlidingPlay::GuideOver() {
    guideRoutine_.Cancel();
    guide().SetEnabled(false);
}

void SlidingPlay::OnStageWon() {
    int panel = kPanelGameOver;
    if (game_.ed()) {
        StageWin::SlidingDailyWon(game_);
        panel = kPanelEveryDayOver;
    } else {
        StageWin::SlidingWon(game_, moves());
        if (game_.lastWin.reward > 0) panel = kPanelEveryDayOver;  // the stage gift first
    }
    if (showPanel) showPanel(panel);
    if (!showPanel) eng::LogWarning("SlidingPlay: no panel layer to show panel " + std::to_string(panel));
    guideStep = HintStep(-1, -1, -1);
    guideRoutine_.Cancel();
    m1Guide_->SetEnabled(false);
    m2Guide_->SetEnabled(false);
    Vibrate();
    lateVibration_.Cancel();
    lateVibration_ = eng::After(0.1f, [this] { Vibrate(); });
}

void SlidingPlay::OnExitStarted() {
    input_.Disable();
}

void SlidingPlay::Vibrate() {
    game_.Vibrate(2);
}

void SlidingPlay::OnDisable() {
    guideRoutine_.Cancel();
    input_.Disable();
    DestroyBoard();
    m1Guide_->SetEnabled(false);
    m2Guide_->SetEnabled(false);
    isClickSlider = false;
    sliderInMove = false;
}
