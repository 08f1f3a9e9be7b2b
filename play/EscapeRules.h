#pragma once
// ESCAPE's rules of a game: a 5 x 4 board fitted by the side the area's
// shape allows; a picked block moves one cell at a time once the finger has
// travelled a fifth of a cell, and a drag ends at its first move. Under the
// walk-through any drag or release moves the guided block one cell towards
// its guided cell, and the guide steps on when the block arrives.

#include "play/SlidingRules.h"

class DirSlider;
class M2Board;

class EscapeRules : public SlidingRules {
public:
    float BoardScale(const SlidingPlay& play, float w, float h) const override;
    SliderBoard& MakeBoard(SlidingPlay& play, eng::Vec2 centre, const Level* stage) const override;
    GameGuide& Guide(SlidingPlay& play) const override;
    float GuideScale(const SlidingPlay& play) const override;
    bool Settling(const SlidingPlay& play) const override;
    void Pick(SlidingPlay& play, DirSlider& block) const override;
    void Drag(SlidingPlay& play, eng::Vec2 p) const override;
    void Release(SlidingPlay& play, eng::Vec2 p) const override;

private:
    static M2Board& Board(const SlidingPlay& play);
    // One cell towards the guided cell; true when the move started.
    static bool MoveTowardsGuide(SlidingPlay& play, DirSlider& block);
};
