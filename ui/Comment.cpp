/*
 * Builds a rating prompt holding both an English and a Chinese text, and picks the wording each
 * time it is entered. BuildLayout has to run first, because RefreshPanel writes through the label
 * pointers it sets. Both buttons click and pop the panel; accepting also stores the answer and
 * calls Rate::RateStar.
 */
#include "ui/Comment.h"

#include "engine/base/Button.h"
#include "services/StoreLinks.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {
void ButtonSound() {
    RootCalls::Get().PlaySound("button", true);
}
}  // namespace

void Comment::BuildLayout(eng::FadeGroup& root) {
    auto d = Widgets::AddDialog(root, "Frame", {580, 600});
    auto& box = *d.box;
    auto& stars = box.Add<eng::Node>("Stars");
    stars.localPosition = {0, 200, 0};
    for (int i = 0; i < 5; ++i) {
        auto& s = Widgets::AddSprite(stars, "Star" + std::to_string(i), "Sprites/icon/rate", {92, 92});
        // Lays the stars in a shallow arch: x runs -200, -100, 0, 100, 200 and y runs 0, 8, 20, 8,
        // 0.
        s.localPosition = {(i - 2) * 100.f, i == 2 ? 20.f : (i == 1 || i == 3) ? 8.f : 0.f, 0};
    }
    tipText_E = &Widgets::AddLabel(box, "tipText_E", "Enjoying Blockaway?\nPlease give it a rating!",
                                   Theme::bodySize, Theme::ink, {500, 150}, true);
    tipText_C = &Widgets::AddLabel(box, "tipText_C", "喜欢Blockaway吗？\n给我们一个好评吧！", Theme::bodySize,
                                   Theme::ink, {500, 150}, true);
    for (eng::Label* t : {tipText_E, tipText_C}) {
        t->localPosition = {0, 50, 0};
        t->wrap = true;
        t->lineSpacing = 1.15f;
    }
    auto& yes = Widgets::AddTextButton(box, "commentBtn", "", Theme::primaryFace, {400, 104});
    yes.localPosition = {0, -120, 0};
    // The label is renamed first, because the next line looks it up by its new name.
    yes.Find("Text")->name = "comment";
    comment = yes.FindAs<eng::Label>("comment");
    yes.onClick.Subscribe([this] { OnCommentBtnClick(); });
    auto& no = Widgets::AddTextButton(box, "noThxBtn", "", Theme::quietFace, {400, 92}, Theme::inkSoft);
    no.localPosition = {0, -236, 0};
    no.Find("Text")->name = "noThx";
    noThx = no.FindAs<eng::Label>("noThx");
    no.onClick.Subscribe([this] { OnNoThxBtnClick(); });
}

void Comment::OnEnter() {
    Show();
    RefreshPanel();
}

void Comment::RefreshPanel() {
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    // Exactly one of the two texts is active; any language other than Chinese gets the English
    // one.
    tipText_C->SetActive(chinese);
    tipText_E->SetActive(!chinese);
    const auto& texts = SysLanManager::Instance();
    comment->text = texts.comment;
    noThx->text = texts.noThank;
}

void Comment::OnCommentBtnClick() {
    ButtonSound();
    // Stored on the click itself, whatever comes of the call that follows.
    Prefs::Store().SetInt(PlayerPre::comment, 1);
    Rate::RateStar();
    UIManager::Instance().PopPanel();
}

void Comment::OnNoThxBtnClick() {
    ButtonSound();
    UIManager::Instance().PopPanel();
}
