#include "play/BlockView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/base/JsonTools.h"
#include "engine/base/LayerCache.h"
#include "engine/base/Tween.h"
#include "play/SliderBoardView.h"

namespace {

constexpr float kCell = 2.56f;     // a cell in a block's local units
constexpr float kGap = 0.1f;       // inset of the body from the cell edge (half the gap between blocks)
constexpr float kRadius = 0.46f;   // corner radius of the body
constexpr float kRim = 0.11f;      // the darker rim around the face
constexpr float kOverlap = 0.06f;  // how far the parts of a bent block reach into each other

struct Piece {
    eng::Rect r;                    // the cell's part of the shape, in local units
    bool top, bottom, left, right;  // that side is an outer edge of the block
};

// The block's cells as rectangles that touch where two cells of the block
// meet, inset by `inset` only on the outer edges.
std::vector<Piece> Shape(const std::vector<Cell>& cells, float inset) {
    std::vector<Piece> out;
    if (cells.empty()) return out;
    const Cell top = DirSlider::LeftUp(cells);
    // A block that fills its bounding box (every straight block, the 2 x 2)
    // is one part.
    int maxRow = top.x, maxCol = top.y;
    for (const Cell& c : cells) {
        maxRow = std::max(maxRow, c.x);
        maxCol = std::max(maxCol, c.y);
    }
    if (static_cast<int>(cells.size()) == (maxRow - top.x + 1) * (maxCol - top.y + 1)) {
        const float w = static_cast<float>(maxCol - top.y + 1) * kCell,
                    h = static_cast<float>(maxRow - top.x + 1) * kCell;
        out.push_back({eng::Rect{inset, -h + inset, w - 2 * inset, h - 2 * inset}, true, true, true, true});
        return out;
    }
    auto has = [&](Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); };
    for (const Cell& c : cells) {
        Piece p;
        p.top = !has(c + Cell(-1, 0));
        p.bottom = !has(c + Cell(1, 0));
        p.left = !has(c + Cell(0, -1));
        p.right = !has(c + Cell(0, 1));
        // Inner sides reach a little into the neighbour cell, so the soft edge
        // of each part hides under the next and the block shows no seam.
        const float x0 = static_cast<float>(c.y - top.y) * kCell + (p.left ? inset : -kOverlap);
        const float x1 = static_cast<float>(c.y - top.y + 1) * kCell - (p.right ? inset : -kOverlap);
        const float y1 = -static_cast<float>(c.x - top.x) * kCell - (p.top ? inset : -kOverlap);
        const float y0 = -static_cast<float>(c.x - top.x + 1) * kCell + (p.bottom ? inset : -kOverlap);
        p.r = {x0, y0, x1 - x0, y1 - y0};
        out.push_back(p);
    }
    return out;
}

eng::Corners Round(const Piece& p, float r) {
    return {p.top && p.left ? r : 0, p.top && p.right ? r : 0, p.bottom && p.right ? r : 0,
            p.bottom && p.left ? r : 0};
}

eng::Rect Bounds(const std::vector<Piece>& pieces) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Piece& p : pieces) {
        x0 = std::min(x0, p.r.x);
        y0 = std::min(y0, p.r.y);
        x1 = std::max(x1, p.r.Right());
        y1 = std::max(y1, p.r.Top());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Fills the shape with a vertical gradient running over the whole block.
void FillShape(eng::Canvas& c, const std::vector<Piece>& pieces, eng::Color top, eng::Color bottom,
               float radius) {
    const eng::Rect b = Bounds(pieces);
    for (const Piece& p : pieces) {
        const float kt = b.h > 0 ? (b.Top() - p.r.Top()) / b.h : 0;
        const float kb = b.h > 0 ? (b.Top() - p.r.y) / b.h : 1;
        c.FillGradient(p.r, eng::Mix(top, bottom, kt), eng::Mix(top, bottom, kb), eng::GradientDir::Vertical,
                       Round(p, radius));
    }
}

void Chevron(eng::Canvas& c, eng::Vec2 centre, float s, float angle, eng::Color color) {
    // A ">" made of two strokes; angle 0 points right, -90 points down.
    const float k = angle == 0 ? 1.f : 0.f;
    auto at = [&](float x, float y) {
        // right: (x, y); down: (y, -x)
        return k == 1 ? centre + eng::Vec2(x, y) : centre + eng::Vec2(y, -x);
    };
    const std::array<eng::Vec2, 3> pts{at(-s * 0.5f, s), at(s * 0.5f, 0), at(-s * 0.5f, -s)};
    c.Polyline(pts, s * 0.55f, color);
}

}  // namespace

