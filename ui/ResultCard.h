#pragma once
// Pieces shared by the two result panels: the dimmed cover over the game,
// the sliding result card, the daily-challenge button that bounces in from
// the right, and the choice of its gift picture.

#include <string>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Sprite.h"
#include "engine/base/Tween.h"

namespace ResultCard {

// The dim cover over the whole canvas (swallows touches) and the white card
// "panel" on it; returns the card.
eng::Node& AddCover(eng::FadeGroup& root, eng::Vec2 cardSize);

// The daily-challenge button "edBtn" with "Image", "Text_Ch" and "Text_En".
eng::Button& AddDailyButton(eng::Node& parent, eng::Vec2 restingPosition);

// "Sprites/icon/gift_0" + j for the first open challenge j of today (1..3),
// or gift_01 when none is open.
std::string DailyGift();

// Shows the daily button when the challenge is on offer, with the gift of the
// open challenge and the caption of the language.
void RefreshDailyButton(eng::Node& edBtn);

// The entry of the daily button: put at x 640 at its own height, after 1 s
// slides to `restingX` in 1 s with bounce-out easing. Kills a slide still running.
void SlideInDailyButton(eng::Node& edBtn, eng::TweenPtr& tweener, float restingX);

// The card slides in from 800 units left to local x = 0 in 0.4 s.
void SlideInCard(eng::Node& card);

}  // namespace ResultCard
