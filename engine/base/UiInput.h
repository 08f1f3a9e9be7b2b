#pragma once
// UI pointer routing. Every pointer event goes to the UI first: a press on
// the topmost raycast target of the tree (last drawn first) is taken by the
// UI, and the rest of that press (moves, release) goes to the same graphic.
// A press that hits no raycast target goes on to the play area (eng::Input,
// which the touch dispatchers poll), and so does the rest of that press.
//
//   backend event -> UiRouter::Route -> taken: Button / Toggle / ScrollView
//                                    -> not taken: Input::Main().Queue(...)
//
// Hit rules: inactive nodes and subtrees under a FadeGroup that does not
// block raycasts are not hit; children of a clipping graphic (a scroll view)
// are hit only inside its box. A hit on a graphic that does not want the
// pointer, or on a button that is not interactable, is taken and goes nowhere.
// A press on a button inside a scroll view that moves more than
// kScrollDragThreshold layout units becomes a drag of the scroll view.
//
// Handlers may destroy nodes, including the graphic being pressed: the router
// forgets a graphic when it is deleted.

#include <vector>

#include "engine/base/CanvasFrame.h"
#include "engine/base/Graphic.h"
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

    // The topmost raycast target under a world (layout) point, or nullptr.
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
    Press* FindPress(int id, PointerSource src);
    Graphic* HitNode(Node& n, Vec2 world) const;

    Node* root_;
    std::vector<Press> presses_;
};

}  // namespace eng
