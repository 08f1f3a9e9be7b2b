#include "play/TileView.h"

#include "engine/base/LayerCache.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// One hue per row of the solved board, from coral at the top through amber
// and green to blue and violet at the bottom; bright enough that white
// numbers stay legible on every one. Hue alone fails red-green colour-blind
// players (coral and green look alike to them), so rows also alternate
// lighter and darker: two neighbouring rows differ in lightness too.
constexpr std::array<uint32_t, 10> kRowColors{0xF26B5B, 0xF2894B, 0xEFA73A, 0x9DC24A, 0x5DBB63,
                                              0x3DB89A, 0x36A7C9, 0x4A86DB, 0x6E6FD8, 0x9A62CF};

constexpr float kLighterRow = 0.3f, kDarkerRow = 0.18f;

eng::Color RowColor(int homeRow, int boardSize) {
    // Spread the rows of a small board over the whole ramp.
    const int n = std::max(boardSize, 1);
    const float t = n > 1 ? static_cast<float>(homeRow) / (n - 1) : 0.f;
    const float at = t * (kRowColors.size() - 1);
    const int i = std::clamp(static_cast<int>(at), 0, static_cast<int>(kRowColors.size()) - 2);
    const eng::Color hue = eng::Mix(eng::Rgb(kRowColors[i]), eng::Rgb(kRowColors[i + 1]), at - i);
    return homeRow % 2 == 1 ? eng::Mix(hue, eng::Color::White(), kLighterRow)
                            : eng::Mix(hue, eng::Color::Black(), kDarkerRow);
}

constexpr eng::Color kShadow{20, 24, 40, 100};
constexpr float kDetailMinPixels = 72;  // tile width in device pixels below which the fine details go

}  // namespace

TileView::TileView() : eng::Graphic("View"), collider(*this, {2.56f, 2.56f}, kLayer, "Slider") {
    size = {2.56f, 2.56f};
    // A resting tile is copied from its picture; only the one sliding is drawn.
    CacheAsLayer(true);
}

uint64_t TileView::ContentKey() const {
    const auto* tile = dynamic_cast<const NumberTile*>(parent());
    if (!tile) return 0;
    const auto* board = dynamic_cast<const M3Board*>(tile->parent());
    uint64_t h = eng::MixKey(eng::MixKey(0, static_cast<uint64_t>(tile->index())), tile->label);
    return eng::MixKey(h, static_cast<uint64_t>(board ? board->size : 0));
}

eng::Color TileView::FaceColor(int homeRow, int boardSize) {
    return RowColor(homeRow, boardSize);
}

eng::Color TileView::TopColor(int homeRow, int boardSize) {
    return eng::Mix(RowColor(homeRow, boardSize), eng::Color::White(), 0.22f);
}

eng::Color TileView::BottomColor(int homeRow, int boardSize) {
    return eng::Mix(RowColor(homeRow, boardSize), eng::Color::Black(), 0.12f);
}

float TileView::NumberSize(float cell, int digits) {
    return cell * (digits >= 2 ? 0.46f : 0.54f);
}

void TileView::Draw(eng::Canvas& canvas) {
    const auto* tile = dynamic_cast<const NumberTile*>(parent());
    const auto* board = tile ? dynamic_cast<const M3Board*>(tile->parent()) : nullptr;
    const int boardSize = board ? board->size : 4;
    const int number = tile ? tile->index() : 0;
    const int homeRow = boardSize > 0 && number > 0 ? (number - 1) / boardSize : 0;

    const eng::Rect r = LocalRect();
    const float w = r.w;
    const eng::Corners radius = eng::Corners::All(0.17f * w);

    // Only what shows is drawn (see GradientBands.h): the shadow as the band
    // below the tile, the dark base as the band below the face. Each band
    // reaches up under the face's rounded corners.
    const float lift = 0.05f * w;  // the face stands this far above the base
    eng::Rect face = r;
    face.y += lift;
    face.h -= lift;
    const float tuck = radius.bottomLeft + lift;
    canvas.FillRoundedRect({r.x, r.y - 0.06f * w, r.w, tuck + 0.06f * w},
                           eng::Corners::Bottom(radius.bottomLeft), kShadow);
    canvas.FillRoundedRect({r.x, r.y, r.w, tuck}, eng::Corners::Bottom(radius.bottomLeft),
                           eng::Mix(BottomColor(homeRow, boardSize), eng::Color::Black(), 0.25f));
    canvas.FillGradient(face, TopColor(homeRow, boardSize), BottomColor(homeRow, boardSize),
                        eng::GradientDir::Vertical, radius);
    // A rim of light around the face and a soft shadow under the number,
    // where the tile is wide enough for them to be seen: on the small tiles
    // of large boards they would be a pixel wide and cost more than the face.
    const bool detailed = w * (canvas.View() * canvas.Transform()).MeanScale() >= kDetailMinPixels;
    if (detailed)
        canvas.StrokeRoundedRect(face.Inset(0.035f * w), eng::Corners::All(0.14f * w), 0.025f * w,
                                 eng::Color{255, 255, 255, 70});

    if (!tile) return;
    const std::string& text = tile->label;
    eng::TextStyle style;
    style.size = NumberSize(w, static_cast<int>(text.size()));
    style.bold = true;
    eng::Rect box = face;
    box.y -= 0.015f * w;
    if (detailed) {
        style.color = eng::Color{40, 30, 40, 70};
        canvas.DrawText(text, box, style, eng::TextAlign::Center);
    }
    box.y += 0.025f * w;
    style.color = eng::Color::White();
    canvas.DrawText(text, box, style, eng::TextAlign::Center);
}

void AttachTileViews(M3Board& board, bool hittable) {
    for (NumberTile* tile : board.sliders) {
        auto* view = tile->FindAs<TileView>("View");
        if (!view) view = &tile->Add<TileView>();
        view->size = {board.sliderSize, board.sliderSize};
        view->collider.size = view->size;
        view->collider.enabled = hittable;
    }
}
