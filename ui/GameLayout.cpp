/*
 * Builds the pieces that the play screens share and switches the dialogs on and off. The Add
 * functions hang new nodes under a given parent and hand back pointers or references for the
 * caller to fill and move. Dialogs start hidden with both language texts in place, so a caller
 * applies the language and then shows them through ShowDialog().
 */
#include "ui/GameLayout.h"

#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace GameLayout {

InfoCard AddInfoCard(eng::Node& parent, const std::string& name, const std::string& captionName,
                     const std::string& valueName, float x, float width) {
    InfoCard c;
    auto& card = Widgets::AddCard(parent, name, {width, 112}, eng::Rgb(0xFFFFFF, 235));
    card.localPosition = {x, 0, 0};
    card.radius = eng::Corners::All(30);
    card.CacheAsLayer(true);  // redrawn only when its value changes
    c.card = &card;
    c.caption =
        &Widgets::AddLabel(card, captionName, "", Theme::captionSize, Theme::inkSoft, {width - 16, 40});
    c.caption->localPosition = {0, 27, 0};
    c.value = &Widgets::AddLabel(card, valueName, "", 46, Theme::ink, {width - 16, 60}, true);
    c.value->localPosition = {0, -16, 0};
    return c;
}

eng::Button& AddPlayButton(eng::Node& parent, const std::string& name, const std::string& sprite, float x) {
    auto& b = Widgets::AddIconButton(parent, name, sprite, kPlayButton);
    b.localPosition = {x, 0, 0};
    return b;
}

eng::Label& AddHintBadge(eng::Button& hintBtn) {
    auto& badge = hintBtn.Add<eng::RoundRect>("TipBadge");
    badge.size = {58, 58};
    // Half of the 58 unit side, which turns the square into a circle.
    badge.radius = eng::Corners::All(29);
    badge.color = Theme::dangerFace.bottom;
    badge.localPosition = {44, 44, 0};
    return Widgets::AddLabel(badge, "tipText", "", Theme::captionSize + 2, Theme::paper, {58, 58}, true);
}

ConfirmDialog AddConfirmDialog(eng::Node& parent, const std::string& name, const std::string& ch,
                               const std::string& en, const std::string& safeName, const std::string& otherName) {
    // An empty safeName makes a plain notice: the box is 260 high instead of 420, the text sits in
    // the middle, and `safe` and `other` stay null.
    const bool buttons = !safeName.empty();
    Widgets::Dialog d = Widgets::AddDialog(parent, name, {600, buttons ? 420.f : 260.f});
    ConfirmDialog out;
    out.root = d.root;
    const float tipY = buttons ? 60 : 0;
    // Both texts lie on the same spot, so they overlap until ApplyDialogLanguage() hides one.
    for (auto [tipName, text] : {std::pair{"Tip_CH", ch}, std::pair{"Tip_EN", en}}) {
        auto& tip =
            Widgets::AddLabel(*d.box, tipName, text, Theme::bodySize + 4, Theme::ink, {520, 200}, true);
        tip.wrap = true;
        tip.localPosition = {0, tipY, 0};
    }
    if (buttons) {
        out.safe = &Widgets::AddTextButton(*d.box, safeName, "", Theme::primaryFace, {256, 96});
        out.safe->localPosition = {-142, -120, 0};
        out.other = &Widgets::AddTextButton(*d.box, otherName, "", Theme::quietFace, {256, 96}, Theme::ink);
        out.other->localPosition = {142, -120, 0};
    }
    ShowDialog(*d.root, false);
    return out;
}

// Both steps are needed: DialogShown() reads the node's active flag, so fading alone would leave a
// closed dialog counted as open.
void ShowDialog(eng::FadeGroup& dialog, bool show) {
    dialog.Show(show);
    dialog.SetActive(show);
}

bool DialogShown(const eng::FadeGroup& dialog) {
    return dialog.activeSelf;
}

void ApplyDialogLanguage(eng::Node& dialog, bool chinese) {
    // The paths must match the names given in AddConfirmDialog(); a text that is not found is
    // skipped.
    if (eng::Node* ch = dialog.Find("BG/Tip_CH")) ch->SetActive(chinese);
    if (eng::Node* en = dialog.Find("BG/Tip_EN")) en->SetActive(!chinese);
}

}  // namespace GameLayout
