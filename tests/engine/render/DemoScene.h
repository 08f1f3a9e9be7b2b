#pragma once
// A menu-like scene that exercises every drawable kind: gradients, shapes,
// sprites by path, English, Chinese and rich text, buttons (one held down),
// toggles and a clipped scroll view. The render tests draw it headless.

#include <memory>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/ScrollView.h"
#include "engine/base/Sprite.h"
#include "engine/base/Toggle.h"

struct DemoScene {
    std::unique_ptr<eng::Node> root;
    eng::Label* title = nullptr;
    eng::Label* message = nullptr;  // rich text, Chinese
    eng::Label* messageEn = nullptr;
    eng::Button* play = nullptr;
    eng::Button* heldTile = nullptr;
    eng::ScrollView* stages = nullptr;
};

// Registers the pictures the scene uses under "Sprites/demo/...".
void RegisterDemoSprites();
DemoScene BuildDemoScene();
