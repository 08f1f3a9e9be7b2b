#include "ui/ServiceOverlay.h"

#include "engine/base/Button.h"
#include "ui/Widgets.h"

namespace {
// A full-canvas dim that takes every touch, so nothing behind reacts.
void AddVeil(eng::Node& parent) {
    auto& dim = parent.Add<eng::Button>("Dim");
    dim.size = {720 * 1.6f, 1280 * 1.6f};
    dim.color = Theme::dim;
    dim.pressedScale = 1;
    dim.raycastTarget = true;
}
}  // namespace

ServiceOverlay::ServiceOverlay(eng::Node& parent) {
    adBreak = &parent.Add<eng::FadeGroup>("AdBreak");
    AddVeil(*adBreak);
    Widgets::AddCard(*adBreak, "BG", {520, 160});
    Widgets::AddLabel(*adBreak, "AdBreakText", "Ad break", Theme::bodySize + 4, Theme::ink, {480, 120}, true);

    loading = &parent.Add<eng::FadeGroup>("Loading");
    AddVeil(*loading);
    Widgets::AddCard(*loading, "BG", {360, 140});
    Widgets::AddLabel(*loading, "Text", "Loading ...", Theme::bodySize, Theme::ink, {320, 100}, true);

    // The toast lets touches through: it only informs.
    toast = &parent.Add<eng::FadeGroup>("Toast");
    toast->localPosition = {0, -380, 0};
    auto& pill = toast->Add<eng::RoundRect>("BG");
    pill.size = {600, 90};
    pill.radius = eng::Corners::All(45);
    pill.color = eng::Rgb(0x2A2450, 225);
    toastText = &Widgets::AddLabel(pill, "Text", "", Theme::bodySize - 4, Theme::paper, {560, 80}, true);
    toastText->shadow = eng::Color::Clear();
    toastText->wrap = true;  // a longer word (where a file went) takes two lines

    for (eng::FadeGroup* g : {adBreak, loading, toast}) g->Show(false);
}

void ServiceOverlay::SetAdBreakVisible(bool visible) {
    adBreak->Show(visible);
}

void ServiceOverlay::SetLoadingVisible(bool visible) {
    loading->Show(visible);
}

void ServiceOverlay::PopTip(const std::string& tip) {
    if (toastFade_) toastFade_->Kill();
    toastText->text = tip;
    const bool twoLines = tip.find('\n') != std::string::npos || tip.size() > 40;
    toast->Find("BG")->localScale = {1, 1, 1};
    static_cast<eng::RoundRect*>(toast->Find("BG"))->size.y = twoLines ? 120 : 90;
    toastText->size.y = twoLines ? 110 : 80;
    toast->alpha = 1;
    toast->interactable = toast->blocksRaycasts = false;
    // Real time: a toast shown over a paused game still goes away.
    toastFade_ = eng::Tweens::FadeTo(*toast, 0, 0.3f)->SetDelay(toastSeconds)->SetUpdate(eng::TimeKind::Real);
}
