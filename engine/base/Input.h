#pragma once
// eng::Input: the per-frame pointer state the play-area dispatchers poll
// (the first touch with its phase, or the left mouse button with its
// went-down / is-held / came-up flags). It sees only the pointer events that
// the UI did not take (see UiInput.h).
//
// Events arrive between frames; BeginFrame applies them. A press and its
// release that arrive within one frame are spread over two frames (the
// release waits), so a quick tap still shows a down frame and an up frame.

#include <deque>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Pointer.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Input& Main();

    // --- read by the game, valid for the current frame ---------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    bool GetMouseButtonDown() const { return mouseWentDown_; }  // left button, this frame
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseWentUp_; }
    Vec2 mousePosition() const { return mouse_; }

    // A press of the secondary mouse button (a development aid on the result
    // panel); raised as it arrives, not per frame.
    Event<> secondaryPress;

    // --- fed by the backend and the UI router ------------------------------
    void Queue(const PointerEvent& e) { queue_.push_back(e); }
    // Ages last frame's phases (Began -> Stationary, Ended touches leave) and
    // applies the queued events.
    void BeginFrame();
    // Forgets every pointer and queued event (a scene change, a test's SetUp).
    void Reset();

private:
    // Applies e unless the pointer already changed phase this frame.
    bool Apply(const PointerEvent& e);
    Touch* FindTouch(int id);

    std::vector<Touch> touches_;
    std::vector<int> changedThisFrame_;  // finger ids that began or ended this frame
    std::deque<PointerEvent> queue_;
    Vec2 mouse_;
    bool mouseHeld_ = false, mouseWentDown_ = false, mouseWentUp_ = false;
};

}  // namespace eng
