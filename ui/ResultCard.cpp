/*
 * Builds and animates pieces for result panels: the cover with its card, and the daily-challenge
 * button. AddDailyButton creates the children Image, Text_Ch and Text_En, which RefreshDailyButton
 * later looks up by name, so the names must agree.
 */
#include "ui/ResultCard.h"

#include "engine/base/Label.h"
#include "engine/base/Sprites.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "ui/RootCalls.h"
#include "ui/Widgets.h"

namespace ResultCard {

eng::Node& AddCover(eng::FadeGroup& root, eng::Vec2 cardSize) {
    auto& dim = root.Add<eng::Button>("Dim");
    dim.size = {720, 1280};
    dim.color = Theme::dim;
    // A scale of 1 keeps the cover from changing size when pressed.
    dim.pressedScale = 1;
    return Widgets::AddCard(root, "panel", cardSize);
}

eng::Button& AddDailyButton(eng::Node& parent, eng::Vec2 restingPosition) {
    auto& ed = Widgets::AddModeButton(parent, "edBtn", Theme::dailyFace, {210, 92}, Theme::captionSize);
    ed.localPosition = {restingPosition.x, restingPosition.y, 0};
    ed.Find("Text")->SetActive(false);
    auto& gift = Widgets::AddSprite(ed, "Image", "Sprites/icon/gift_01", {78, 78});
    gift.localPosition = {-62, 4, 0};
    for (bool chinese : {true, false}) {
        auto& t = Widgets::AddLabel(ed, chinese ? "Text_Ch" : "Text_En", chinese ? "每日挑战" : "Daily",
                                    chinese ? Theme::captionSize - 2 : Theme::captionSize + 2, Theme::paper,
                                    {118, 80}, true);
        t.localPosition = {34, 0, 0};
    }
    return ed;
}

std::string DailyGift() {
    int j = 0;
    // The first n from 1 to 3 whose value is 1 wins: 0, 1, 1 gives gift_02. With none, j stays 0
    // and a missing gift_00 falls back to gift_01.
    for (int n = 1; n <= 3 && j == 0; ++n)
        if (Prefs::Store().GetInt(PlayerPre::EveryDayKey(n), 0) == 1) j = n;
    std::string gift = "Sprites/icon/gift_0" + std::to_string(j);
    return eng::Sprites::Exists(gift) ? gift : "Sprites/icon/gift_01";
}

void RefreshDailyButton(eng::Node& edBtn) {
    auto& root = RootCalls::Get();
    edBtn.SetActive(root.DailyChallenge());
    if (auto* image = edBtn.FindAs<eng::Sprite>("Image")) image->SetSprite(DailyGift());
    const bool chinese = (root.language() == Language::Chinese);
    edBtn.Find("Text_Ch")->SetActive(chinese);
    edBtn.Find("Text_En")->SetActive(!chinese);
}

void SlideInDailyButton(eng::Node& edBtn, eng::TweenPtr& tweener, float restingX) {
    // A tween still running would fight the new one over x; the caller keeps the handle so the
    // next call can stop it.
    if (tweener) {
        tweener->Kill();
        tweener = nullptr;
    }
    edBtn.localPosition.x = 640;  // in from the right, at its own height
    tweener = eng::Tweens::LocalMoveX(edBtn, restingX, 1.f)->SetDelay(1.f)->SetEase(eng::Ease::OutBounce);
}

void SlideInCard(eng::Node& card) {
    // Moves still running on the card are stopped before x shifts; the new tween ends at 0
    // whatever the start.
    eng::Tweens::KillTarget(card);
    card.localPosition.x -= 800;
    eng::Tweens::LocalMoveX(card, 0, 0.4f);
}

}  // namespace ResultCard
