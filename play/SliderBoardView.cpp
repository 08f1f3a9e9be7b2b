#include "play/SliderBoardView.h"

#include <array>

#include "core/Mode.h"
#include "engine/base/LayerCache.h"

SliderBoardView::SliderBoardView(SliderBoard& board) : eng::Graphic("BoardView"), board_(board) {
    drawOrder = -1;
    CacheAsLayer(true);  // frame, well and cells stay put while the blocks move over them
}

uint64_t SliderBoardView::ContentKey() const {
    const int rows = board_.size.x, cols = board_.size.y;
    uint64_t h = eng::MixKey(eng::MixKey(0, static_cast<uint64_t>(rows)), static_cast<uint64_t>(cols));
    h = eng::MixKey(h, static_cast<uint64_t>(Number(board_.mode())));
    if (rows <= 0 || cols <= 0) return h;
    // The corners of the grid and of the rows and columns the exit is placed by.
    for (Cell k : {Cell(0, 0), Cell(rows, cols), Cell(2, 0), Cell(3, 0), Cell(0, 1), Cell(0, 3)}) {
        const eng::Vec2 p = board_.CellCorner(k);
        h = eng::MixKey(eng::MixKey(h, p.x), p.y);
    }
    return h;
}

void SliderBoardView::Draw(eng::Canvas& c) {
    const int rows = board_.size.x, cols = board_.size.y;
    if (rows <= 0 || cols <= 0) return;
    const eng::Vec2 tl = board_.CellCorner(Cell(0, 0));
    const eng::Vec2 br = board_.CellCorner(Cell(rows, cols));
    const eng::Rect well{tl.x, br.y, br.x - tl.x, tl.y - br.y};
    const float pitch = cols > 0 ? well.w / static_cast<float>(cols) : 1;
    const float pad = 0.24f * pitch;
    const eng::Rect frame = well.Inset(-pad);

    // Drop shadow (only its visible strip under the frame), then the frame
    // as four bands with one wood-like gradient over them: the software
    // renderer pays for every pixel a shape covers, and the well covers the middle.
    c.FillRoundedRect({frame.x + 0.03f, frame.y - 0.12f, frame.w, 0.6f}, eng::Corners::Bottom(0.34f),
                      eng::Rgb(0x000000, 70));
    const eng::Color woodTop = eng::Rgb(0xA1887F), woodBottom = eng::Rgb(0x5D4037);
    auto band = [&](eng::Rect r, eng::Corners k) {
        const float t0 = (frame.Top() - r.Top()) / frame.h, t1 = (frame.Top() - r.y) / frame.h;
        c.FillGradient(r, eng::Mix(woodTop, woodBottom, t0), eng::Mix(woodTop, woodBottom, t1),
                       eng::GradientDir::Vertical, k);
    };
    const eng::Rect inner = well.Inset(-0.04f);
    // The top and bottom bands reach under the well far enough for their full corner radius.
    const float reach = 0.7f;
    band({frame.x, inner.Top() - reach, frame.w, frame.Top() - inner.Top() + reach},
         eng::Corners::Top(0.32f));
    band({frame.x, frame.y, frame.w, inner.y - frame.y + reach}, eng::Corners::Bottom(0.32f));
    // The side bands keep clear of the rounded corners.
    band({frame.x, frame.y + 0.34f, inner.x - frame.x, frame.h - 0.68f}, {});
    band({inner.Right(), frame.y + 0.34f, frame.Right() - inner.Right(), frame.h - 0.68f}, {});
    c.StrokeRoundedRect(frame.Inset(0.03f), eng::Corners::All(0.3f), 0.03f, eng::Rgb(0xFFFFFF, 60));
    // The well is a flat rectangle: the renderer fills those fastest, and the
    // cells and blocks on it give the depth.
    c.FillRect(well.Inset(-0.06f), eng::Rgb(0xE6D8C6));

    // The cells: soft squares so the grid shows under the blocks.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const eng::Vec2 k = board_.CellCorner(Cell(i, j));
            const eng::Rect cell{k.x, k.y - pitch, pitch, pitch};
            c.FillRoundedRect(cell.Inset(pitch * 0.06f), eng::Corners::All(pitch * 0.12f),
                              eng::Rgb(0xB89F84, 70));
        }

    // The exit: a gap in the frame where the escape block leaves, edged in
    // amber, with an amber arrow inside it pointing out (all inside the frame,
    // so a board filling the screen's width keeps its marker).
    const eng::Color gapColor = eng::Rgb(0xE6D8C6);  // the well's colour
    const eng::Color marker = eng::Rgb(0xFFB300);
    const float post = 0.05f, s = pad * 0.32f;
    if (board_.mode() == Mode::Unblock) {
        const float y1 = board_.CellCorner(Cell(2, 0)).y, y0 = board_.CellCorner(Cell(3, 0)).y;
        const eng::Rect gap{well.Right() - 0.02f, y0 + pitch * 0.06f, frame.Right() - well.Right() + 0.02f,
                            (y1 - y0) - pitch * 0.12f};
        c.FillRect(gap, gapColor);
        c.FillRect({gap.x, gap.Top(), gap.w, post}, marker);
        c.FillRect({gap.x, gap.y - post, gap.w, post}, marker);
        const eng::Vec2 a{frame.Right() - pad * 0.5f, (y0 + y1) / 2};
        const std::array<eng::Vec2, 3> tri{a + eng::Vec2(-s * 0.6f, s * 1.3f), a + eng::Vec2(s * 0.8f, 0),
                                           a + eng::Vec2(-s * 0.6f, -s * 1.3f)};
        c.FillPolygon(tri, marker);
    } else {
        const float x0 = board_.CellCorner(Cell(0, 1)).x, x1 = board_.CellCorner(Cell(0, 3)).x;
        const eng::Rect gap{x0 + pitch * 0.06f, frame.y, (x1 - x0) - pitch * 0.12f, well.y - frame.y + 0.02f};
        c.FillRect(gap, gapColor);
        c.FillRect({gap.x - post, gap.y, post, gap.h}, marker);
        c.FillRect({gap.Right(), gap.y, post, gap.h}, marker);
        const eng::Vec2 a{(x0 + x1) / 2, frame.y + pad * 0.5f};
        const std::array<eng::Vec2, 3> tri{a + eng::Vec2(-s * 1.3f, s * 0.6f),
                                           a + eng::Vec2(s * 1.3f, s * 0.6f), a + eng::Vec2(0, -s * 0.8f)};
        c.FillPolygon(tri, marker);
    }
}
