#pragma once
// UNBLOCK's rules of a game: a 6 x 6 board fitted by its shorter side; a
// picked block follows the finger and settles on release, faster or farther
// pushes carrying it on (M1Board::Adjust); the escape block leaves through
// the exit while it is dragged. The walk-through places the guided block on
// release.

#include "play/SlidingRules.h"

class M1Board;

class UnblockRules : public SlidingRules {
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
    static M1Board& Board(const SlidingPlay& play);
};
