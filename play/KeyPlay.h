#pragma once
// Keyboard play of the boards. A key move is a real press, pointer moves and
// a release handed to eng::Input as one extra finger, so the board's touch
// dispatcher plays it exactly as it plays a player's drag or tap: the same
// rules decide, the same move count, undo record, guide step, sounds and the
// escape block's exit.
//
// BlockKeys (UNBLOCK, ESCAPE): one block is selected and ringed.
//   Tab / Shift+Tab   the next / previous block (in the board's block order)
//   1..9, 0           block 1..10; 1 is the escape block
//   arrows            drag the selected block one cell that way; with none
//                     selected the first arrow selects (the guided block in a
//                     walk-through, else the escape block)
//   a click           selects the clicked block
// During a walk-through the selection stays on the block the guide asks for,
// as a press on any other block is refused.
//
// TileKeys (ZUVEDA): an arrow taps the tile beside the empty cell that then
// moves in the arrow's direction (Left: the tile right of the gap slides left).
//
// A key that arrives while a move is still under way is dropped, as a touch
// on a busy board would be.

#include <functional>

#include "engine/base/Graphic.h"
#include "engine/base/Keyboard.h"
#include "engine/base/Scheduler.h"

class SlidingPlay;
class TilePlay;

// The pointer id of the keyboard's finger in eng::Input.
inline constexpr int kKeyFingerId = 4096;

// A ring drawn around whatever `target` names (world, layout units), or nothing.
class BoardFocusRing : public eng::Graphic {
public:
    BoardFocusRing();
    std::function<const eng::Graphic*()> target;
    void Draw(eng::Canvas& canvas) override;
    uint64_t ContentKey() const override;
};

class BlockKeys {
public:
    // Adds the ring under `play` (drawn above its board).
    explicit BlockKeys(SlidingPlay& play);
    ~BlockKeys();
    BlockKeys(const BlockKeys&) = delete;
    BlockKeys& operator=(const BlockKeys&) = delete;

    // True when the key is one of the board's (used or dropped while busy).
    bool Key(const eng::KeyPress& key);
    static bool IsBoardKey(const eng::KeyPress& key);

    int selected() const { return selected_; }  // block index, -1 when none
    bool busy() const;
    // Forgets the selection (a new stage).
    void Clear() { selected_ = -1; }

private:
    friend struct BlockKeysAccess;
    void Select(int index);
    void Drag(int dx, int dy);
    void Follow();  // each frame: the guide's block, a clicked block

    SlidingPlay& play_;
    BoardFocusRing* ring_ = nullptr;  // owned by the play node
    int selected_ = -1;
    const void* board_ = nullptr;  // the board the selection belongs to
    bool dragging_ = false;
    eng::Handle follow_, drag_;
};

class TileKeys {
public:
    explicit TileKeys(TilePlay& play) : play_(play) {}
    ~TileKeys() { tap_.Cancel(); }
    TileKeys(const TileKeys&) = delete;
    TileKeys& operator=(const TileKeys&) = delete;

    bool Key(const eng::KeyPress& key);
    static bool IsBoardKey(const eng::KeyPress& key);

private:
    TilePlay& play_;
    bool tapping_ = false;
    eng::Handle tap_;
};
