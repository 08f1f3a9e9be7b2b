/*
 * Runs the settings panel: BuildLayout creates the widgets and connects their clicks, OnEnter
 * plays the entry slides and matches the toggles to the language in force, and OnExit hides the
 * panel and the log button. Sound and language go through RootCalls, and the panel keeps no copy
 * of either. After a change the handlers call RefreshPanel, which reads the state back and redraws
 * captions and icons from it.
 */
#include "ui/Setting.h"

#include "services/StoreLinks.h"
#include "services/TrackEvent.h"
#include "state/SysLanManager.h"
#include "ui/MenuSprites.h"
#include "ui/RootCalls.h"
#include "ui/ShareShot.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {
void ButtonSound() {
    RootCalls::Get().PlaySound("button", true);
}

// Returns the same button, so creating, placing and connecting one fits in a single expression
// that also yields the pointer to keep.
eng::Button& Bind(eng::Button& b, std::function<void()> fn) {
    b.onClick.Subscribe(std::move(fn));
    return b;
}

void Slide(eng::Node& node, eng::Vec3 from, float toX, float delay) {
    // A slide left over from a quick close and reopen would go on moving the node, so it is killed
    // before the start position is set.
    eng::Tweens::KillTarget(node);
    node.localPosition = from;
    eng::Tweens::LocalMoveX(node, toX, 0.5f)->SetDelay(delay)->SetEase(eng::Ease::OutSine);
}
}  // namespace

void Setting::BuildLayout(eng::FadeGroup& root) {
    Widgets::AddBackdrop(root);
    Bind(Widgets::At(Widgets::AddIconButton(root, "backBtn", "Sprites/icon/back", 88), -300, 590),
         [this] { OnBackClick(); });

    settingTex = &Widgets::AddLabel(root, "settingTex", "", Theme::titleSize, Theme::paper, {560, 100}, true);
    settingTex->localPosition = {0, 400, 0};

    auto& card = Widgets::AddCard(root, "BG", {660, 380});
    card.localPosition = {0, 110, 0};

    const float d = 124;
    // The four buttons rest at x -218, -72, 72 and 218 with y 154. OnEnter repeats these numbers
    // as the ends of its slides, so change both together.
    volumeBtn =
        &Bind(Widgets::At(Widgets::AddIconButton(root, "volumeBtn", MenuSprites::musicOn, d), -218, 154),
              [this] { OnVoiceClick(); });
    commentBtn =
        &Bind(Widgets::At(Widgets::AddIconButton(root, "commentBtn", "Sprites/icon/rate", d), -72, 154),
              [this] { OnCommentClick(); });
    languageBtn = &Bind(
        Widgets::At(Widgets::AddIconButton(root, "languageBtn", "Sprites/english/language", d), 72, 154),
        [this] { OnLanguageBtnClick(); });
    moreGameBtn = &Bind(
        Widgets::At(Widgets::AddIconButton(root, "moreGameBtn", "Sprites/english/moregames", d), 218, 154),
        [this] { OnMoreGameClick(); });
    Bind(Widgets::At(Widgets::AddIconButton(root, "shareBtn", "Sprites/icon/share", 104), 0, 10),
         [this] { OnShareclick(); });

    auto win = Widgets::AddDialog(root, "sysLanWin", {560, 500});
    sysLanWin = win.root;
    auto& box = *win.box;
    auto& ribbon = Widgets::AddRibbon(box, {380, 84});
    ribbon.localPosition = {0, 250, 0};
    auto& title = Widgets::AddLabel(box, "Title", "", Theme::bodySize + 6, Theme::paper, {340, 84}, true);
    title.localPosition = ribbon.localPosition;
    toggleGroup = &box.Add<eng::ToggleGroup>("ToggleGroup");
    // Each language is named in its own script, so a player can find theirs
    // whatever the current language.
    const char* captions[2] = {"English", "中文"};
    // The index doubles as the language flag, 0 English and 1 Chinese, so the order of the
    // captions matters. The rows land at y 60 and -90.
    for (int i = 0; i < 2; ++i) {
        auto& t = Widgets::AddChoiceToggle(box, "Toggle_" + std::to_string(i), captions[i], {440, 110});
        t.localPosition = {0, 60.f - i * 150.f, 0};
        t.SetGroup(toggleGroup);
        // A switch turns one toggle on and the other off. Acting on the "on" side alone makes it a
        // single language change.
        t.onValueChanged.Subscribe([this, i](bool on) {
            if (on) OnSetSysLanToggle(i);
        });
        toggles[i] = &t;
    }
    Bind(Widgets::At(Widgets::AddIconButton(box, "closeBtn", "Sprites/icon/close", 84), 252, 222),
         [this] { OnCloseBtnClick(); });
    sysLanWin->Show(false);
}

