#include "play/ArrowAction.h"

#include <array>

#include "state/PlayPause.h"

namespace {

constexpr float kStillBefore = 0.8f;
constexpr float kStillAfter = 0.5f;

}  // namespace

ArrowAction::ArrowAction() : eng::Graphic("GuideArrow") {
    size = {1.1f, 0.8f};
    color = eng::Rgb(0xFFD54F);
}

ArrowAction::~ArrowAction() {
    again_.Cancel();
    if (moveAmin) moveAmin->Kill();
}

void ArrowAction::SetMoveAction(eng::Vec2 src_, eng::Vec2 dir_) {
    localRotation = 0;
    if (dir_.x < 0)
        localRotation = 180;
    else if (dir_.y > 0)
        localRotation = 90;
    else if (dir_.y < 0)
        localRotation = 270;
    src = src_;
    dir = dir_;
    time = speed > 0 ? moveDis / speed : 0;
    PlayPause::Main().Run();
    MoveActionPlay();
}

void ArrowAction::MoveActionPlay() {
    localPosition = eng::Vec3(src);
    Run(kStillAfter);
}

void ArrowAction::SetSrc(eng::Vec2 src_) {
    src = src_;
    localPosition = eng::Vec3(src);
    Run(0);
}

void ArrowAction::Run(float pauseAfter) {
    again_.Cancel();
    if (moveAmin) moveAmin->Kill();
    // A destroyed arrow waits for the end of the frame to be deleted: it starts nothing.
    if (destroyed()) return;
    moveAmin = eng::Tweens::LocalMoveTo(*this, eng::Vec3(src + dir * moveDis), time)
                   ->SetEase(eng::Ease::OutSine)
                   ->SetDelay(kStillBefore)
                   ->OnComplete([this, pauseAfter] {
                       if (pauseAfter > 0)
                           again_ = eng::After(pauseAfter, [this] { MoveActionPlay(); });
                       else
                           MoveActionPlay();
                   });
}

void ArrowAction::Draw(eng::Canvas& canvas) {
    // A fat arrow pointing right, centred on the node: a shaft and a head,
    // over a dark outline so it reads on every block colour.
    const float w = size.x, h = size.y;
    auto arrow = [&](float grow) {
        const float shaftH = h * 0.36f + grow * 2, headX = w * 0.05f - grow;
        return std::array<eng::Vec2, 7>{eng::Vec2{-w / 2 - grow, shaftH / 2},
                                        {headX, shaftH / 2},
                                        {headX, h / 2 + grow},
                                        {w / 2 + grow * 1.6f, 0},
                                        {headX, -h / 2 - grow},
                                        {headX, -shaftH / 2},
                                        {-w / 2 - grow, -shaftH / 2}};
    };
    const auto shadow = arrow(0.05f);
    std::array<eng::Vec2, 7> dropped = shadow;
    for (auto& p : dropped) p += eng::Vec2(0.04f, -0.06f);
    canvas.FillPolygon(dropped, eng::Rgb(0x000000, 70));
    canvas.FillPolygon(shadow, eng::Rgb(0x5D3A00));
    canvas.FillPolygon(arrow(0), color);
    // A thin light line along the top of the shaft gives the arrow some depth.
    const auto body = arrow(0);
    canvas.Line(body[0] + eng::Vec2(0.08f, -0.05f), body[1] + eng::Vec2(0, -0.05f), 0.05f,
                eng::Rgb(0xFFFFFF, 110));
}
