#pragma once
// The building blocks of every menu panel, made in code under a parent node.
// Each helper names the node it makes (scripts and tests find nodes by name)
// and returns it for the panel to keep.
//
//   auto& root = ...;                              // the panel's fade group
//   Widgets::AddBackdrop(root);                    // the sky behind a full-screen panel
//   auto& play = Widgets::AddModeButton(root, "unblockBtn", Theme::unblockFace, {540, 140});
//   play.onClick.Subscribe([this] { OnFirstLineLifeClick(); });
//   auto d = Widgets::AddDialog(root, "contactPanel", {600, 640});
//   Widgets::AddIconButton(*d.box, "closeBtn", "Sprites/icon/close", 84).position(...);
//
// Sizes and positions are layout units (720 x 1280 canvas, y up); a node's
// position is its centre.

#include <string>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/Toggle.h"
#include "engine/base/Tween.h"
#include "ui/Theme.h"

namespace Widgets {

// Places a node at (x, y) in its parent and returns it, for one-line layouts.
template <class T>
T& At(T& node, float x, float y) {
    node.localPosition = {x, y, 0};
    return node;
}

// The sky gradient filling the canvas, with a few faint blocks drifting on it.
// Named "Backdrop"; it takes no touches.
eng::Node& AddBackdrop(eng::Node& parent);

// A text label. White bold text gets a soft shadow so it stays readable on
// the coloured faces.
eng::Label& AddLabel(eng::Node& parent, std::string name, std::string text, float size, eng::Color color,
                     eng::Vec2 box, bool bold = false);

// A plain picture node.
eng::Sprite& AddSprite(eng::Node& parent, std::string name, std::string sprite, eng::Vec2 size);

// A card: a rounded white face with a soft shadow.
eng::RoundRect& AddCard(eng::Node& parent, std::string name, eng::Vec2 size, eng::Color face = Theme::paper);

// A big rounded button with a gradient face, a shadow and a gloss line; its
// child "Text" is the centred white caption (empty until the panel fills it).
eng::Button& AddModeButton(eng::Node& parent, std::string name, Theme::Gradient face, eng::Vec2 size,
                           float textSize = Theme::buttonSize);

// A round button showing a round icon sprite ("Sprites/icon/..."); the sprite
// draws the face, so swapping it swaps the whole look (sound on / off).
eng::Button& AddIconButton(eng::Node& parent, std::string name, std::string sprite,
                           float diameter = Theme::iconDiameter);

// A pill-shaped dialog button with a gradient face and a "Text" child.
eng::Button& AddTextButton(eng::Node& parent, std::string name, std::string text, Theme::Gradient face,
                           eng::Vec2 size, eng::Color textColor = Theme::paper);

// A dialog: a fade group `root` (named `name`) holding a dimmed full-screen
// backdrop "Dim" that swallows touches, and the white box "BG".
struct Dialog {
    eng::FadeGroup* root = nullptr;
    eng::Button* dim = nullptr;
    eng::RoundRect* box = nullptr;
};
Dialog AddDialog(eng::Node& parent, std::string name, eng::Vec2 boxSize);

// The coloured pill "Ribbon" a dialog's title sits on; the caller places it
// and puts the title on or over it.
eng::RoundRect& AddRibbon(eng::Node& box, eng::Vec2 size);
// A ribbon with a white title `labelName` on it, at the top of a box.
eng::Label& AddTitleRibbon(eng::Node& box, std::string labelName, eng::Vec2 size);

// A language choice row: a toggle named `name` with a caption and a check
// mark (its `graphic`, shown while on).
eng::Toggle& AddChoiceToggle(eng::Node& parent, std::string name, std::string caption, eng::Vec2 size);

// The pop-in of a dialog box: from scale 0 to `scale` in `seconds`, sine ease-out.
eng::TweenPtr PopIn(eng::Node& box, float scale = 1.f, float seconds = 0.2f);

}  // namespace Widgets
