/*
 * Builds the board and turns finger input into single-cell moves, keeping the state of a gesture
 * in SlidingPlay. MakeBoard must run before the other board calls, because they cast boardGO to
 * M2Board. Drag and Release need curSlider set; a guided Drag clears it once its move starts.
 */
#include "play/EscapeRules.h"

#include <string>

#include "core/M2Board.h"
#include "engine/base/Log.h"
#include "play/SlidingPlay.h"

namespace {
constexpr float kDragStart = 0.2f;  // board units the finger travels before a move
}

M2Board& EscapeRules::Board(const SlidingPlay& play) {
    return static_cast<M2Board&>(*play.boardGO);  // the board MakeBoard built
}

float EscapeRules::BoardScale(const SlidingPlay& play, float w, float h) const {
    // An area narrower than boardWHRatio is limited by its width, any other by its height.
    const float scale = play.boardWHRatio > w / h ? w / play.standardRatio.x : h / play.standardRatio.y;
    eng::LogInfo("Board Scale : " + std::to_string(scale));
    return scale;
}

SliderBoard& EscapeRules::MakeBoard(SlidingPlay& play, eng::Vec2 centre, const Level* stage) const {
    auto& board = play.sliderCanvas().Add<M2Board>();
    board.name = "M2Board";
    play.boardGO = &board;
    const float s = play.boardScale;
    board.stageRecord = stage;
    board.SetPlayContext(&play.playContext());
    // The upward shift of the centre grows with the scale: 0.7 at scale 0.55, 1.4 at 1.1.
    board.SetBoardSize(play.boardScale, play.size[1], play.slider2ScalCfg, play.space2Cfg,
                       eng::Vec2(centre.x, centre.y + s / 0.55f * 0.7f));
    board.sliderMoveOver.Subscribe([&play](DirSlider& b) { play.SliderMoveOver(b); });
    return board;
}

GameGuide& EscapeRules::Guide(SlidingPlay& play) const {
    return play.m2Guide();
}

float EscapeRules::GuideScale(const SlidingPlay& play) const {
    return play.boardScale;
}

bool EscapeRules::Settling(const SlidingPlay&) const {
    return false;
}

void EscapeRules::Pick(SlidingPlay& play, DirSlider& block) const {
    Board(play).RecordOldVal(block);
}

bool EscapeRules::MoveTowardsGuide(SlidingPlay& play, DirSlider& block) {
    const Cell lead = Board(play).TopLeftOf(block);
    // guideStep holds the target row in y and column in z. Rows count downwards while board y
    // points up, hence the minus: from row 2, column 1 to row 3, column 1 gives (0, -1).
    const eng::Vec2 toward(static_cast<float>(play.guideStep.z - lead.y),
                           -static_cast<float>(play.guideStep.y - lead.x));
    return Board(play).MoveSlider(block, toward);
}

void EscapeRules::Drag(SlidingPlay& play, eng::Vec2 p) const {
    DirSlider& block = *play.curSlider;
    if (play.Guided()) {
        // Taken before the move is tried, so CountMove gets the state from before it; a move that
        // doesn't start is not counted.
        const SliderUndoRecord noted = Board(play).UndoRecordOf(block);
        if (MoveTowardsGuide(play, block)) {
            play.sliderInMove = true;
            play.CountMove(noted);
            play.curSlider = nullptr;
            play.isClickSlider = false;
        }
    } else if (eng::Vec2::Distance(p, play.startMousePos) > kDragStart) {
        const SliderUndoRecord noted = Board(play).UndoRecordOf(block);
        M2Board& b = Board(play);
        if (b.MoveSlider(block, p - play.startMousePos)) {
            play.sliderInMove = true;
            play.CountMove(noted);
            play.isClickSlider = false;
        } else if (!b.sliderInMove) {
            // Reached only when nothing is sliding: a drag during a running move is ignored
            // without the refusal.
            play.Refuse(block, p - play.startMousePos);
        }
    }
}

void EscapeRules::Release(SlidingPlay& play, eng::Vec2 /*p*/) const {
    // Free moves start in Drag, so an unguided release has nothing to do.
    if (!play.Guided()) return;
    DirSlider& block = *play.curSlider;
    const SliderUndoRecord noted = Board(play).UndoRecordOf(block);
    if (MoveTowardsGuide(play, block)) {
        play.sliderInMove = true;
        play.CountMove(noted);
    }
}