void Setting::OnEnter() {
    Show();
    eng::Tweens::KillTarget(*settingTex);
    settingTex->localPosition = {0, 800, 0};
    eng::Tweens::LocalMoveY(*settingTex, 400, 0.5f)->SetEase(eng::Ease::OutSine);
    // The outer buttons wait 0.2 s and settle at 0.7 s, while the inner pair starts at once and
    // settles at 0.5 s. The starts at 688 and beyond put the buttons outside the 720 wide canvas,
    // whose edge is at 360.
    Slide(*volumeBtn, {-760, 154, 0}, -218, 0.2f);
    Slide(*commentBtn, {-688, 154, 0}, -72, 0);
    Slide(*languageBtn, {688, 154, 0}, 72, 0);
    Slide(*moreGameBtn, {760, 154, 0}, 218, 0.2f);

    // Silent: entering must not count as the player choosing a language.
    const int chosen = (RootCalls::Get().language() == Language::Chinese) ? 1 : 0;
    // Both toggles are set, since the language may have changed since the last visit; false as the
    // second argument keeps OnSetSysLanToggle from running.
    toggles[chosen]->SetIsOn(true, false);
    toggles[1 - chosen]->SetIsOn(false, false);
    RefreshPanel();
    RootCalls::Get().ShowLogBtn(true);
}

void Setting::OnExit() {
    Hide();
    RootCalls::Get().ShowLogBtn(false);
}

void Setting::RefreshPanel() {
    // The captions come from SysLanManager and the icon paths from the language flag, so a
    // language change must be complete before this runs.
    const auto& texts = SysLanManager::Instance();
    settingTex->text = texts.setting;
    if (auto* title = sysLanWin->FindAs<eng::Label>("BG/Title")) title->text = texts.selectLan;
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    languageBtn->sprite = chinese ? "Sprites/chinese/language" : "Sprites/english/language";
    moreGameBtn->sprite = chinese ? "Sprites/chinese/moregames" : "Sprites/english/moregames";
    volumeBtn->sprite = RootCalls::Get().isVoice() ? MenuSprites::musicOn : MenuSprites::musicOff;
}

void Setting::OnBackClick() {
    ButtonSound();
    // The settings panel leaves the stack before the start menu goes on, so it does not stay
    // underneath.
    UIManager::Instance().PopPanel();
    UIManager::Instance().PushPanel(UIPanelType::GameStart);
}

void Setting::OnVoiceClick() {
    auto& root = RootCalls::Get();
    // Turning the voice on plays the click after the switch, so the player hears that it works;
    // turning it off makes no click.
    if (root.isVoice()) {
        root.SetVoice(false);
    } else {
        root.SetVoice(true);
        ButtonSound();
    }
    RefreshPanel();
}

void Setting::OnCommentClick() {
    ButtonSound();
    Rate::RateStar();
    TrackEvent::Track("Review", "Review", "Review");
}

void Setting::OnShareclick() {
    ButtonSound();
    ShareShot::Share();
    TrackEvent::Track("Share", "Share", "Share");
}

void Setting::OnMoreGameClick() {
    ButtonSound();
    MoreGame::MoreGameLink();
}

void Setting::OnLanguageBtnClick() {
    ButtonSound();
    ShowSysLanWin(true);
}

void Setting::ShowSysLanWin(bool show) {
    sysLanWin->Show(show);
}

void Setting::OnSetSysLanToggle(int index) {
    ButtonSound();
    // The language is set before the refresh, which would otherwise redraw the old texts and
    // icons. The window stays open until the close button is used.
    RootCalls::Get().SetSysLanguage(index);
    RefreshPanel();
}

void Setting::OnCloseBtnClick() {
    ButtonSound();
    ShowSysLanWin(false);
}