BlockView::BlockView(DirSlider& block, Mode model) : eng::Graphic("BlockView"), block_(block), model_(model) {
    base_ = block.blockTemplate ? Tools::HexToColor(block.blockTemplate->color)
                                : (block.prefabIndex >= 10 ? eng::Rgb(0x455A64) : eng::Rgb(0x8D6E63));
    const bool movable = block.prefabIndex <= 9;
    for (const Cell& c : block.shape) {
        auto col = std::make_unique<eng::Collider2D>(block, eng::Vec2(kCell, kCell), kBlockLayer,
                                                     movable ? "Slider" : "Obstacle");
        col->offset = {(static_cast<float>(c.y) + 0.5f) * kCell, -(static_cast<float>(c.x) + 0.5f) * kCell};
        colliders_.push_back(std::move(col));
    }
    CacheAsLayer(true);
    const std::vector<Piece> shape = Shape(block.shape, 0);
    const eng::Rect b = Bounds(shape);
    size = {b.w, b.h};
    localPosition = rest_ = eng::Vec3(b.Center());
}

void BlockView::Shake(eng::Vec2 direction) {
    constexpr float kSeconds = 0.2f, kAmplitude = 0.08f, kPi = 3.14159265f;
    const float n = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const eng::Vec2 d = n > 0 ? eng::Vec2(direction.x / n, direction.y / n) : eng::Vec2(1, 0);
    eng::Tweens::KillTarget(*this);
    const eng::Vec3 rest = rest_;
    eng::Tween::Create(this, kSeconds, [this, d, rest] {
        return std::function<void(float)>([this, d, rest](float k) {
            // Two swings that die away, ending exactly at rest.
            const float s = k >= 1 ? 0 : kAmplitude * std::sin(k * 4 * kPi) * (1 - k);
            localPosition = rest + eng::Vec3(d.x * s, d.y * s, 0);
        });
    });
}

uint64_t BlockView::ContentKey() const {
    uint64_t h =
        eng::MixKey(eng::MixKey(0, static_cast<uint64_t>(block_.prefabIndex)), static_cast<uint64_t>(Number(model_)));
    h = eng::MixKey(
        h, (uint64_t(base_.r) << 24) | (uint64_t(base_.g) << 16) | (uint64_t(base_.b) << 8) | base_.a);
    for (const Cell& k : block_.shape)
        h = eng::MixKey(
            h, (static_cast<uint64_t>(static_cast<uint32_t>(k.x)) << 32) | static_cast<uint32_t>(k.y));
    return eng::MixKey(h, static_cast<uint64_t>(block_.shape.size()));
}

