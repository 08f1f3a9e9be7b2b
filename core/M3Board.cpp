/*
 * Deals a layout, puts a node on each number and slides the nodes after the layout has changed.
 * TileGrid decides the moves; touches and Undo both go through SlideLine, which finds the nodes by
 * number. moveSerial_ ties the last slide of a move to that move, so an outdated one raises no
 * victory. SetBoardSize or an equivalent setup must fix size and gridPos before CreateSlider
 * accepts a layout. Cells are (column, row), while gridPos and the layout are indexed by row
 * first.
 */
#include "core/M3Board.h"

#include "core/TileDealFloor.h"
#include "core/TileSolvability.h"
#include "engine/base/Log.h"
#include "engine/base/Tween.h"

M3Board::M3Board() {
    name = "Board";
}

M3Board::~M3Board() {
    DestroyTiles();
}

void M3Board::DestroyTiles() {
    for (NumberTile* tile : sliders) tile->Destroy();
    // The vector holds plain pointers, so it is emptied together with the nodes it points to.
    sliders.clear();
}

void M3Board::SetBoardSize(int size_, float scal, float blockScal, float space, float scaleFactor,
                           eng::Vec2 offset_, bool genSlider) {
    size = size_;
    offset = offset_;
    sliderScal = blockScal * scaleFactor;
    sliderSpace = space * scaleFactor;
    // k scales the board node itself. The grid below is laid out without k, since positions in
    // board space get it through localScale.
    const float k = scal * scaleFactor;
    localScale = eng::Vec3(k, k, k);
    background = size > 5 ? "Sprites/BG/mode3bg" : "Sprites/BG/3x3 4x4 5x5bg";
    InitBoard(size, sliderSize * sliderScal, sliderSpace);
    if (!genSlider) return;
    const PlayContext* context = playContext();
    if (context && context->ed()) {
        GenEDRandomSlider(size * size - 1);
    } else {
        GenRandomSlider(size * size - 1);
    }
}

void M3Board::InitBoard(int size_, float s, float space) {
    // A negative size becomes an empty grid.
    const int n = size_ > 0 ? size_ : 0;
    // a is the full side length, and startPos centres the grid on offset. With n = 3, s = 2 and
    // space = 1, a is 8 and startPos is (-3, 3) from offset, so the columns stand at -3, 0 and 3.
    const float a = n * s + (n - 1) * space;
    startPos = eng::Vec2((s - a) / 2, (a - s) / 2) + offset;
    gridPos = Grid2D<eng::Vec2>(n, n);
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            gridPos(row, column) = startPos + eng::Vec2((s + space) * column, -(s + space) * row);
}

void M3Board::GenRandomSlider(int /*sliderCount*/) {
    sliderBackups.clear();
    CreateSlider(FairDeal());
}

bool M3Board::GenRandomSlider(const TileLayout& a) {
    // Keep the old starting layout if `a` is refused, so a retry still works.
    std::vector<SliderBackup> previous = std::move(sliderBackups);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before the new
    // layout is tried.
    sliderBackups.clear();
    if (CreateSlider(a)) return true;
    sliderBackups = std::move(previous);
    return false;
}

void M3Board::GenEDRandomSlider(int /*sliderCount*/) {
    constexpr int kModel = 3;
    std::optional<TileLayout> layout;
    const std::string stored = dailyStore ? dailyStore->GetDailyLayout(kModel) : std::string();
    if (!dailyStore) eng::LogWarning("M3Board: no store for the daily layout; today's board is not kept");
    if (!stored.empty()) {
        layout = TileLayout::FromText(stored, size);
        // A stored text that does not parse and a layout that fails detect_puzzle end the same
        // way: the layout is dropped, and a new deal below overwrites the stored one.
        if (layout && !detect::detect_puzzle(*layout, size, layout->ZeroRow())) layout.reset();
        if (!layout)
            eng::LogWarning("M3Board: the stored daily layout \"" + stored + "\" does not fit a " +
                            std::to_string(size) + "x" + std::to_string(size) + " board; dealing a new one");
    }
    if (!layout) {
        layout = FairDeal();
        if (dailyStore) dailyStore->SetDailyLayout(kModel, layout->ToText());
    }
    sliderBackups.clear();
    CreateSlider(*layout);
}

eng::Vec3 M3Board::TilePosition(Cell c) const {
    // The indices swap here: Cell(2, 0) reads gridPos(0, 2), the top right cell of a 3 x 3 board.
    const eng::Vec2 p = gridPos(c.y, c.x);
    return eng::Vec3(p.x, p.y, -1);
}

