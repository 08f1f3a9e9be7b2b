#pragma once
// The shapes the in-game panel and its two HUDs share: the info cards of the
// top row (a caption over a value), the round play buttons of the bottom row
// and the yes / no dialogs with a text in each language. Built on the menu
// kit (Widgets, Theme) so the play screens read as the same game.
//
// The canvas is 720 x 1280 layout units, origin at its centre, y up.

#include <string>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Node.h"

namespace GameLayout {

// Rows of the play screen (y of the node centres).
inline constexpr float kTopBarY = 566;
inline constexpr float kInfoRowY = 425;
inline constexpr float kSubtitleY = 504;  // the daily puzzle line under the title
inline constexpr float kButtonRowY = -470;
inline constexpr float kGoalLineY = -376;  // the first stage's goal, under the board
inline constexpr float kSwitchRowY = -584;
inline constexpr float kPlayButton = 118;  // diameter of the round play buttons
inline constexpr float kSwitchButton = 80;

// A card with `caption` on top and `value` below, both empty until refreshed.
struct InfoCard {
    eng::Node* card = nullptr;
    eng::Label* caption = nullptr;
    eng::Label* value = nullptr;
};
InfoCard AddInfoCard(eng::Node& parent, const std::string& name, const std::string& captionName,
                     const std::string& valueName, float x, float width = 206);

// A round play button showing `sprite`, at x in its row.
eng::Button& AddPlayButton(eng::Node& parent, const std::string& name, const std::string& sprite, float x);

// The red badge "TipBadge" on a hint button; its label "tipText" shows the hints left.
eng::Label& AddHintBadge(eng::Button& hintBtn);

// A dialog under `parent`: dimmed backdrop, box "BG" with "Tip_CH" and
// "Tip_EN" (the question in each language, `ch` and `en`) and, when the
// names are not empty, two buttons with a "Text" caption each that names its
// action: `safeName`, the choice that loses nothing, primary and on the left
// where the eye lands first, and `otherName`, quiet on the right. Hidden
// until shown.
struct ConfirmDialog {
    eng::FadeGroup* root = nullptr;
    eng::Button* safe = nullptr;
    eng::Button* other = nullptr;
};
ConfirmDialog AddConfirmDialog(eng::Node& parent, const std::string& name, const std::string& ch,
                               const std::string& en, const std::string& safeName, const std::string& otherName);

// Shows or hides a dialog made by AddConfirmDialog (its fade group and its node).
void ShowDialog(eng::FadeGroup& dialog, bool show);
bool DialogShown(const eng::FadeGroup& dialog);

// Shows Tip_CH or Tip_EN of a dialog by the language.
void ApplyDialogLanguage(eng::Node& dialog, bool chinese);

}  // namespace GameLayout
