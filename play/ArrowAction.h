#pragma once
// ArrowAction: the guide's arrow, drawn pointing right at rotation 0 and
// turned towards the move. It repeats one run: 0.8 s still at `src`, 0.4 s of
// travel `moveDis` along `dir` (sine ease-out), 0.5 s still, then back to
// `src`. Positions are in its parent's frame (board space).

#include "engine/base/Graphic.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Tween.h"

class ArrowAction : public eng::Graphic {
public:
    ArrowAction();
    ~ArrowAction() override;

    float speed = 5;    // units per second
    eng::Vec2 src;      // where each run starts
    float moveDis = 2;  // units travelled per run
    float time = 0.4f;  // one run: moveDis / speed
    eng::Vec2 dir;      // unit direction of the move (or zero)
    eng::TweenPtr moveAmin;

    // Turns the arrow (left 180, up 90, down 270 degrees), sets the game's
    // time scale to 1 so the arrow moves even in a paused game, and starts the runs.
    void SetMoveAction(eng::Vec2 src_, eng::Vec2 dir_);
    void MoveActionPlay();
    // Restarts the run from a new place; the next run follows at once.
    void SetSrc(eng::Vec2 src_);

    void Draw(eng::Canvas& canvas) override;

private:
    void Run(float pauseAfter);
    eng::Handle again_;
};
