/*
 * Builds a hidden dialog, then fills and reveals it for the first save problem reported. Build
 * keeps plain pointers to the nodes it creates, and ShowOnce and Close work through them, so Build
 * comes first and the node tree must outlive their use.
 */
#include "ui/SaveNoticeDialog.h"

#include "engine/base/Label.h"
#include "ui/PanelKit.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

void SaveNoticeDialog::Build(eng::Node& root) {
    auto d = Widgets::AddDialog(root, "saveNotice", {600, 560});
    auto& box = *d.box;
    title_ = &Widgets::AddTitleRibbon(box, "Title", {540, 84});
    title_->parent()->localPosition = {0, 280, 0};
    auto& reason = Widgets::AddLabel(box, "Reason", "", Theme::bodySize, Theme::ink, {520, 150}, true);
    reason.localPosition = {0, 110, 0};
    reason.wrap = true;
    auto& effect = Widgets::AddLabel(box, "Effect", "", Theme::captionSize, Theme::ink, {520, 130}, false);
    effect.localPosition = {0, -40, 0};
    effect.wrap = true;
    auto& ok = Widgets::AddTextButton(box, "okBtn", "OK", Theme::primaryFace, {260, 96});
    okText_ = ok.FindAs<eng::Label>("Text");
    ok.localPosition = {0, -190, 0};
    ok.onClick.Subscribe([this] { Close(); });
    // The backdrop shares Close with the button, so both play the sound and hide the dialog.
    d.dim->onClick.Subscribe([this] { Close(); });
    reason_ = &reason;
    effect_ = &effect;
    root_ = d.root;
    box_ = d.box;
    root_->SetActive(false);
}

void SaveNoticeDialog::ShowOnce(eng::SaveProblem problem, bool chinese) {
    // A None problem or a call before Build returns with shown_ still false, so neither uses up
    // the single showing.
    if (shown_ || problem == eng::SaveProblem::None || root_ == nullptr) return;
    shown_ = true;
    const SaveNotice::Texts texts = SaveNotice::For(problem, chinese);
    title_->text = texts.title;
    reason_->text = texts.reason;
    effect_->text = texts.effect;
    if (okText_) okText_->text = chinese ? "确定" : "OK";
    root_->SetActive(true);
    Widgets::PopIn(*box_, 0.9f, 0.2f);
}

void SaveNoticeDialog::Close() {
    PanelKit::ButtonSound();
    root_->SetActive(false);
}
