#pragma once
// What a sliding mode does its own way in a game: the board it builds and
// fits, how a pick, a drag and a release become a move, and which guide
// walks its hints. SlidingPlay keeps the game (the touch state, the history,
// the saved game, the win) and asks the rules of the mode it plays for the
// rest, so its handlers never ask which mode they are in.
//
// The rules hold no state of a game: one object per mode serves every game.
// UNBLOCK's are play/UnblockRules.h, ESCAPE's play/EscapeRules.h.

#include "core/Level.h"
#include "core/Mode.h"
#include "engine/base/Math.h"

class DirSlider;
class GameGuide;
class SliderBoard;
class SlidingPlay;

class SlidingRules {
public:
    virtual ~SlidingRules() = default;

    // The board's fit into the board area of w x h layout units.
    virtual float BoardScale(const SlidingPlay& play, float w, float h) const = 0;
    // Makes the mode's board in the play's board space around `centre` (board
    // units): the blocks of `stage` when given (a resumed game), else of the
    // selected stage.
    virtual SliderBoard& MakeBoard(SlidingPlay& play, eng::Vec2 centre, const Level* stage) const = 0;

    // The mode's walk-through and the scale it draws its cell highlight at.
    virtual GameGuide& Guide(SlidingPlay& play) const = 0;
    virtual float GuideScale(const SlidingPlay& play) const = 0;

    // A touch that lands now meets a block still settling, which fights it:
    // when the move then fails, the board did not refuse it.
    virtual bool Settling(const SlidingPlay& play) const = 0;
    // The picked block (play.curSlider), the finger moved to `p`, the finger
    // lifted at `p` (board units).
    virtual void Pick(SlidingPlay& play, DirSlider& block) const = 0;
    virtual void Drag(SlidingPlay& play, eng::Vec2 p) const = 0;
    virtual void Release(SlidingPlay& play, eng::Vec2 p) const = 0;
};

// The rules of a sliding mode; nullptr for a mode that does not slide.
// Defined beside the rules themselves (play/SlidingRulesByMode.cpp).
const SlidingRules* SlidingRulesOf(Mode mode);
