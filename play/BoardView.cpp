#include "play/BoardView.h"

#include <vector>

#include "engine/base/LayerCache.h"
#include "engine/base/Sprites.h"
#include "play/GradientBands.h"

namespace {

constexpr const char* kSmallBg = "Sprites/BG/3x3 4x4 5x5bg";
constexpr const char* kLargeBg = "Sprites/BG/mode3bg";

// A raised panel: shadow, a rim, and a well inside it. The two boards differ
// in colour only, the larger ones a deeper blue so the small tiles stand out.
void DrawFrame(eng::Canvas& c, eng::Rect box, eng::Color tint, eng::Color rimTop, eng::Color rimBottom,
               eng::Color wellTop, eng::Color wellBottom) {
    using tileart::GradientBand;
    const float w = box.w;
    const float outer = 0.06f * w, inner = 0.045f * w;
    const eng::Rect well = box.Inset(0.025f * w);
    // Each layer is drawn only where it shows (see GradientBands.h).
    // The shadow: the band below the frame.
    const float drop = 0.018f * w;
    c.FillRoundedRect({box.x, box.y - drop, box.w, outer + drop}, eng::Corners::Bottom(outer),
                      eng::Tinted({10, 14, 30, 90}, tint));
    // The rim: its rounded top and bottom ends and the two sides of the well.
    const eng::Color rt = eng::Tinted(rimTop, tint), rb = eng::Tinted(rimBottom, tint);
    const float end = (box.Top() - well.Top()) + inner;  // down to where the well is full width
    // Pieces that meet overlap by a pixel, so their soft edges leave no seam.
    const float px = 1 / (c.View() * c.Transform()).MeanScale();
    GradientBand(c, box, rt, rb, box.Top() - end, box.Top(), eng::Corners::Top(outer));
    GradientBand(c, box, rt, rb, box.y, box.y + end, eng::Corners::Bottom(outer));
    const float side = well.x - box.x;
    for (float x : {box.x, well.Right()})
        c.FillGradient({x, box.y + end - px, side, box.h - 2 * end + 2 * px},
                       tileart::GradientAt(box, rt, rb, box.Top() - end + px),
                       tileart::GradientAt(box, rt, rb, box.y + end - px), eng::GradientDir::Vertical);
    // The well: its rounded ends as gradients, the straight middle (mostly
    // under the tiles) as plain bands stepping through the same gradient,
    // which the renderer fills far faster; the steps are a shade apart.
    const eng::Color top = eng::Tinted(wellTop, tint), bottom = eng::Tinted(wellBottom, tint);
    const float wellEnd = 1.5f * inner;  // the rounded corners and a straight stretch below them
    GradientBand(c, well, top, bottom, well.Top() - wellEnd, well.Top(), eng::Corners::Top(inner));
    GradientBand(c, well, top, bottom, well.y, well.y + wellEnd, eng::Corners::Bottom(inner));
    constexpr int kBands = 24;
    const float middle = well.h - 2 * wellEnd + 2 * px;
    for (int i = 0; i < kBands; ++i) {
        const float y0 = well.Top() - wellEnd + px - middle * (i + 1) / kBands;
        const float y1 = well.Top() - wellEnd + px - middle * i / kBands;
        c.FillRect({well.x, y0, well.w, y1 - y0}, tileart::GradientAt(well, top, bottom, (y0 + y1) / 2));
    }
    c.StrokeRoundedRect(well, eng::Corners::All(inner), 0.006f * w, eng::Tinted({255, 255, 255, 40}, tint));
}

}  // namespace

BoardView::BoardView() : eng::Graphic("BoardView") {
    drawOrder = -1;  // under the tiles, which are added later as siblings
    CacheAsLayer(true);
}

std::vector<bool> BoardView::Covered(const M3Board& board) {
    std::vector<bool> covered(static_cast<size_t>(board.size) * board.size, false);
    for (const NumberTile* tile : board.sliders) {
        if (tile->tweenCount() != 0) continue;
        const std::optional<Cell> c = board.CellOf(*tile);
        if (c && board.InBoard(*c)) covered[static_cast<size_t>(c->y) * board.size + c->x] = true;
    }
    return covered;
}

