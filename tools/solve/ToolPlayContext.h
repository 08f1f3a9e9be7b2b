#pragma once
// The play context of blockaway-solve, handed to the board it builds: the
// stage being solved and the block templates of its mode, so the real boards
// can build the stage. A command-line tool has no speaker or motor, so the
// feedback requests do nothing.

#include "core/BlockTemplate.h"
#include "core/Level.h"
#include "core/PlayContext.h"

class ToolPlayContext : public PlayContext {
public:
    ToolPlayContext(int mode, int stageNumber, const Level& stage, const BlockTemplateSet& templates)
        : mode_(mode),
          stage_(stageNumber),
          level_(stage),
          templates_(templates) {}
    ToolPlayContext(const ToolPlayContext&) = delete;
    ToolPlayContext& operator=(const ToolPlayContext&) = delete;

    int model() const override { return mode_; }
    int level() const override { return 1; }
    int stage() const override { return stage_; }
    bool ed() const override { return false; }
    const Level* CurrentLevel() const override { return &level_; }
    const BlockTemplateSet& Templates() const override { return templates_; }
    void Vibrate(int) override {}
    void PlaySound(const std::string&, bool) override {}

private:
    int mode_, stage_;
    const Level& level_;
    const BlockTemplateSet& templates_;
};
