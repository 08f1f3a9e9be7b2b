// The play area's pointer in order: one press at a time, down, moves, up,
// whatever the devices sent.

#include "engine/base/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

PointerEvent Mouse(PointerPhase p, Vec2 at = {5, 5}) {
    return {p, at, 0, PointerSource::Mouse};
}
PointerEvent Finger(PointerPhase p, int id, Vec2 at = {5, 5}) {
    return {p, at, id, PointerSource::Touch};
}
// The next frame's call as "down@x,y#press", or "" for none.
std::string Frame(Input& in, const std::vector<PointerEvent>& events = {}) {
    // The whole batch is queued before a single BeginFrame, so several events have to collapse
    // into at most one call. An empty batch still begins a frame, which is how held presses and
    // delayed releases show up.
    for (const PointerEvent& e : events) in.Queue(e);
    in.BeginFrame();
    if (!in.call()) return "";
    const PressCall& c = *in.call();
    const char* what = c.phase == PressPhase::Down ? "down" : c.phase == PressPhase::Move ? "move" : "up";
    // The int casts drop fractions, so test positions should be whole numbers.
    return std::string(what) + "@" + std::to_string(int(c.screen.x)) + "," + std::to_string(int(c.screen.y)) +
           "#" + std::to_string(c.press);
}

using P = PointerPhase;

// Mirrors the frame table in Input.h, one labelled row per frame.
TEST(Input, FollowsTheFrameTable) {
    // One Input lives through all the rows, so each row starts from the state the rows before it
    // left, and the press number after # keeps counting. Adding, removing or moving a row can
    // change the expected text of later ones.
    Input in;
    struct Row {
        const char* label;
        std::vector<PointerEvent> events;
        std::string call;
    };
    // Three distinct places, so the expected text tells which event supplied the position.
    const Vec2 a{1, 1}, b{2, 2}, c{3, 3};
    const std::vector<Row> rows = {
        {"idle", {}, ""},
        {"pressed and moved within the frame: the down is where it ended up",
         {Mouse(P::Down, a), Mouse(P::Move, b)},
         "down@2,2#1"},
        {"held still: a move anyway", {}, "move@2,2#1"},
        {"moved twice: the newest place", {Mouse(P::Move, a), Mouse(P::Move, c)}, "move@3,3#1"},
        {"released", {Mouse(P::Up, c)}, "up@3,3#1"},
        {"idle again", {}, ""},
        {"a hover move is nobody's press", {Mouse(P::Move, a)}, ""},
        {"a quick tap: its down", {Finger(P::Down, 7, a), Finger(P::Up, 7, a)}, "down@1,1#2"},
        {"and its up a frame later", {}, "up@1,1#2"},
        {"a finger down", {Finger(P::Down, 1, a)}, "down@1,1#3"},
        {"a second finger has no call of its own", {Finger(P::Down, 2, c), Finger(P::Move, 2, b)}, "move@1,1#3"},
        {"the first lifts", {Finger(P::Up, 1, b)}, "up@2,2#3"},
        {"the second finger still down: it never pressed", {Finger(P::Move, 2, a)}, ""},
        {"releases of presses never seen", {Finger(P::Up, 2), Mouse(P::Up), Finger(P::Up, 99)}, ""},
    };
    for (const Row& row : rows) EXPECT_EQ(Frame(in, row.events), row.call) << row.label;
}

// Each row opens a press and then sends a new down with no release in between. A frame carries one
// call, so when the new press takes over, the old one's up comes first, at its last known place,
// and the new down waits for the following frame.
TEST(Input, ALostReleaseIsMadeBeforeTheNextPress) {
    struct Row {
        const char* label;
        std::vector<PointerEvent> press;   // the first press, left open
        PointerEvent next;                 // what comes instead of its release
        std::vector<std::string> calls;    // the next two frames
    };
    const Vec2 a{1, 1}, b{4, 4};
    const std::vector<Row> rows = {
        {"the mouse pressed again (released off the window)",
         {Mouse(P::Down, a)},
         Mouse(P::Down, b),
         {"up@1,1#1", "down@4,4#2"}},
        {"the finger down again", {Finger(P::Down, 3, a)}, Finger(P::Down, 3, b), {"up@1,1#1", "down@4,4#2"}},
        {"a finger while the mouse presses: fingers first",
         {Mouse(P::Down, a)},
         Finger(P::Down, 5, b),
         {"up@1,1#1", "down@4,4#2"}},
        {"the mouse while a finger presses: not the play area's",
         {Finger(P::Down, 5, a)},
         Mouse(P::Down, b),
         {"move@1,1#1", "move@1,1#1"}},
    };
    for (const Row& row : rows) {
        // A fresh Input per row restarts the press numbers at 1.
        Input in;
        // The opening down@1,1#1 is not checked here; this frame only uses it up so that the next
        // one shows the reaction.
        Frame(in, row.press);
        // For the first row the second down at 4,4 yields up@1,1#1 now and down@4,4#2 from the
        // empty frame after it. In the last row the finger keeps its press, so both frames report
        // a move at 1,1.
        EXPECT_EQ(Frame(in, {row.next}), row.calls[0]) << row.label;
        EXPECT_EQ(Frame(in), row.calls[1]) << row.label;
    }
}

}  // namespace
