#include "play/BoardView.h"

#include "engine/base/Sprites.h"

namespace {

constexpr const char* kSmallBg = "Sprites/BG/3x3 4x4 5x5bg";
constexpr const char* kLargeBg = "Sprites/BG/mode3bg";

// A raised panel: shadow, a rim, and a well inside it. The two boards differ
// in colour only, the larger ones a deeper blue so the small tiles stand out.
void DrawFrame(eng::Canvas& c, eng::Rect box, eng::Color tint, eng::Color rimTop, eng::Color rimBottom,
               eng::Color wellTop, eng::Color wellBottom) {
    const float w = box.w;
    const eng::Corners outer = eng::Corners::All(0.06f * w);
    eng::Rect shadow = box;
    shadow.y -= 0.018f * w;
    c.FillRoundedRect(shadow.Inset(-0.01f * w), eng::Corners::All(0.07f * w),
                      eng::Tinted({10, 14, 30, 50}, tint));
    c.FillRoundedRect(shadow, outer, eng::Tinted({10, 14, 30, 90}, tint));
    c.FillGradient(box, eng::Tinted(rimTop, tint), eng::Tinted(rimBottom, tint), eng::GradientDir::Vertical,
                   outer);
    const eng::Rect well = box.Inset(0.025f * w);
    c.FillGradient(well, eng::Tinted(wellTop, tint), eng::Tinted(wellBottom, tint),
                   eng::GradientDir::Vertical, eng::Corners::All(0.045f * w));
    c.StrokeRoundedRect(well, eng::Corners::All(0.045f * w), 0.006f * w,
                        eng::Tinted({255, 255, 255, 40}, tint));
}

}  // namespace

BoardView::BoardView() : eng::Graphic("BoardView") {
    drawOrder = -1;  // under the tiles, which are added later as siblings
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

    const float s = board->sliderSize * board->sliderScal;
    const eng::Corners slotRadius = eng::Corners::All(0.17f * s);
    for (int row = 0; row < board->size; ++row) {
        for (int column = 0; column < board->size; ++column) {
            const eng::Vec2 p = board->gridPos(row, column);
            const eng::Rect slot = eng::Rect::Centered(p, {s, s});
            const bool empty = board->nullGrid == Cell(column, row);
            // A slot is a little darker than the well, with a shade at its top edge.
            canvas.FillRoundedRect(slot, slotRadius,
                                   eng::Color{0, 0, 0, static_cast<uint8_t>(empty ? 70 : 45)});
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
