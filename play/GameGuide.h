#pragma once
// GameGuide: the step-by-step walk-through of an UNBLOCK or ESCAPE solution,
// used as the tutorial and as the paid hint. For the current step it shows an
// arrow on the block to move (pointing the way) and a highlight where the
// block must end up, and announces the step through SetGuideIndex so that the
// play controller accepts only that block and carries the move out; the
// controller calls NextStep when the move is made and, in UNBLOCK, PreStep
// when an undone move has settled.
//
// Life: disabled (no overlay) -> SetEnabled(true) (`guiding`) -> StartGuide:
// overlay made, step 0 shown -> NextStep / PreStep -> past the last step, or
// SetEnabled(false) from outside: overlay gone, `inGuide` off, (-1, -1, -1)
// announced.
//
// M1GameGuide and M2GameGuide differ only in the tutorial key they write.

#include <functional>
#include <vector>

#include "core/DirSlider.h"
#include "core/Grid2D.h"
#include "core/Level.h"
#include "core/SliderBoard.h"
#include "engine/base/Event.h"
#include "play/ArrowAction.h"
#include "play/BoardCamera.h"
#include "play/InputHandler.h"
#include "play/RectAction.h"

class GameManager;

class GameGuide : public InputHandler {
public:
    // The overlay is made inside `overlayParent` (board space); `camera`
    // converts touches for the block hit test. Both outlive the guide.
    GameGuide(GameManager& game, eng::Node& overlayParent, const BoardCamera& camera);
    ~GameGuide() override;
    GameGuide(const GameGuide&) = delete;
    GameGuide& operator=(const GameGuide&) = delete;

    ArrowAction* arrow = nullptr;        // made at start; destroyed at the end
    RectAction* guideRect = nullptr;     // made at start; destroyed at the end
    DirSlider* curSlider = nullptr;      // the block of the current step; cleared by a release
    eng::Vec2 src, des;                  // board-space centre of that block before and after the step
    std::vector<DirSlider*> sliders;     // the board's movable blocks
    Grid2D<eng::Vec2> gridPos;           // kept, not consulted
    std::vector<HintStep> bestSteps;     // the solution, first move first
    int stepCount = -1;                  // the step shown; -1 before the first
    float gridSize = 0;                  // cell pitch of the board in board units
    bool guiding = false;                // touches are handled only while true
    float rectSize = 1;                  // base edge length of the highlight
    eng::Event<HintStep> SetGuideIndex;  // the current step, or (-1, -1, -1) when the guide ends

    // The component switch: on sets `guiding`; off (when on) runs Disable().
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Walks through `bestSteps_` on `board`, which outlives the walk-through.
    virtual void StartGuide(const SliderBoard& board, std::vector<HintStep> bestSteps_, float rectScale);
    void NextStep();
    void PreStep();
    void Disable();
    void Enable() { guiding = true; }
    eng::Vec2 GetSliderPivot(const DirSlider& slider);
    // The block's size in cells (columns, rows) for its centre and highlight.
    static Cell Extent(const DirSlider& slider);

    void HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) override;
    void HandleTouchMove(eng::Vec2 touch) override {}
    void HandleTouchUp(eng::Vec2 touch) override;

protected:
    GameManager& game_;

private:
    void DestroyOverlay();
    eng::Vec2 BoardPosition(const DirSlider& slider) const;

    eng::Node& overlayParent_;
    const BoardCamera& camera_;
    const SliderBoard* board_ = nullptr;  // the board walked through: where its blocks stand
    bool enabled_ = false;
};

// The guide of a mode: StartGuide also writes "Guide" + mode (the tutorial of
// the mode counts as begun) and sizes the highlight's cell.
class ModeGameGuide : public GameGuide {
public:
    ModeGameGuide(int mode, GameManager& game, eng::Node& overlayParent, const BoardCamera& camera)
        : GameGuide(game, overlayParent, camera), mode_(mode) {}
    void StartGuide(const SliderBoard& board, std::vector<HintStep> bestSteps_, float rectScale) override;

private:
    int mode_;
};

class M1GameGuide : public ModeGameGuide {
public:
    M1GameGuide(GameManager& game, eng::Node& overlayParent, const BoardCamera& camera)
        : ModeGameGuide(1, game, overlayParent, camera) {}
};

class M2GameGuide : public ModeGameGuide {
public:
    M2GameGuide(GameManager& game, eng::Node& overlayParent, const BoardCamera& camera)
        : ModeGameGuide(2, game, overlayParent, camera) {}
};
