#pragma once
// eng::Input: the play area's pointer, put in order once. The pointer events
// that the UI did not take (see UiInput.h) arrive between frames; BeginFrame
// turns them into at most one press call per frame, so every play-area
// dispatcher sees one press at a time as down, moves, up.
//
// A press is hit-tested once, when its down arrives: the UI router asks
// ColliderAt as part of its one pick (a block drawn over a widget takes the
// press, a widget over a block keeps it), and a down queued without a pick
// (a key's made-up finger, a test's) is looked up here as it is queued. The
// collider travels with the down to every dispatcher; nobody looks it up
// again. A collider destroyed before its down is handed out becomes nullptr.
//
// Frame by frame (what call() holds after BeginFrame):
//
//   events since the last frame                  call
//   -------------------------------------------  ---------------------------------
//   none, no press                               none
//   none, a press held (moved or not)            Move at its last position
//   a Down, no press                             Down (later moves of the same
//                                                frame move it)
//   moves of the pressing pointer                Move at the newest position
//   its Up or Cancel                             Up; the press is over
//   a Down and its Up within one frame           Down; the Up waits a frame
//   a Down of the pressing pointer (its up was   Up at its last position; the
//     lost, as off the window)                   Down waits a frame
//   a finger's Down while the mouse presses      Up of the mouse press; the
//                                                finger's Down waits a frame
//   another pointer while one presses            none of its own (a second
//                                                finger, the mouse under a finger)
//   a move or release of a pointer not pressing  none
//
// Each press has a serial number, so a dispatcher that was off can tell
// a new press from the one it saw begin.

#include <deque>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Pointer.h"

namespace eng {

class Collider2D;

enum class PressPhase { Down, Move, Up };

struct PressCall {
    PressPhase phase = PressPhase::Down;
    Vec2 screen;     // pixels, origin bottom-left
    long press = 0;  // the press's serial number, counted from 1
    Collider2D* hit = nullptr;  // Down only: what the press landed on (nullptr: nothing)
};

// A play area that takes presses: it says which of its colliders lies under
// a screen point (nullptr when none, or while it takes no presses).
class PressArea {
public:
    virtual Collider2D* ColliderAt(Vec2 screen) const = 0;

protected:
    ~PressArea() = default;
};

class Input {
public:
    static Input& Main();

    // This frame's call for the play area; valid until the next BeginFrame.
    const std::optional<PressCall>& call() const { return call_; }

    // A press of the secondary mouse button (a development aid on the result
    // panel); raised as it arrives, not per frame.
    Event<> secondaryPress;

    // --- the play areas ------------------------------------------------------
    // An area is asked for its collider under every down from Listen until
    // Unlisten (its destructor must call that).
    void Listen(PressArea& area);
    void Unlisten(PressArea& area);
    // The topmost collider of the listening areas under `screen`, or nullptr.
    Collider2D* ColliderAt(Vec2 screen) const;

    // --- fed by the backend and the UI router ------------------------------
    // A down is looked up (ColliderAt) as it is queued.
    void Queue(const PointerEvent& e);
    // A down whose hit the UI router already picked.
    void Queue(const PointerEvent& e, Collider2D* hit) { queue_.push_back({e, hit}); }
    // Makes this frame's call from the queued events.
    void BeginFrame();
    // Forgets the press and every queued event (a scene change, a test's SetUp).
    void Reset();
    // Called when a collider dies: a down still carrying it carries nullptr.
    void Forget(const Collider2D* c);

private:
    struct Press {
        PointerSource source;
        int id;
        Vec2 at;
    };
    struct Queued {
        PointerEvent e;
        Collider2D* hit;  // a down's pick
    };
    // Applies q to this frame's call; false when q must wait for the next frame.
    bool Apply(const Queued& q);
    bool Presses(const PointerEvent& e) const {
        return press_ && press_->source == e.source && press_->id == e.id;
    }
    void Call(PressPhase phase, Vec2 at, Collider2D* hit = nullptr) { call_ = PressCall{phase, at, serial_, hit}; }

    std::deque<Queued> queue_;
    std::vector<PressArea*> areas_;
    std::optional<Press> press_;
    std::optional<PressCall> call_;
    std::optional<Press> endedThisFrame_;  // the pointer whose press this frame's Up ended
    long serial_ = 0;
};

}  // namespace eng
