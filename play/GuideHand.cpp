#include "play/GuideHand.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/LayerCache.h"

GuideHand::GuideHand() : eng::Graphic("Hand") {
    size = {1.2f, 1.2f};
    drawOrder = 10;  // over the tiles
}

float GuideHand::Pulse() {
    // The pulse runs on real time, so it still beats while the game is paused.
    const float t = static_cast<float>(eng::Clock::Main().unscaledTime());
    return 0.5f + 0.5f * std::sin(t * 6.0f);
}

uint64_t GuideHand::ContentKey() const {
    return eng::MixKey(0, Pulse());
}

void GuideHand::Draw(eng::Canvas& canvas) {
    const float pulse = Pulse();
    const float r = size.x / 2;
    canvas.StrokeCircle({0, 0}, r * (0.55f + 0.15f * pulse), 0.06f * r, eng::Color{255, 255, 255, 200});
    canvas.FillCircle({0, 0}, r * 0.18f, eng::Color{255, 255, 255, 230});
    // The finger: a rounded bar from the lower right up to the ring.
    const eng::Vec2 tip{0.25f * r, -0.25f * r};
    const eng::Vec2 base{0.95f * r, -0.95f * r};
    canvas.Line(tip, base, 0.30f * r, eng::Color{255, 236, 214, 245});
    canvas.FillCircle(tip, 0.15f * r, eng::Color{255, 236, 214, 245});
    canvas.StrokeCircle(tip, 0.15f * r, 0.03f * r, eng::Color{120, 80, 60, 160});
}
