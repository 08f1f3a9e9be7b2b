#pragma once
// Pointer routing: every press is hit-tested once, here, when its down
// arrives, and goes whole (down, moves, release) to what that one pick found:
//
//   backend event -> UiRouter::Route -> Pick(down):
//     the topmost raycast target of the tree (last drawn first), unless a
//     collider of a play area (Input::ColliderAt) is drawn over it
//       a graphic   -> the UI: Button / Toggle / ScrollView, for the whole press
//       a collider,
//       or nothing  -> the play area: Input::Main().Queue(down, collider), and
//                      the rest of the press after it; the touch dispatchers
//                      hand that collider on and look nothing up themselves
//
// Hit rules: inactive nodes and subtrees under a FadeGroup that does not
// block raycasts are not hit; children of a clipping graphic (a scroll view)
// are hit only inside its box. A hit on a graphic that does not want the
// pointer, or on a button that is not interactable, is taken and goes nowhere.
// A collider beats a graphic only when both are in one tree and the
// collider's node is drawn after it (a block sliding over a button); a
// dialog's backdrop over the board takes the press.
// A press on a button inside a scroll view that moves more than
// kScrollDragThreshold layout units becomes a drag of the scroll view.
//
// Handlers may destroy nodes, including the graphic being pressed: the router
// forgets a graphic when it is deleted.

#include <vector>

#include "engine/base/CanvasFrame.h"
#include "engine/base/Graphic.h"
#include "engine/base/Physics2D.h"
#include "engine/base/Pointer.h"

namespace eng {

inline constexpr float kScrollDragThreshold = 14.f;

class UiRouter {
public:
    explicit UiRouter(Node& root);
    ~UiRouter();
    UiRouter(const UiRouter&) = delete;
    UiRouter& operator=(const UiRouter&) = delete;

    // Returns true when the UI took the event (the caller must not pass it on).
    bool Feed(const PointerEvent& e, const CanvasFrame& frame = CanvasFrame::Main());
    // Feed, and what the UI did not take goes to Input::Main().
    void Route(const PointerEvent& e, const CanvasFrame& frame = CanvasFrame::Main());

    // What a down at `screen` goes to: a graphic (the UI's), else the play
    // areas' collider (nullptr in both: the play area, on nothing).
    struct PressTarget {
        Graphic* graphic = nullptr;
        Collider2D* collider = nullptr;
    };
    PressTarget Pick(Vec2 screen, const CanvasFrame& frame = CanvasFrame::Main()) const;

    // The topmost raycast target under a world (layout) point, or nullptr.
    // Presses go by Pick; this asks what the UI shows there (keyboard focus,
    // the mouse wheel).
    Graphic* HitTest(Vec2 world) const;
    // The graphic holding the pointer (nullptr when none or the press was blocked).
    Graphic* captured(int pointerId = 0, PointerSource src = PointerSource::Mouse) const;

    // Called when a graphic dies.
    void Forget(Graphic* g);

private:
    struct Press {
        int id;
        PointerSource src;
        Graphic* target;  // null: taken by a graphic that ignores it (blocked)
        Vec2 downWorld;
        bool ui;  // false: the press belongs to the play area
    };
    // Feed; an untaken down leaves its pick's collider in playHit.
    bool Take(const PointerEvent& e, const CanvasFrame& frame, Collider2D*& playHit);
    Press* FindPress(int id, PointerSource src);
    Graphic* HitNode(Node& n, Vec2 world) const;

    Node* root_;
    std::vector<Press> presses_;
};

}  // namespace eng
