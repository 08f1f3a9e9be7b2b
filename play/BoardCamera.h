#pragma once
// BoardCamera: the conversions between screen pixels (origin bottom-left, what
// touch handlers get), the scene's world frame (layout units of the 720 x 1280
// canvas, what the renderer and the hit test use) and board space, the frame
// of the node that holds the boards (the canvas scaled 100 layout units per
// board unit, see SlidingPlay's "SliderCanvas").
//
// The canvas frame is read at each call, so a resized window converts right.
// Without a board-space node, board space is the canvas scaled by 100 about
// its centre.

#include "engine/base/CanvasFrame.h"
#include "engine/base/Math.h"
#include "engine/base/Node.h"

inline constexpr float kLayoutUnitsPerBoardUnit = 100.f;

class BoardCamera {
public:
    explicit BoardCamera(const eng::Node* boardSpace = nullptr) : space_(boardSpace) {}

    eng::Vec2 ScreenToBoard(eng::Vec2 screen) const { return WorldToBoard(Frame().ScreenToLayout(screen)); }
    eng::Vec2 BoardToScreen(eng::Vec2 board) const { return Frame().LayoutToScreen(BoardToWorld(board)); }

    eng::Vec2 WorldToBoard(eng::Vec2 world) const;
    eng::Vec2 BoardToWorld(eng::Vec2 board) const;

    // The frame the conversions use; CanvasFrame::Main() unless one is set (tests, tools).
    void SetFrame(const eng::CanvasFrame* frame) { frame_ = frame; }

private:
    const eng::CanvasFrame& Frame() const { return frame_ ? *frame_ : eng::CanvasFrame::Main(); }

    const eng::Node* space_;
    const eng::CanvasFrame* frame_ = nullptr;
};