bool M3Board::CreateSlider(const TileLayout& board) {
    // gridPos is checked as well as size, because TilePosition would index outside a grid laid out
    // for another size.
    if (board.size != size || gridPos.rows() != size) {
        eng::LogError("M3Board.CreateSlider: a " + std::to_string(board.size) + "x" +
                      std::to_string(board.size) + " layout on a board of size " + std::to_string(size) +
                      "; ignored");
        return false;
    }
    // The rules get the layout before the old tiles are destroyed, so a refusal leaves the nodes
    // on the board untouched.
    if (!TileGrid::CreateSlider(board)) return false;
    DestroyTiles();
    ++moveSerial_;  // slides of the old tiles are gone with them
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const int n = board(row, column);
            // 0 is the empty cell and gets no node: a 3 x 3 layout makes 8 tiles.
            if (n == 0) continue;
            NumberTile& tile = Add<NumberTile>();
            tile.localPosition = TilePosition(Cell(column, row));
            tile.localScale = eng::Vec3(sliderScal, sliderScal, 1);
            tile.label = std::to_string(n);
            tile.set_index(n);
            sliders.push_back(&tile);
        }
    }
    return true;
}

bool M3Board::Retry() {
    if (!TileGrid::Retry()) return false;
    ++moveSerial_;
    for (NumberTile* tile : sliders) {
        // A slide left running would keep writing the position and pull the tile off its starting
        // cell.
        eng::Tweens::KillTarget(*tile);
        for (const SliderBackup& b : sliderBackups) {
            if (b.num != tile->index()) continue;
            tile->localPosition = TilePosition(b.coord);
            break;
        }
    }
    return true;
}

NumberTile* M3Board::TileByNumber(int num) const {
    for (NumberTile* tile : sliders)
        if (tile->index() == num) return tile;
    return nullptr;
}

NumberTile* M3Board::GetSliderByCoord(Cell coord) const {
    const int num = GetNumByCoord(coord);
    return num == 0 ? nullptr : TileByNumber(num);
}

std::optional<Cell> M3Board::CellOf(const Slider& tile) const {
    // Numbers repeat from board to board, so the parent is checked too. Index 0 is excluded
    // because it would match the empty cell.
    if (tile.parent() != this || tile.index() <= 0) return std::nullopt;
    for (int row = 0; row < layout.size; ++row)
        for (int column = 0; column < layout.size; ++column)
            if (layout(row, column) == tile.index()) return Cell(column, row);
    return std::nullopt;
}

void M3Board::SlideLine(Cell touched) {
    const std::vector<TileStep> steps = TileGrid::ClickSlider(touched);
    // Leaving before the serial rises matters: a touch that moves nothing must not cancel the
    // victory check of a slide still running.
    if (steps.empty()) return;
    ++moveSerial_;
    for (size_t i = 0; i < steps.size(); ++i) {
        NumberTile* tile = TileByNumber(steps[i].num);
        if (!tile) continue;
        eng::Tweens::KillTarget(*tile);  // a slide still running heads for a stale cell
        const eng::Vec3 to = TilePosition(steps[i].to);
        // Only the last step goes through MoveSlide, so a line of three tiles gives one sound, one
        // vibration and one victory check.
        if (i + 1 < steps.size()) {
            eng::Tweens::LocalMoveTo(*tile, to, kSlideSeconds);
        } else {
            MoveSlide(*tile, to.xy());
        }
    }
}

void M3Board::ClickSlider(Slider& slider) {
    if (const std::optional<Cell> cell = CellOf(slider)) SlideLine(*cell);
}

void M3Board::MoveSlide(Slider& moveSlider, eng::Vec2 newPos) {
    // Copied now and compared on arrival: if move 5 is still sliding when move 6 starts, the end
    // of 5 finds 6 and stays silent.
    const uint64_t serial = moveSerial_;
    eng::Tweens::LocalMoveTo(moveSlider, eng::Vec3(newPos.x, newPos.y, -1), kSlideSeconds)
        ->OnStart([this] {
            PlaySound("slide", true);
            Vibrate(1);
        })
        ->OnComplete([this, serial] {
            // An earlier move's slide ending while a later one runs must not
            // announce a win before the last tile has arrived.
            if (serial == moveSerial_ && CheckVictory()) VictoryEvent.Invoke();
        });
}

bool M3Board::Undo(Cell coord) {
    // With the empty cell at (0, 0), a touch on (2, 0) shifts two tiles left and empties (2, 0).
    // Touching (0, 0) then pushes both back.
    SlideLine(coord);
    return true;
}
