#pragma once
// What is being played: the mode, the tier (ZUVEDA: the board level), the
// stage and whether it is the daily challenge. The menus set it before a
// game opens; the play areas and the boards read it (through GameManager,
// which is the boards' play context).
//
// The numbers are kept in a byte each, as they always were: a tier or stage
// above 255 wraps.

#include <cstdint>

#include "core/Mode.h"

class Selection {
public:
    int model() const { return model_; }  // the mode's number (core/Mode.h)
    Mode mode() const { return ModeOf(model_); }
    void set_model(int v) { model_ = static_cast<uint8_t>(v); }
    int level() const { return level_; }
    void set_level(int v) { level_ = static_cast<uint8_t>(v); }
    int stage() const { return stage_; }
    void set_stage(int v) { stage_ = static_cast<uint8_t>(v); }
    bool ed() const { return ed_; }
    void set_ed(bool v) { ed_ = v; }

    // Stage 1 of tier 1 of a sliding mode: the stage the tutorial walks through.
    bool OnTutorialStage() const { return IsSliding(mode()) && level_ == 1 && stage_ == 1; }

private:
    uint8_t model_ = 0;
    uint8_t level_ = 0;
    uint8_t stage_ = 0;
    bool ed_ = false;
};
