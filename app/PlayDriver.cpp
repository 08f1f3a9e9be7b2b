/*
 * Plays a stage by feeding mouse presses, moves, releases and key presses to the scene, running
 * frames after them, and reading the board to see what came of it. Controllers are looked up again
 * after frames have run, because a frame can end the stage and take the board away. On sliding
 * boards the path runs from HintWalk through DragBlock to Drag and Settle; on number tiles it runs
 * through TapTileAt or PressKey, with TilesText compared before and after. Full walks end in
 * WaitForResult, which judges by the panel on top.
 */
#include "app/PlayDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/GameScene.h"
#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/M3Board.h"
#include "core/Mode.h"
#include "core/TileSolver.h"
#include "engine/base/CanvasFrame.h"
#include "play/TilePlay.h"
#include "play/SlidingPlay.h"
#include "state/GameManager.h"
#include "ui/Game.h"
#include "ui/SlidingHud.h"
#include "ui/UIManager.h"

namespace {

constexpr int kDragSteps = 6;      // pointer moves of one drag
constexpr int kSettleLimit = 180;  // frames a move may take to come to rest
constexpr int kStepLimit = 400;    // guide steps a walk follows at most
constexpr int kHintWaitMs = 60000;  // the longest wait for a number-tile hint
constexpr int kCellDragsPerCell = 3;
// At 60 frames a second, the rate the script command wait counts with, 0.2 s is 12 frames, so 15
// leaves 3 to spare.
constexpr int kTileSlideFrames = 15;  // a tile slides in 0.2 s  // ESCAPE: drags tried per cell of a step

std::string CellText(eng::Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

PlayDriver::PlayDriver(GameScene& scene, std::function<void()> frame)
    : scene_(scene), frame_(std::move(frame)) {}

Game* PlayDriver::game() const {
    // dynamic_cast passes a null through and turns a panel of another class into null, so callers
    // need a single test.
    return dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
}

SlidingPlay* PlayDriver::sliding() const {
    Game* g = game();
    // Null until the controller has a board, so callers that got a pointer use boardGO without
    // testing it.
    return g && g->mnPlay && g->mnPlay->boardGO ? g->mnPlay : nullptr;
}

TilePlay* PlayDriver::tiles() const {
    Game* g = game();
    return g && g->m3play && g->m3play->board ? g->m3play : nullptr;
}

int PlayDriver::Moves() const {
    // Asks for the controller only, not for its board, so the count can still be read after a
    // winning move has removed the board. Without a panel or controller it is 0.
    Game* g = game();
    return g && g->mnPlay ? g->mnPlay->moves() : 0;
}

// Down, MoveTo and Up each run a frame after their event, so a press, its moves and its release
// fall into separate frames.
void PlayDriver::Down(eng::Vec2 s) {
    scene_.Pointer({eng::PointerPhase::Down, s, 0, eng::PointerSource::Mouse});
    frame_();
}
void PlayDriver::MoveTo(eng::Vec2 s) {
    scene_.Pointer({eng::PointerPhase::Move, s, 0, eng::PointerSource::Mouse});
    frame_();
}
void PlayDriver::Up(eng::Vec2 s) {
    scene_.Pointer({eng::PointerPhase::Up, s, 0, eng::PointerSource::Mouse});
    frame_();
}

void PlayDriver::Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    Down(from);
    // The press already stands on `from`, so the moves start at 1: with 6 steps they go to 1/6,
    // 2/6 and so on up to 6/6, and the pointer is on `to` before the release. The cast keeps the
    // division from being done in whole numbers, which would give 0 until the last step.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
}

bool PlayDriver::Won() const {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    if (!top) return false;
    // A stage gift comes first on a tenth stage and gives way to the result by
    // itself; a daily challenge ends on its reward panel.
    const UIPanelType t = top->GetUIPanelType();
    // The reward panel counts only while the daily flag is set. Other panels, a stage gift among
    // them, read as not won yet, which keeps WaitForResult running frames.
    if (t == UIPanelType::EveryDayOver) return GameManager::Instance().ed();
    return t == UIPanelType::GameOver || t == UIPanelType::Mode3Over;
}

bool PlayDriver::WaitForResult(int frames) {
    for (int i = 0; i < frames && !Won(); ++i) frame_();
    // Asked again because the loop stops on its frame count without looking at what the last frame
    // brought up. A result that is already in front costs no frames.
    return Won();
}

// Gives up without a word after kSettleLimit frames, so callers read the block's cell themselves
// instead of taking the return as proof of arrival.
void PlayDriver::Settle() {
    for (int i = 0; i < kSettleLimit; ++i) {
        SlidingPlay* p = sliding();
        if (!p) return;  // the board went: the stage is over
        const auto* m1 = dynamic_cast<const M1Board*>(p->boardGO);
        const auto* m2 = dynamic_cast<const M2Board*>(p->boardGO);
        // Movement is flagged in two places, on the controller and on the board, and the board's
        // flag differs by board class. The cast that does not fit gives null and drops out of the
        // test.
        const bool busy = p->sliderInMove || (m1 && m1->sliderMoving) || (m2 && m2->sliderInMove);
        if (!busy) return;
        frame_();
    }
}

std::string PlayDriver::TapBlock(int index) {
    SlidingPlay* p = sliding();
    if (!p) return "no sliding-block stage is in play";
    DirSlider* block = p->boardGO->SliderAt(index);
    if (!block) return "the board has no block " + std::to_string(index);
    const float g = p->boardGO->gridSize;
    // CellCorner gives the top-left corner; half a cell right and half a cell down reaches the
    // middle. Board y grows upward, hence the minus: a gridSize of 100 gives the offset (50, -50).
    const eng::Vec2 at = p->camera().BoardToScreen(p->boardGO->CellCorner(p->boardGO->TopLeftOf(*block)) +
                                                   eng::Vec2(g / 2, -g / 2));
    Down(at);
    Up(at);
    return {};
}

std::string PlayDriver::DragBlock(int index, eng::Cell target, AfterDrag after) {
    SlidingPlay* p = sliding();
    if (!p) return "no sliding-block stage is in play";
    DirSlider* block = p->boardGO->SliderAt(index);
    if (!block) return "the board has no block " + std::to_string(index);
    const BoardCamera& camera = p->camera();
    auto centre = [&](eng::Cell c) {
        const float g = p->boardGO->gridSize;
        return camera.BoardToScreen(p->boardGO->CellCorner(c) + eng::Vec2(g / 2, -g / 2));
    };

    if (ModeOf(p->model) == Mode::Unblock) {
        // One drag from the top-left cell to the target cell; the release settles it.
        Drag(centre(p->boardGO->TopLeftOf(*block)), centre(target), kDragSteps);
        // Returns before the block's cell is compared with the target, so an empty text here says
        // only that the drag was made.
        if (after == AfterDrag::Release) return {};
        Settle();
        p = sliding();
        if (!p) return {};  // the board went: the stage is over
        block = p->boardGO->SliderAt(index);
        // Arrival is tested before the wait for a result, so an ordinary move does not spend up to
        // kSettleLimit frames looking for a panel that is not coming.
        if (block && p->boardGO->TopLeftOf(*block) == target) return {};
        // A winning drag carries the escape block on out through the exit.
        if (WaitForResult(kSettleLimit)) return {};
        if (!block) return "block " + std::to_string(index) + " is gone";
        return "block " + std::to_string(index) + " stopped at " + CellText(p->boardGO->TopLeftOf(*block)) +
               " short of " + CellText(target);
    }
    // ESCAPE: one drag per cell, along the longer way first, the other if blocked.
    const eng::Cell start = p->boardGO->TopLeftOf(*block);
    const int cells = std::abs(target.x - start.x) + std::abs(target.y - start.y);
    // From (2, 1) to (4, 2) is 3 cells, so there are 3 * 3 + 1 = 10 rounds of at most two drags.
    // The extra round lets the arrival test at the top run after the others; with 0 cells it is
    // the only one and returns at once.
    for (int tries = 0; tries < cells * kCellDragsPerCell + 1; ++tries) {
        p = sliding();
        if (!p) return {};  // the escape block left: the stage is won
        block = p->boardGO->SliderAt(index);
        if (!block) return "block " + std::to_string(index) + " is gone";
        const eng::Cell at = p->boardGO->TopLeftOf(*block);
        if (at == target) return {};
        // On sliding boards a Cell holds the row in x and the column in y, the other way round
        // from the number-tile board.
        const int dr = target.x - at.x, dc = target.y - at.y;
        const eng::Cell rowStep(dr > 0 ? 1 : -1, 0), colStep(0, dc > 0 ? 1 : -1);
        const bool rowsFirst = std::abs(dr) >= std::abs(dc);
        // At (2, 1) with target (4, 2), dr is 2 and dc is 1, so the row step (1, 0) is tried first
        // and the column step (0, 1) second. When one distance is 0 both choices become the step
        // along the other axis, so the block is never led off a line it is already on.
        const eng::Cell first = rowsFirst ? (dr ? rowStep : colStep) : (dc ? colStep : rowStep);
        const eng::Cell second = rowsFirst ? (dc ? colStep : rowStep) : (dr ? rowStep : colStep);
        for (eng::Cell step : {first, second}) {
            Drag(centre(at), centre(at + step), kDragSteps);
            Settle();
            // Leaves the inner loop only; the next round finds no board and returns success.
            if (!sliding()) break;
            const SliderBoard& board = *sliding()->boardGO;
            // Once the block has left its cell the second step is skipped, since both steps were
            // worked out from the old cell. The next round measures afresh.
            if (board.TopLeftOf(*board.SliderAt(index)) != at) break;
        }
    }
    p = sliding();
    if (!p) return {};
    const eng::Cell now = p->boardGO->TopLeftOf(*p->boardGO->SliderAt(index));
    return now == target ? std::string{}
                         : "block " + std::to_string(index) + " stopped at " + CellText(now) + " short of " +
                               CellText(target);
}

std::string PlayDriver::TileHintWalk(int maxSteps) {
    TilePlay* p = tiles();
    // The hint is worked out on a thread of its own, in real time: frames
    // go on while it runs, as they do for a player.
    for (int waited = 0; p && p->hintSolving() && waited < kHintWaitMs; waited += 2) {
        // The sleep gives the solver's thread real time, which quick frames alone might not. Each
        // round counts as 2 ms, so the limit allows 30000 rounds; the time the frames take is not
        // counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame_();
        p = tiles();
    }
    frame_();
    p = tiles();
    if (!p) return Won() ? std::string{} : "the game ended without a result panel";
    if (!p->guiding || !p->gameGuide.running()) return "no hint walk-through runs on the number-tile board";
    for (int n = 0; p && p->gameGuide.running(); ++n) {
        // The default of -1 never equals n, so the walk runs until the guide stops. With 0 it
        // returns before the first tap.
        if (n == maxSteps) return {};
        const int number = p->guideStep;
        NumberTile* tile = nullptr;
        for (NumberTile* t : p->board->sliders)
            if (t->index() == number) tile = t;
        if (!tile) return "the walk-through points at no tile (" + std::to_string(number) + ")";
        const std::string before = TilesText();
        TapTileAt(tile->position());
        // Compared only while the game is still on: the winning tap may take the board away, and
        // TilesText is then empty for a good reason.
        if (tiles() && !Won() && TilesText() == before)
            return "the tap on tile " + std::to_string(number) + " moved nothing";
        p = tiles();
    }
    return WaitForResult() ? std::string{} : "no result panel after the walk-through";
}

std::string PlayDriver::HintWalk(int maxSteps) {
    if (tiles()) return TileHintWalk(maxSteps);
    if (!sliding()) return "no sliding-block stage is in play";
    // A guide asked for by the panel (the tutorial, the hint button) solves on
    // the frame after it was asked: let it come up.
    frame_();
    frame_();
    SlidingPlay* p = sliding();
    if (!p) return Won() ? std::string{} : "the stage ended without a result panel";
    // An x of -1 marks that no guide step is showing. A running guide is followed step by step;
    // otherwise the solver's whole list is played.
    if (p->guideStep.x != -1) {
        for (int n = 0; n < kStepLimit; ++n) {
            if (n == maxSteps) return {};
            p = sliding();
            if (!p || p->guideStep.x == -1) break;
            // A copy, because the guide replaces guideStep while the drag's frames run and the old
            // value is needed to see that it has moved on.
            const HintStep s = p->guideStep;
            const int before = Moves();
            // A step holds the block index in x, the target row in y and the column in z: (3, 2,
            // 4) drags block 3 to row 2, column 4.
            if (std::string why = DragBlock(s.x, eng::Cell(s.y, s.z)); !why.empty()) return why;
            if (Moves() <= before) return "the move counter did not advance on a guided step";
            // The guide moves on when the block has arrived.
            for (int i = 0; i < 30 && sliding() && sliding()->guideStep == s; ++i) frame_();
            if (sliding() && sliding()->guideStep == s) return "the guide did not move past its step";
        }
    } else {
        // Solved once from the board as it stands, so the later steps hold only if each earlier
        // one was played exactly. A missing solver and an empty answer end in the same message.
        const std::vector<HintStep> steps = p->solver ? p->solver(*p->boardGO) : std::vector<HintStep>{};
        if (steps.empty()) return "the hint solver has no steps for this board";
        for (size_t n = 0; n < steps.size(); ++n) {
            const HintStep& s = steps[n];
            if (static_cast<int>(n) == maxSteps) return {};
            if (!sliding()) break;
            const int before = Moves();
            if (std::string why = DragBlock(s.x, eng::Cell(s.y, s.z)); !why.empty()) return why;
            if (Moves() <= before) return "the move counter did not advance on a hint step";
        }
    }
    return WaitForResult() ? std::string{} : "no result panel after the last hint step";
}

std::string PlayDriver::SolveTiles(TileMoves how) {
    TilePlay* p = tiles();
    if (!p) return "no number-tile game is in play";
    M3Board& b = *p->board;
    if (b.CheckVictory()) return {};
    // The game's hint solver: optimal on 3 x 3 and 4 x 4, near-optimal above.
    const TileSolution solution = ::SolveTiles(b.layout);
    if (!solution.solved) return "the tile solver finds no way to the goal";
    for (int number : solution.steps) {
        p = tiles();
        if (!p) return "the game ended before the last move";
        NumberTile* tile = nullptr;
        for (NumberTile* t : p->board->sliders)
            if (t->index() == number) tile = t;
        const std::optional<eng::Cell> cell = tile ? p->board->CellOf(*tile) : std::nullopt;
        if (!cell) return "no tile " + std::to_string(number) + " on the board";
        const eng::Cell from = *cell;  // the tile's cell; it moves into the gap
        const std::string before = TilesText();
        if (how == TileMoves::Taps) {
            TapTileAt(tile->position());
        } else {
            // The gap is read before the key goes in, as the move changes it. The key names the
            // way the tile travels: a gap at column 1 and a tile at column 2 give Left.
            const eng::Cell gap = p->board->nullGrid;
            PressKey(gap.x < from.x ? "Left" : gap.x > from.x ? "Right" : gap.y < from.y ? "Up" : "Down");
        }
        if (tiles() && !Won() && TilesText() == before)
            return "the tap on tile " + std::to_string(number) + " moved nothing";
    }
    return WaitForResult() ? std::string{} : "no result panel after the last tile move";
}

void PlayDriver::TapTileAt(const eng::Vec3& layout) {
    const eng::Vec2 at = eng::CanvasFrame::Main().LayoutToScreen(layout.xy());
    Down(at);
    Up(at);
    // Lets the slide end, so that the next tap meets tiles at rest. With the frames of Down and Up
    // a tap takes 17.
    for (int f = 0; f < kTileSlideFrames; ++f) frame_();
}

void PlayDriver::PressKey(const std::string& key) {
    scene_.Key(key, true);
    scene_.Key(key, false);
    // Both key events go in before a frame runs, so the 2 added here bring a key move to the same
    // 17 frames as a tap.
    for (int f = 0; f < kTileSlideFrames + 2; ++f) frame_();
}

std::string PlayDriver::TapTile(int number) {
    TilePlay* p = tiles();
    if (!p) return "no number-tile game is in play";
    NumberTile* tile = nullptr;
    for (NumberTile* t : p->board->sliders)
        if (t->index() == number) tile = t;
    if (!tile) return "the board has no tile " + std::to_string(number);
    // Nothing checks that the tile moved; an empty text means that the tap was made.
    TapTileAt(tile->position());
    return {};
}

std::string PlayDriver::TapTilesBesideGap(int count) {
    int last = -1;
    for (int i = 0; i < count; ++i) {
        TilePlay* p = tiles();
        if (!p) return "no number-tile game is in play";
        const eng::Cell gap = p->board->nullGrid;
        int pick = -1;
        for (eng::Cell d : {eng::Cell(1, 0), eng::Cell(0, 1), eng::Cell(-1, 0), eng::Cell(0, -1)}) {
            const eng::Cell c = gap + d;  // x is the column, y the row
            if (!p->board->InBoard(c)) continue;
            const int n = p->board->GetNumByCoord(c);
            // Passing over the tile moved last keeps the taps from pushing one tile back and
            // forth. `last` starts at -1, which matches no tile, so the first tap takes the first
            // neighbour in the order.
            if (n != last) {
                pick = n;
                break;
            }
        }
        if (pick < 1) return "no tile beside the empty cell";
        if (std::string why = TapTile(pick); !why.empty()) return why;
        last = pick;
    }
    return {};
}

std::string PlayDriver::TilesText() const {
    TilePlay* p = tiles();
    if (!p) return {};
    std::string text;
    for (int r = 0; r < p->board->size; ++r)
        for (int c = 0; c < p->board->size; ++c)
            text += (text.empty() ? "" : " ") + std::to_string(p->board->GetNumByCoord(eng::Cell(c, r)));
    return text;
}
