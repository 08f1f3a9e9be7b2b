/*
 * Builds the nodes that menu panels are made of: each helper adds to the parent it is given, sets
 * looks and size, and hands back references or pointers that do not own the nodes. Larger pieces
 * reuse smaller ones, so a change to AddLabel, AddCard or AddFace shows in the buttons, dialogs
 * and rows built on them. Click handlers are left to the caller.
 */
#include "ui/Widgets.h"

#include <array>

namespace Widgets {

eng::Node& AddBackdrop(eng::Node& parent) {
    auto& sky = parent.Add<eng::RoundRect>("Backdrop");
    sky.size = {720, 1280};
    sky.gradient = true;
    sky.color = Theme::skyTop;
    sky.gradientTo = Theme::skyBottom;
    // The sky never moves: one full-screen copy a frame instead of its shapes.
    sky.CacheAsLayer(true);
    // Faint blocks scattered on the sky echo the sliding pieces of the puzzles.
    struct Deco {
        float x, y, w, h, turn;
    };
    // Centres are measured from the middle of the sky, so the canvas spans x -360 to 360 and y
    // -640 to 640. The block at x 300, 130 wide, reaches 365 before its turn, just past the right
    // edge.
    constexpr std::array<Deco, 7> decos{{{-270, 560, 120, 120, 12},
                                         {250, 600, 90, 180, -8},
                                         {-300, 40, 70, 140, 20},
                                         {300, -120, 130, 130, -15},
                                         {-220, -380, 180, 90, 6},
                                         {230, -560, 100, 100, 24},
                                         {-40, -600, 60, 60, -30}}};
    int i = 0;
    for (const Deco& d : decos) {
        auto& block = sky.Add<eng::RoundRect>("Deco" + std::to_string(i++));
        block.size = {d.w, d.h};
        block.localPosition = {d.x, d.y, 0};
        block.localRotation = d.turn;
        block.radius = eng::Corners::All(22);
        block.color = Theme::skyBlock;
    }
    return sky;
}

eng::Label& AddLabel(eng::Node& parent, std::string name, std::string text, float size, eng::Color color,
                     eng::Vec2 box, bool bold) {
    auto& label = parent.Add<eng::Label>(std::move(name), std::move(text));
    label.fontSize = size;
    label.color = color;
    label.size = box;
    label.bold = bold;
    // The test is on colour alone, so paper-coloured text that is not bold gets the shadow as
    // well.
    if (color == Theme::paper) label.shadow = Theme::textShadow;
    return label;
}

eng::Sprite& AddSprite(eng::Node& parent, std::string name, std::string sprite, eng::Vec2 size) {
    auto& s = parent.Add<eng::Sprite>(std::move(name), std::move(sprite));
    s.size = size;
    s.preserveAspect = true;
    return s;
}

eng::RoundRect& AddCard(eng::Node& parent, std::string name, eng::Vec2 size, eng::Color face) {
    auto& card = parent.Add<eng::RoundRect>(std::move(name));
    card.size = size;
    card.radius = eng::Corners::All(Theme::cardRadius);
    card.color = face;
    card.shadow = Theme::shadow;
    card.shadowOffset = Theme::shadowOffset;
    return card;
}

namespace {
// The gradient face, its shadow and the gloss line on the upper half.
void AddFace(eng::Node& button, Theme::Gradient face, eng::Vec2 size, float radius) {
    auto& body = button.Add<eng::RoundRect>("Face");
    body.size = size;
    body.radius = eng::Corners::All(radius);
    body.gradient = true;
    body.color = face.top;
    body.gradientTo = face.bottom;
    body.shadow = Theme::shadow;
    body.shadowOffset = Theme::shadowOffset;
    auto& gloss = body.Add<eng::RoundRect>("Gloss");
    gloss.size = {size.x - 2 * radius * 0.6f, size.y * 0.18f};
    gloss.localPosition = {0, size.y * 0.30f, 0};
    gloss.radius = eng::Corners::All(size.y * 0.09f);
    gloss.color = eng::Rgb(0xFFFFFF, 60);
}
}  // namespace

eng::Button& AddModeButton(eng::Node& parent, std::string name, Theme::Gradient face, eng::Vec2 size,
                           float textSize) {
    auto& button = parent.Add<eng::Button>(std::move(name));
    button.size = size;
    button.color = eng::Color::Clear();  // the face child draws it
    button.raycastTarget = true;
    AddFace(button, face, size, Theme::buttonRadius);
    AddLabel(button, "Text", "", textSize, Theme::paper, {size.x - 40, size.y - 20}, true);
    return button;
}

eng::Button& AddIconButton(eng::Node& parent, std::string name, std::string sprite, float diameter) {
    auto& button = parent.Add<eng::Button>(std::move(name));
    button.size = {diameter, diameter};
    button.sprite = std::move(sprite);
    button.raycastTarget = true;
    // A round face with its glyph is many shapes; at rest it is one copy.
    button.CacheAsLayer(true);
    return button;
}

eng::Button& AddTextButton(eng::Node& parent, std::string name, std::string text, Theme::Gradient face,
                           eng::Vec2 size, eng::Color textColor) {
    auto& button = parent.Add<eng::Button>(std::move(name));
    button.size = size;
    button.color = eng::Color::Clear();
    button.raycastTarget = true;
    // A radius of half the height turns the short ends into semicircles, the pill shape.
    AddFace(button, face, size, size.y / 2);
    auto& label = AddLabel(button, "Text", std::move(text), Theme::bodySize, textColor,
                           {size.x - 32, size.y - 12}, true);
    // AddLabel sets a shadow only for paper and otherwise leaves the label's default, so other
    // colours are cleared explicitly here.
    if (textColor != Theme::paper) label.shadow = eng::Color::Clear();
    return button;
}

Dialog AddDialog(eng::Node& parent, std::string name, eng::Vec2 boxSize) {
    Dialog d;
    d.root = &parent.Add<eng::FadeGroup>(std::move(name));
    // The dim layer is a button that does nothing: it takes every touch
    // outside the box so nothing behind the dialog reacts.
    d.dim = &d.root->Add<eng::Button>("Dim");
    // That is 1152 x 2048, or 216 past the canvas on the left and right and 384 past it at the top
    // and bottom.
    d.dim->size = {720 * 1.6f, 1280 * 1.6f};  // past the canvas, so wide windows stay dimmed
    d.dim->color = Theme::dim;
    // At scale 1 the dim layer keeps its full size while it is pressed.
    d.dim->pressedScale = 1;
    d.dim->raycastTarget = true;
    d.box = &AddCard(*d.root, "BG", boxSize);
    d.box->raycastTarget = true;  // touches on the box face stop there too
    return d;
}

eng::RoundRect& AddRibbon(eng::Node& box, eng::Vec2 size) {
    auto& ribbon = box.Add<eng::RoundRect>("Ribbon");
    ribbon.size = size;
    ribbon.radius = eng::Corners::All(size.y / 2);
    ribbon.gradient = true;
    ribbon.color = Theme::titleRibbon.top;
    ribbon.gradientTo = Theme::titleRibbon.bottom;
    ribbon.shadow = Theme::shadow;
    return ribbon;
}

eng::Label& AddTitleRibbon(eng::Node& box, std::string labelName, eng::Vec2 size) {
    auto& ribbon = AddRibbon(box, size);
    // With y up, the negative offset drops the shadow below the ribbon.
    ribbon.shadowOffset = {0, -6};
    // The title label is returned, not the ribbon, which a caller can find under the box by its
    // name "Ribbon".
    return AddLabel(ribbon, std::move(labelName), "", Theme::bodySize + 6, Theme::paper,
                    {size.x - 40, size.y}, true);
}

eng::Toggle& AddChoiceToggle(eng::Node& parent, std::string name, std::string caption, eng::Vec2 size) {
    auto& toggle = parent.Add<eng::Toggle>(std::move(name));
    toggle.size = size;
    toggle.radius = eng::Corners::All(size.y / 2);
    toggle.color = eng::Rgb(0xF1F3FC);
    toggle.raycastTarget = true;
    // The caption's width leaves room for the ring at the right. In a 400 x 80 row it is 280 wide
    // and centred at x -30, so it runs from -170 to 110, while the ring, 49.6 wide and centred at
    // 160, starts at about 135.
    auto& label = AddLabel(toggle, "Label", std::move(caption), Theme::bodySize + 2, Theme::ink,
                           {size.x - size.y - 40, size.y}, true);
    label.align = eng::TextAlign::Left;
    label.localPosition = {-size.y / 2 + 10, 0, 0};
    auto& ring = AddSprite(toggle, "Ring", "Sprites/icon/check_Off", {size.y * 0.62f, size.y * 0.62f});
    ring.localPosition = {size.x / 2 - size.y / 2, 0, 0};
    auto& check = AddSprite(toggle, "Checkmark", "Sprites/icon/check_On", {size.y * 0.62f, size.y * 0.62f});
    // The check mark lies exactly over the ring, which stays in place in both states.
    check.localPosition = ring.localPosition;
    toggle.graphic = &check;
    // Set after graphic is assigned, so the check mark is already tied to the toggle when it is
    // switched off.
    toggle.SetIsOn(false, false);
    return toggle;
}

eng::TweenPtr PopIn(eng::Node& box, float scale, float seconds) {
    // An earlier tween still running on the box would compete with the new one for its scale, so
    // it is killed first; a box reopened halfway starts again from 0.
    eng::Tweens::KillTarget(box);
    box.localScale = {0, 0, 1};
    // The tween is returned so the caller can add to it.
    return eng::Tweens::ScaleTo(box, {scale, scale, 1}, seconds)->SetEase(eng::Ease::OutSine);
}

}  // namespace Widgets
