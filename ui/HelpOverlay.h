#pragma once
// The key help: a card over every panel listing each key of the game in the
// player's language. F1 or ? opens it wherever the player is; while it is up
// it takes every key, and any key or a click closes it, and play stands
// still (PlayPause's KeyHelp).
//
// Nodes (under "Help", the overlay's root beside the panel canvas):
// Dim, BG/{Ribbon, Title, Rows/Key<i>, Rows/Does<i>, Footer}.

#include <vector>

#include "engine/base/FadeGroup.h"
#include "engine/base/Keyboard.h"
#include "engine/base/Label.h"

class HelpOverlay {
public:
    // Builds the card under `parent` (hidden) and takes the keyboard's intercept.
    explicit HelpOverlay(eng::Node& parent);
    ~HelpOverlay();
    HelpOverlay(const HelpOverlay&) = delete;
    HelpOverlay& operator=(const HelpOverlay&) = delete;

    void Show(bool chinese);
    void Hide();
    bool shown() const { return shown_; }

    // F1, or ? (Shift with the / key on layouts that report it so).
    static bool IsHelpKey(const eng::KeyPress& key);

private:
    bool OnKey(const eng::KeyPress& key);

    eng::FadeGroup* root_ = nullptr;
    eng::Label* title_ = nullptr;
    eng::Label* footer_ = nullptr;
    std::vector<eng::Label*> keys_, does_;
    bool shown_ = false;
};
