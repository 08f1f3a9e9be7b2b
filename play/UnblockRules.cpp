/*
 * Takes a block from Pick through Drag to Release, with all working state kept in SlidingPlay
 * because these methods are const and the class has no fields. Pick stores an undo record, and
 * whichever of Drag or Release completes the move passes it to CountMove. MakeBoard has to run
 * first, since the other steps reach the board through boardGO.
 */
#include "play/UnblockRules.h"

#include <algorithm>
#include <cmath>

#include "core/M1Board.h"
#include "play/SlidingPlay.h"
#include "state/GameManager.h"

namespace {
constexpr float kSlideSoundSpeed = 0.1f;  // drag speed figure from which the drag sounds
}

M1Board& UnblockRules::Board(const SlidingPlay& play) {
    return static_cast<M1Board&>(*play.boardGO);  // the board MakeBoard built
}

float UnblockRules::BoardScale(const SlidingPlay& play, float w, float h) const {
    // For example, an area of 6 by 9 against a standardRatio of 4 by 8 gives 6 / 4 = 1.5.
    return std::min(w, h) / std::min(play.standardRatio.x, play.standardRatio.y);
}

SliderBoard& UnblockRules::MakeBoard(SlidingPlay& play, eng::Vec2 centre, const Level* stage) const {
    auto& board = play.sliderCanvas().Add<M1Board>();
    board.name = "M1Board";
    play.boardGO = &board;
    board.stageRecord = stage;
    board.SetPlayContext(&play.playContext());
    board.SetBoardSize(play.size[0], play.slider1ScalCfg * play.boardScale, play.space1Cfg * play.boardScale,
                       centre);
    // The handler holds play by reference, so play must still exist whenever the board raises this
    // event.
    board.sliderMoveOver.Subscribe([&play](DirSlider& b) { play.SliderRevokeMoveOver(b); });
    return board;
}

GameGuide& UnblockRules::Guide(SlidingPlay& play) const {
    return play.m1Guide();
}

float UnblockRules::GuideScale(const SlidingPlay&) const {
    return 1.f;
}

bool UnblockRules::Settling(const SlidingPlay& play) const {
    return Board(play).sliderMoving;
}

void UnblockRules::Pick(SlidingPlay& play, DirSlider& block) const {
    // Taken before ClickSlider and any dragging, so the record describes the block as it stood
    // before the move.
    play.undoTempData = Board(play).UndoRecordOf(block);
    Board(play).ClickSlider(block);
}

void UnblockRules::Drag(SlidingPlay& play, eng::Vec2 p) const {
    const float d = eng::Vec2::Distance(p, play.startMousePos);
    const float now = SlidingPlay::Now();
    // When no time has passed, 0.1 stands in to avoid dividing by zero. A drag of 2 units in 0.5 s
    // gives 2 / 0.5 / 10 = 0.4, enough for the sound.
    const float t = now - play.startMouseTime > 0 ? now - play.startMouseTime : 0.1f;
    play.speed = d / t / 10;
    if (std::fabs(play.speed) >= kSlideSoundSpeed) play.game_.PlaySound("slide", true);
    if (Board(play).MoveSlider(*play.curSlider, play.offset)) {  // out through the exit
        play.sliderInMove = true;
        play.CountMove(play.undoTempData);
        play.isClickSlider = false;
    }
}

void UnblockRules::Release(SlidingPlay& play, eng::Vec2 p) const {
    M1Board& b = Board(play);
    if (!play.Guided()) {
        const eng::Vec2 pushed = p - play.clickDownPos;
        // Only a push that Adjust accepts is counted. With a gridSize of 1, a failed push of 0.6
        // is refused visibly to play, while one of 0.3 passes without a response.
        if (b.Adjust(*play.curSlider, pushed, play.mSpeed)) {
            play.CountMove(play.undoTempData);
        } else if (eng::Vec2::Distance(play.clickDownPos, p) > b.gridSize / 2) {
            play.Refuse(*play.curSlider, pushed);  // pushed half a cell or more and it stayed
        }
    } else {
        // The release point p is ignored here: the target cell comes from guideStep, and the move
        // is counted before the guide advances.
        b.GuideAdjust(*play.curSlider, Cell(play.guideStep.y, play.guideStep.z));
        play.CountMove(play.undoTempData);
        play.m1Guide().NextStep();
    }
}
