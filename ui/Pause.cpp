/*
 * Runs the pause dialog: resume, go home or toggle the sound. The button handlers act on
 * UIManager's panel stack and on RootCalls' voice setting. The dialog keeps no copy of that
 * setting: RefreshPanel redraws voiceImg from isVoice on entry and after a toggle.
 */
#include "ui/Pause.h"

#include "core/Mode.h"
#include "engine/base/Button.h"
#include "state/GameManager.h"
#include "ui/MenuSprites.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {
void ButtonSound() {
    RootCalls::Get().PlaySound("button", true);
}

// The first node of that name in the tree, depth first; nullptr when none.
eng::Node* FindByName(eng::Node& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const auto& child : node.children())
        if (eng::Node* hit = FindByName(*child, name)) return hit;
    return nullptr;
}

// The in-game sound button may be a button or a plain picture.
void ShowInGameSound(const char* sprite) {
    eng::Node* node = FindByName(*UIManager::Instance().CanvasTransform(), "Sound_Btn");
    // dynamic_cast turns a null node into null, so without a Sound_Btn in the tree both branches
    // are skipped.
    if (auto* b = dynamic_cast<eng::Button*>(node))
        b->sprite = sprite;
    else if (auto* s = dynamic_cast<eng::Sprite*>(node))
        s->SetSprite(sprite);
}
}  // namespace

void Pause::BuildLayout(eng::FadeGroup& root) {
    auto d = Widgets::AddDialog(root, "Frame", {520, 520});
    auto& box = *d.box;
    auto& icon = Widgets::AddSprite(box, "Icon", "Sprites/icon/pause", {136, 136});
    icon.localPosition = {0, 260, 0};
    auto& play = Widgets::AddIconButton(box, "playBtn", "Sprites/icon/play", 180);
    play.localPosition = {0, 40, 0};
    play.onClick.Subscribe([this] { OnPlayBtnClick(); });
    auto& home = Widgets::AddIconButton(box, "homeBtn", "Sprites/icon/home", 116);
    home.localPosition = {-110, -160, 0};
    home.onClick.Subscribe([this] { OnHomeBtnClick(); });
    auto& volume = box.Add<eng::Button>("volumeBtn");
    volume.size = {116, 116};
    // The button is transparent but takes touches; its child voiceImg carries the picture.
    volume.color = eng::Color::Clear();
    volume.raycastTarget = true;
    volume.localPosition = {110, -160, 0};
    voiceImg = &Widgets::AddSprite(volume, "voiceImg", MenuSprites::musicOn, {116, 116});
    volume.onClick.Subscribe([this] { OnVolumeBtnClick(); });
}

void Pause::OnEnter() {
    Show();
    RefreshPanel();
}

void Pause::RefreshPanel() {
    voiceImg->SetSprite(RootCalls::Get().isVoice() ? MenuSprites::musicOn : MenuSprites::musicOff);
}

void Pause::OnPlayBtnClick() {
    ButtonSound();
    UIManager::Instance().PopPanel();
    // The dialog is popped before the ad is asked for, and modes that do not slide get no ad here.
    if (IsSliding(GameManager::Instance().mode())) RootCalls::Get().ShowADInter("On PAuse UI click play button");
}

void Pause::OnHomeBtnClick() {
    ButtonSound();
    auto& ui = UIManager::Instance();
    // The first pop removes this dialog and the second the panel beneath it, so GameStart is not
    // pushed over the stage.
    ui.PopPanel();
    ui.PopPanel();
    ui.PushPanel(UIPanelType::GameStart);
    RootCalls::Get().ShowADInter("On PAuse UI click home button");
}

void Pause::OnVolumeBtnClick() {
    auto& root = RootCalls::Get();
    if (root.isVoice()) {
        // Switching off plays no click; switching on sets the voice before ButtonSound, so the
        // click comes with sound already on.
        root.SetVoice(false);
        ShowInGameSound(MenuSprites::soundOff);
    } else {
        root.SetVoice(true);
        ButtonSound();
        ShowInGameSound(MenuSprites::soundOn);
    }
    RefreshPanel();
}