void BlockView::Draw(eng::Canvas& c) {
    // Drawn in the block's frame: undo the centring of this node.
    const eng::Vec2 shift = eng::Vec2(-localPosition.x, -localPosition.y);
    std::vector<Piece> outer = Shape(block_.shape, kGap);
    for (Piece& p : outer) p.r = {p.r.x + shift.x, p.r.y + shift.y, p.r.w, p.r.h};
    if (outer.empty()) return;
    std::vector<Piece> face = outer;
    for (Piece& p : face) {
        p.r.x += p.left ? kRim : 0;
        p.r.w -= (p.left ? kRim : 0) + (p.right ? kRim : 0);
        p.r.y += p.bottom ? kRim * 1.8f : 0;
        p.r.h -= (p.bottom ? kRim * 1.8f : 0) + (p.top ? kRim * 0.6f : 0);
    }
    const bool obstacle = block_.prefabIndex >= 10;
    const bool escape = block_.prefabIndex == 0;

    // Shadow, rim (a darker edge, thicker at the bottom: the block's side), face.
    const eng::Color rimTop = eng::Mix(base_, eng::Color::Black(), 0.15f);
    const eng::Color rim = eng::Mix(base_, eng::Color::Black(), 0.35f);
    if (outer.size() == 1) {
        // One rectangle: draw only the strips of shadow and rim that the face
        // leaves visible (the software renderer pays for every covered pixel).
        const eng::Rect r = outer[0].r;
        const float low = std::min(r.h, 2 * kRadius);
        const eng::Rect below{r.x - 1, r.y - 1, r.w + 2, low + 1};
        c.PushClip(below);
        c.FillRoundedRect({r.x, r.y - 0.16f, r.w, r.h}, eng::Corners::All(kRadius), eng::Rgb(0x000000, 60));
        c.FillGradient(r, rimTop, rim, eng::GradientDir::Vertical, eng::Corners::All(kRadius));
        c.PopClip();
        // The face keeps the full width: the thick rim shows below it only.
        face[0].r = {r.x, r.y + kRim * 1.8f, r.w, r.h - kRim * 1.8f};
    } else {
        std::vector<Piece> shadow = outer;
        for (Piece& p : shadow) p.r = {p.r.x + 0.06f, p.r.y - 0.16f, p.r.w, p.r.h};
        FillShape(c, shadow, eng::Rgb(0x000000, 70), eng::Rgb(0x000000, 40), kRadius);
        FillShape(c, outer, rimTop, rim, kRadius);
    }
    FillShape(c, face, eng::Mix(base_, eng::Color::White(), obstacle ? 0.12f : 0.28f), base_,
              outer.size() == 1 ? kRadius : kRadius - kRim);

    const eng::Rect fb = Bounds(face);
    if (obstacle) {
        // Hatching and four bolts: a fixed part of the board.
        c.PushClip(fb.Inset(0.12f));
        const eng::Color hatch = eng::Mix(base_, eng::Color::Black(), 0.3f);
        for (float x = fb.x - fb.h; x < fb.Right(); x += 0.42f)
            c.Line({x, fb.y}, {x + fb.h, fb.Top()}, 0.1f, hatch);
        c.PopClip();
        const float in = 0.38f;
        for (eng::Vec2 p : {eng::Vec2(fb.x + in, fb.y + in), eng::Vec2(fb.Right() - in, fb.y + in),
                            eng::Vec2(fb.x + in, fb.Top() - in), eng::Vec2(fb.Right() - in, fb.Top() - in)}) {
            c.FillCircle(p + eng::Vec2(0.02f, -0.04f), 0.2f, eng::Rgb(0x000000, 90));
            c.FillCircle(p, 0.18f, eng::Rgb(0xB0BEC5));
            c.Line(p - eng::Vec2(0.1f, -0.1f), p + eng::Vec2(0.1f, -0.1f), 0.05f, eng::Rgb(0x546E7A));
        }
        return;
    }

    // Gloss along the top of every cell that shows its top edge.
    for (const Piece& p : face) {
        if (!p.top) continue;
        eng::Rect g{p.r.x + (p.left ? 0.18f : 0), p.r.Top() - 0.62f,
                    p.r.w - (p.left ? 0.18f : 0) - (p.right ? 0.18f : 0), 0.44f};
        g.y -= 0.1f;
        c.FillRoundedRect(g, eng::Corners::All(0.22f), eng::Rgb(0xFFFFFF, 60));
    }

    if (escape) {
        // Chevrons towards the exit: right in UNBLOCK, down in ESCAPE.
        const eng::Vec2 centre = fb.Center();
        const float s = 0.36f;
        const float angle = model_ == Mode::Escape ? -90.f : 0.f;
        const eng::Color mark = eng::Rgb(0xFFFFFF, 235);
        const eng::Color markShadow = eng::Rgb(0x000000, 60);
        for (int i = -1; i <= 1; ++i) {
            const float along = static_cast<float>(i) * 0.62f;
            const eng::Vec2 at = model_ == Mode::Escape ? centre + eng::Vec2(0, -along) : centre + eng::Vec2(along, 0);
            Chevron(c, at + eng::Vec2(0.03f, -0.06f), s, angle, markShadow);
            Chevron(c, at, s, angle, mark);
        }
    } else if (outer.size() == 1) {
        // Small grip lines in the middle of a straight block.
        const eng::Vec2 m = fb.Center();
        const bool vertical = fb.h > fb.w;
        const eng::Color grip = eng::Mix(base_, eng::Color::Black(), 0.22f);
        for (int i = -1; i <= 1; ++i) {
            const float d = static_cast<float>(i) * 0.3f;
            if (vertical)
                c.Line(m + eng::Vec2(-0.35f, d), m + eng::Vec2(0.35f, d), 0.09f, grip);
            else
                c.Line(m + eng::Vec2(d, -0.35f), m + eng::Vec2(d, 0.35f), 0.09f, grip);
        }
    }
}

void DressBoard(SliderBoard& board) {
    auto& view = board.Add<SliderBoardView>(board);
    view.SetSiblingIndex(0);
    const Mode model = board.mode();
    for (DirSlider* s : board.sliders) s->Add<BlockView>(*s, model);
    for (DirSlider* s : board.obstacles) s->Add<BlockView>(*s, model);
}
