/*
 * Gives one hint for a watched video and then rests the video button. A click passes the btnActive
 * gate and the VideoReady check, after which either testModel grants the hint at once or the ad
 * service is given Reward as its callback. Both routes end in StartCountdown, whose routine shares
 * count and btnActive with the click handler.
 */
#include "ui/MovieFree.h"

#include <cstdio>

#include "engine/base/Label.h"
#include "services/Common.h"
#include "services/VideoAD.h"
#include "state/GameFacade.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "ui/PanelKit.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

void MovieFree::BuildLayout(eng::FadeGroup& root) {
    auto d = Widgets::AddDialog(root, "Frame", {560, 560});
    auto& box = *d.box;
    auto& title = Widgets::AddTitleRibbon(box, "Title", {380, 84});
    title.parent()->localPosition = {0, 280, 0};
    auto& bulb = Widgets::AddSprite(box, "Bulb", "Sprites/icon/hint", {120, 120});
    bulb.localPosition = {0, 120, 0};
    auto& text = Widgets::AddLabel(box, "Text", "", Theme::bodySize, Theme::ink, {480, 110});
    text.wrap = true;
    text.localPosition = {0, -5, 0};
    auto& video = box.Add<eng::Button>("videoBtn");
    video.size = {300, 120};
    // The button itself is transparent but still takes touches; its picture is the movie_Btn or
    // number child, swapped by Countdown.
    video.color = eng::Color::Clear();
    video.raycastTarget = true;
    video.localPosition = {0, -170, 0};
    Widgets::AddSprite(video, "movie_Btn", "Sprites/icon/movie", {300, 120});
    auto& number = Widgets::AddModeButton(video, "number", Theme::quietFace, {300, 120});
    // The countdown face is as large as the button, so it lets touches through to videoBtn.
    number.raycastTarget = false;
    number.FindAs<eng::Label>("Text")->color = Theme::inkSoft;
    number.SetActive(false);
    video.onClick.Subscribe([this] { OnMovieClick(); });
    videoBtn = &video;
    auto& close = Widgets::AddIconButton(box, "closeBtn", "Sprites/icon/close", 84);
    close.localPosition = {250, 250, 0};
    close.onClick.Subscribe([this] { OnCloseClick(); });
}

void MovieFree::OnEnter() {
    Show();
    PlayPause::Main().Run();
    RefreshPanel();
}

void MovieFree::OnExit() {
    Hide();
}

void MovieFree::RefreshPanel() {
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    // These paths must match the nodes BuildLayout makes; SetText logs a path that finds no label.
    PanelKit::SetText(*canvasGroup, "Frame/BG/Ribbon/Title", chinese ? "免费提示" : "Free Hint");
    PanelKit::SetText(*canvasGroup, "Frame/BG/Text",
                      chinese ? "观看一段视频，获得 1 次提示。" : "Watch a video to get 1 hint.");
}

void MovieFree::OnCloseClick() {
    PanelKit::ButtonSound();
    UIManager::Instance().PopPanel();
}

void MovieFree::OnMovieClick() {
    PanelKit::ButtonSound();
    if (!btnActive) return;
    if (!VideoAD::Instance().VideoReady()) {
        Toast::PopTip((RootCalls::Get().language() == Language::Chinese) ? "暂无资源" : "No resource");
        return;
    }
    if (GameFacade* root = GameFacade::Instance(); root != nullptr && root->testModel) {
        auto& gm = GameManager::Instance();
        gm.AddTips(1);
        UIManager::Instance().PopPanel();
        StartCountdown();
        return;
    }
    // The callback is set before the video is shown and holds a raw this, so the panel must still
    // exist when it runs.
    VideoAD::Instance().SetRewardCallback([this] { Reward(); });
    VideoAD::Instance().ShowADVideo("reward tip");
}

void MovieFree::Reward() {
    auto& gm = GameManager::Instance();
    gm.AddTips(1);
    auto& ui = UIManager::Instance();
    // The top panel is read once, before any pop, so at most one of the two branches below runs;
    // with another panel in front the hint is still added.
    BasePanel* top = ui.GetTopPanel();
    if (top != nullptr && top->GetUIPanelType() == UIPanelType::Game) ui.RefreshPanel();
    if (top != nullptr && top->GetUIPanelType() == UIPanelType::MovieFree) ui.PopPanel();
    StartCountdown();
}

void MovieFree::StartCountdown() {
    count = timeRefresh;
    // An older countdown is stopped first, or two routines would both lower count.
    countdown_.Cancel();
    countdown_ = eng::StartRoutine(Countdown());
}

eng::Routine MovieFree::Countdown() {
    btnActive = false;
    eng::Node* number = videoBtn->Find("number");
    number->SetActive(true);
    PanelKit::SetActive(*videoBtn, "movie_Btn", false);
    // Zero is shown too: from 30 the loop writes 00:30 down to 00:00, 31 labels of one second
    // each, before the button wakes.
    while (count >= 0) {
        char text[16];
        std::snprintf(text, sizeof text, "00:%02d", static_cast<int>(count));
        PanelKit::SetText(*number, "Text", text);
        co_await eng::Wait(1.f);
        count -= 1;
    }
    btnActive = true;
    number->SetActive(false);
    PanelKit::SetActive(*videoBtn, "movie_Btn", true);
}
