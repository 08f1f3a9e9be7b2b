#pragma once
// M3Board: the board of the number-tile mode (ZUVEDA). The tile logic is the
// TileGrid it derives from, whose layout is the one record of where the tiles
// stand; this class puts a scene node on every tile, places the tiles in board
// space and slides them with tweens. A tile node keeps no cell of its own: its
// cell is looked up in the layout (CellOf). A touch on a tile in line with the
// empty cell slides the whole line toward it; the layout changes at once and
// the nodes follow over 0.2 s, so a touch during a slide is judged on the new
// layout. The victory notice comes when the last tile
// of the latest move has arrived on a winning layout.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/DailyLayoutStore.h"
#include "core/TileDealFloor.h"
#include "core/TileGrid.h"
#include "engine/base/Event.h"

// One numbered tile: its index is its number; where it stands is the board's layout.
class NumberTile : public Slider {
public:
    NumberTile() { name = "mode3ge"; }
    std::string label;  // the number the tile shows
};

class M3Board : public Board, public TileGrid {
public:
    static constexpr float kSlideSeconds = 0.2f;

    M3Board();
    ~M3Board() override;

    eng::Event<> VictoryEvent;               // a move has finished on a winning layout
    std::vector<NumberTile*> sliders;        // the tiles, owned by the board node, in creation order
    eng::Vec2 offset;                        // the board's centre in board space
    std::string background;                  // sprite path of the board picture, chosen by SetBoardSize
    DailyLayoutStore* dailyStore = nullptr;  // where the daily layout is kept; set by the controller
    TileRandom random{std::random_device{}()};
    // The random source of the deals when set (not owned; it outlives the
    // board): the controller passes the run's dealing engine, so a seeded run
    // deals the same boards. Unset, the board's own `random` deals.
    TileRandom* dealRandom = nullptr;

    // Geometry, then (if genSlider) a deal: the daily layout in the daily
    // challenge, a fresh random one otherwise.
    void SetBoardSize(int size, float scal, float blockScal, float space, float scaleFactor, eng::Vec2 offset,
                      bool genSlider);
    // The centre of every cell: gridPos[row, column].
    void InitBoard(int size, float sliderSize_, float space) override;

    void GenRandomSlider(int sliderCount);      // a random solvable layout; the count is not used
    bool GenRandomSlider(const TileLayout& a);  // `a` becomes the starting layout
    void GenEDRandomSlider(int sliderCount);    // today's layout, drawn and stored on first use
    TileLayout RandomArr(int length) {
        return TileGrid::RandomArr(length, dealRandom ? *dealRandom : random);
    }
    // The deals of play: RandomArr drawn again while it is solved or below the floor of its size.
    TileLayout FairDeal() { return DealFairLayout(size, dealRandom ? *dealRandom : random); }

    // Replaces all tiles by those of `board`. Refused with a log line unless it
    // is a layout of this board's size.
    bool CreateSlider(const TileLayout& board);
    void SetSliderBackup(std::vector<SliderBackup> backup) { sliderBackups = std::move(backup); }
    std::vector<SliderBackup>& GetBackupSlider() { return sliderBackups; }

    // Every tile back on its starting cell at once, running slides stopped.
    bool Retry();

    void ClickSlider(Slider& slider) override;
    // The touched tile's slide; checks for victory when it arrives.
    void MoveSlide(Slider& moveSlider, eng::Vec2 newPos);

    NumberTile* GetSliderByCoord(Cell coord) const;
    // The cell (column, row) of `tile` in the layout; nullopt for a piece that is no tile of this board.
    std::optional<Cell> CellOf(const Slider& tile) const;
    bool CheckVictory() override { return TileGrid::CheckVictory(); }

    // Slides back the line of the move whose empty cell before the move was
    // `coord`. Always true; nothing moves when no tile stands there.
    using Board::Undo;
    bool Undo(Cell coord);

private:
    void SlideLine(Cell touched);
    eng::Vec3 TilePosition(Cell c) const;
    NumberTile* TileByNumber(int num) const;
    void DestroyTiles();

    uint64_t moveSerial_ = 0;  // counts moves; only the latest move's last slide may raise the victory
};