uint64_t BoardView::ContentKey() const {
    const auto* board = dynamic_cast<const M3Board*>(parent());
    if (!board || board->size < 1 || board->gridPos.rows() != board->size) return 0;
    uint64_t h = eng::MixKey(eng::MixKey(0, static_cast<uint64_t>(board->size)), board->background);
    const eng::Rect frame = FrameRect(*board);
    for (float v : {frame.x, frame.y, frame.w, frame.h, board->sliderSize * board->sliderScal})
        h = eng::MixKey(h, v);
    for (int row = 0; row < board->size; ++row)
        for (int column = 0; column < board->size; ++column) {
            const eng::Vec2 p = board->gridPos(row, column);
            h = eng::MixKey(eng::MixKey(h, p.x), p.y);
        }
    const std::vector<bool> covered = Covered(*board);
    for (size_t i = 0; i < covered.size(); ++i) h = eng::MixKey(h, static_cast<uint64_t>(covered[i]) + 2 * i);
    return h;
}

void BoardView::RegisterSprites() {
    if (!eng::Sprites::Exists(kSmallBg))
        eng::Sprites::Register(kSmallBg, {[](eng::Canvas& c, eng::Rect box, eng::Color tint) {
                                              DrawFrame(c, box, tint, eng::Rgb(0xF4E3C8), eng::Rgb(0xD9BE96),
                                                        eng::Rgb(0x7C5D45), eng::Rgb(0x694C38));
                                          },
                                          {640, 640}});
    if (!eng::Sprites::Exists(kLargeBg))
        eng::Sprites::Register(kLargeBg, {[](eng::Canvas& c, eng::Rect box, eng::Color tint) {
                                              DrawFrame(c, box, tint, eng::Rgb(0xE6ECF7), eng::Rgb(0xB9C6DE),
                                                        eng::Rgb(0x34405E), eng::Rgb(0x2A3450));
                                          },
                                          {640, 640}});
}

eng::Rect BoardView::FrameRect(const M3Board& board) {
    const float s = board.sliderSize * board.sliderScal;
    const float a = board.size * s + (board.size - 1) * board.sliderSpace;
    // The margin holds the rim and some air, and grows a little with the cell.
    const float margin = 0.035f * a + 0.06f * s;
    return eng::Rect::Centered(board.offset, {a + 2 * margin, a + 2 * margin});
}

void BoardView::Draw(eng::Canvas& canvas) {
    const auto* board = dynamic_cast<const M3Board*>(parent());
    if (!board || board->size < 1 || board->gridPos.rows() != board->size) return;
    RegisterSprites();
    const eng::Rect frame = FrameRect(*board);
    size = {frame.w, frame.h};
    localPosition = eng::Vec3();
    // Draw in the board's frame: the box is placed by the offset, not by this node.
    eng::Sprites::Draw(board->background, canvas, frame, color);

    // A slot shows where no tile rests: the empty cell, and during a slide
    // the cells the moving tiles are leaving and heading for. Slots under
    // resting tiles are hidden, so they are not drawn.
    const float s = board->sliderSize * board->sliderScal;
    const std::vector<bool> covered = Covered(*board);
    const eng::Corners slotRadius = eng::Corners::All(0.17f * s);
    for (int row = 0; row < board->size; ++row) {
        for (int column = 0; column < board->size; ++column) {
            if (covered[static_cast<size_t>(row) * board->size + column]) continue;
            const eng::Rect slot = eng::Rect::Centered(board->gridPos(row, column), {s, s});
            // Darker than the well, with a shade under its top edge.
            canvas.FillRoundedRect(slot, slotRadius, eng::Color{0, 0, 0, 60});
            eng::Rect shade = slot;
            shade.y += 0.82f * s;
            shade.h = 0.18f * s;
            canvas.FillRoundedRect(shade, eng::Corners::Top(0.17f * s), eng::Color{0, 0, 0, 40});
        }
    }
}

void AttachBoardView(M3Board& board) {
    if (!board.FindAs<BoardView>("BoardView")) board.Add<BoardView>();
}
