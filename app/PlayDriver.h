#pragma once
// PlayDriver: plays the stage on the in-game panel the way a player does, with
// the mouse: every move is a press on a block or tile, pointer moves and a
// release, fed to GameScene::Pointer and so through the UI router, eng::Input
// and the touch dispatcher, one frame at a time. The scripts and autoplay use
// it; nothing here moves a block by calling the board.
//
// Every call returns an empty text when it did what it says, or why not.

#include <functional>
#include <string>

#include "engine/base/Math.h"

class Game;
class GameScene;
class SlidingPlay;
class TilePlay;

class PlayDriver {
public:
    PlayDriver(GameScene& scene, std::function<void()> frame);

    GameScene& scene() const { return scene_; }
    Game* game() const;             // the in-game panel when it is on the stack
    SlidingPlay* sliding() const;  // its sliding-block controller with a board, or null
    TilePlay* tiles() const;      // its number-tile controller with a board, or null
    // The moves counted on the sliding HUD (+1 per move, -1 per undo).
    int Moves() const;

    // Drags block `index` so that its top-left cell ends on `target` (row, column).
    // ESCAPE moves one cell per drag, so it takes as many drags as cells.
    // UNBLOCK's release starts a settle; AfterDrag::Release returns at once
    // instead of running frames until the block has come to rest.
    enum class AfterDrag { Rest, Release };
    std::string DragBlock(int index, eng::Cell target, AfterDrag after = AfterDrag::Rest);
    // A press and a release, one frame apart, on block `index`'s top-left cell.
    std::string TapBlock(int index);
    // Follows the hint from the board as it stands: the running guide's steps
    // when a guide is on, else the hint solver's steps, one drag each; then
    // waits for the result panel. With `maxSteps` >= 0 it stops after that many
    // steps instead (the stage stays in play, the guide where it is).
    std::string HintWalk(int maxSteps = -1);
    // The number-tile hint's walk-through followed by taps (after the hint button).
    std::string TileHintWalk(int maxSteps = -1);
    // Solves the dealt number-tile board with the hint solver, playing each move
    // by tapping its tile or by pressing its arrow key.
    enum class TileMoves { Taps, ArrowKeys };
    std::string SolveTiles(TileMoves how = TileMoves::Taps);

    // Taps the tile showing `number` and lets its slide finish.
    std::string TapTile(int number);
    // Taps `count` tiles in turn, each one beside the empty cell (looking
    // right, down, left, up) and never the tile the tap before moved.
    std::string TapTilesBesideGap(int count);
    // The number-tile board row by row, the empty cell as 0 ("1 2 3 4 0 5 ..."),
    // or an empty text when no game is in play.
    std::string TilesText() const;

    // Runs frames until the stage result panel (or the number-tile one) is in
    // front, at most `frames`; a stage gift before it passes on its own.
    bool WaitForResult(int frames = 600);

private:
    void Down(eng::Vec2 screen);
    void MoveTo(eng::Vec2 screen);
    void Up(eng::Vec2 screen);
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps);
    void Settle();  // frames until no block is moving or settling
    bool Won() const;
    void TapTileAt(const eng::Vec3& layout);
    void PressKey(const std::string& key);

    GameScene& scene_;
    std::function<void()> frame_;
};
