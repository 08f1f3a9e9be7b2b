#include "ui/EveryDayOver.h"

#include "engine/base/Button.h"
#include "engine/base/Log.h"
#include "engine/base/Tween.h"
#include "services/TrackEvent.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/StoredRanges.h"
#include "state/SysLanManager.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {
constexpr float kLidRest = 21;  // the lid's local y on the closed box
}

void EveryDayOver::BuildLayout(eng::FadeGroup& root) {
    auto& dim = root.Add<eng::Button>("Dim");
    dim.size = {720, 1280};
    dim.color = Theme::dim;
    dim.pressedScale = 1;
    auto& box = root.Add<eng::Node>("Box");
    box.localPosition = {0, 60, 0};
    titleText =
        &Widgets::AddLabel(box, "titleText", "", Theme::titleSize + 8, Theme::paper, {600, 110}, true);
    titleText->localPosition = {0, 330, 0};
    auto& num = box.Add<eng::Node>("Num");
    auto& bulb = Widgets::AddSprite(num, "hint", "Sprites/icon/hint", {96, 96});
    bulb.localPosition = {-50, 60, 0};
    numText =
        &Widgets::AddLabel(num, "numText", "", Theme::titleSize + 16, Theme::dailyFace.top, {160, 110}, true);
    numText->localPosition = {60, 60, 0};
    giftBox = &Widgets::AddSprite(box, "giftBox", "Sprites/icon/gift_lv_d", {240, 180});
    giftBox->localPosition = {0, -90, 0};
    giftBoxCover = &Widgets::AddSprite(box, "giftBoxCover", "Sprites/icon/gift_lv_s", {270, 110});
    giftBoxCover->localPosition = {0, kLidRest, 0};
    auto& held = Widgets::AddCard(box, "Held", {420, 90}, eng::Rgb(0xFFFFFF, 230));
    held.localPosition = {0, -300, 0};
    auto& heldIcon = Widgets::AddSprite(held, "hint", "Sprites/icon/hint", {64, 64});
    heldIcon.localPosition = {-150, 0, 0};
    hitCountText =
        &Widgets::AddLabel(held, "hitCountText", "", Theme::bodySize + 4, Theme::ink, {280, 80}, true);
    hitCountText->localPosition = {30, 0, 0};

    // The opening: the box bumps, the lid flies up and off, the number rises
    // out of the box.
    director.Tween(0.0f,
                   [this] {
                       return eng::Tweens::ScaleTo(*giftBox, {1.1f, 0.92f, 1}, 0.2f);
                   })
        .Tween(0.2f,
               [this] {
                   return eng::Tweens::ScaleTo(*giftBox, {1, 1, 1}, 0.2f)->SetEase(eng::Ease::OutBounce);
               })
        .Tween(
            0.3f,
            [this] { return eng::Tweens::LocalMoveY(*giftBoxCover, 190, 0.4f)->SetEase(eng::Ease::OutSine); })
        .Tween(0.5f, [this] { return eng::Tweens::FadeTo(*giftBoxCover, 0, 0.4f); })
        .Tween(0.4f,
               [this] {
                   eng::Node& n = *numText->parent();
                   n.alpha = 0;
                   return eng::Tweens::FadeTo(n, 1, 0.3f);
               })
        .Tween(0.4f, [this] {
            return eng::Tweens::LocalMoveY(*numText->parent(), 120, 0.6f)->SetEase(eng::Ease::OutSine);
        });
}

void EveryDayOver::OnEnter() {
    Show();
    RootCalls::Get().PlaySound("gift", true);
    // An entry before the last one's reward showed: end that one now, and
    // let only this entry leave.
    if (rewardPending_) RewardAnimOver();
    rewardLater_.Cancel();
    exitLater_.Cancel();
    director.Stop();
    numText->parent()->localPosition = {0, 0, 0};
    giftBoxCover->localPosition.y = kLidRest;
    giftBoxCover->alpha = 1;
    giftBox->localScale = {1, 1, 1};
    director.Play();
    rewardPending_ = true;
    RefreshPanel();
    // One event per reward, as it opens; the refresh when the hints are added sends none.
    TrackEvent::Track("Daily_Challenge", "Complete_Count", std::to_string(GameManager::Instance().model()));
    PlayPause::Main().Run();
    rewardLater_ = eng::After(1.8f, [this] { RewardAnimOver(); });
    exitLater_ = eng::After(2.5f, [this] { Exit(); });
}

void EveryDayOver::OnExit() {
    Hide();
}

void EveryDayOver::RefreshPanel() {
    auto& gm = GameManager::Instance();
    numText->text = std::to_string(gm.rewardCount);
    // The win gave the hints already (state/StageWin.h); the box counts up
    // from what was held before when it opens.
    const WinRecord& won = gm.lastWin;
    const int held = rewardPending_ ? won.tipsBefore : StoredRanges::SaturatingAdd(won.tipsBefore, won.reward);
    hitCountText->text = std::to_string(held);
    titleText->text = SysLanManager::Instance().reward;
    const int model = gm.model();
    if (gm.ed()) {
        giftBox->SetSprite("Sprites/icon/gift_0" + std::to_string(model) + "_d");
        giftBoxCover->SetSprite("Sprites/icon/gift_0" + std::to_string(model) + "_s");
    } else {
        giftBox->SetSprite("Sprites/icon/gift_lv_d");
        giftBoxCover->SetSprite("Sprites/icon/gift_lv_s");
    }
}

void EveryDayOver::RewardAnimOver() {
    if (!rewardPending_) return;
    rewardPending_ = false;
    RefreshPanel();
}

void EveryDayOver::Exit() {
    auto& ui = UIManager::Instance();
    // The panel leaves only from the top; anything else on top now was put
    // there by the player or the game and is not ours to close.
    if (ui.GetTopPanel() != this) {
        eng::LogWarning("EveryDayOver: not in front when its time was up; left as it is");
        return;
    }
    const bool ed = GameManager::Instance().ed();
    ui.PopPanel();
    if (!ed) {
        ui.PushPanel(UIPanelType::GameOver);
        return;
    }
    ui.SwitchPanel(UIPanelType::GameStart);
    ui.PushPanel(UIPanelType::EveryDay);
    RootCalls::Get().ShowADInter("Daily Challenge Gift Disappears");
    RootCalls::Get().PlaySound("pass the level", true);
}
