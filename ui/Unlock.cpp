/*
 * Builds the notice's dialog, sets its text in the current language on entry or refresh, and
 * closes it through the panel stack.
 */
#include "ui/Unlock.h"

#include "ui/PanelKit.h"
#include "ui/RootCalls.h"
#include "ui/SelectSprites.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

void Unlock::BuildLayout(eng::FadeGroup& root) {
    auto d = Widgets::AddDialog(root, "Frame", {520, 420});
    auto& lock = Widgets::AddSprite(*d.box, "Lock", SelectSprites::lock, {120, 120});
    lock.localPosition = {0, 100, 0};
    auto& text = Widgets::AddLabel(*d.box, "Text", "", Theme::bodySize, Theme::ink, {460, 140});
    text.wrap = true;
    text.localPosition = {0, -70, 0};
    auto& close = Widgets::AddIconButton(*d.box, "closeBtn", "Sprites/icon/close", 84);
    // Half the box is 260 by 210, so this 84-wide button overhangs the corner by 12 both ways.
    close.localPosition = {230, 180, 0};
    close.onClick.Subscribe([this] { OnCloseClick(); });
}

void Unlock::OnEnter() {
    Show();
    RefreshPanel();
}

void Unlock::OnExit() {
    Hide();
}

void Unlock::RefreshPanel() {
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    // The path repeats names given in BuildLayout and AddDialog ("BG"); renaming one means
    // changing it here too.
    PanelKit::SetText(*canvasGroup, "Frame/BG/Text",
                      chinese ? "这个等级还没有解锁。" : "This tier is still locked.");
}

void Unlock::OnCloseClick() {
    PanelKit::ButtonSound();
    UIManager::Instance().PopPanel();
}
