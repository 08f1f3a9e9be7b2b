#pragma once
// What every panel screenshot tool does: a 720 x 1280 offscreen screen, the
// output folder (the first argument, else docs/screens), a picture of the
// panel tree once its animations have settled, and clicks by node path.

#include <filesystem>
#include <string>

#include "engine/headless/HeadlessScreen.h"

class PanelShots {
public:
    // `tool` names the program in its messages.
    PanelShots(std::string tool, int argc, char** argv);

    // Whether the game data is there and the offscreen screen could be made
    // (a message says why not).
    bool ok() const { return dataFound_ && screen_.ok(); }
    eng::headless::HeadlessScreen& screen() { return screen_; }

    // Runs the game clock `settle` seconds, draws the panels and writes
    // OUT/<name>.png; prints "wrote <file>" or "FAILED <file>", and one
    // "OVERLAP <name>: ..." line per layout fault of a stage or number-tile
    // result panel in front (PanelOverlaps.h). False on a failed write or any fault.
    bool Shot(const std::string& name, float settle);
    // Clicks the button, or turns on the toggle, at `path` below the canvas;
    // prints a message when there is none.
    void Click(const std::string& path) const;

private:
    std::string tool_;
    std::filesystem::path out_;
    bool dataFound_ = true;
    eng::headless::HeadlessScreen screen_{720, 1280};
};
