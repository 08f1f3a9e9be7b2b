#pragma once
// A play context for board tests, handed to the board under test: one stage
// record, the real block templates of the mode, and a tally of the feedback
// the board asks for.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/BlockTemplates.h"
#include "core/PlayContext.h"

class FakePlayContext : public PlayContext {
public:
    explicit FakePlayContext(int mode, Level stageLevel = {}) : model_(mode), level_(std::move(stageLevel)) {
        auto set = LoadBlockTemplates(
            std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "assets/BlockTemplates.json", mode);
        if (set) templates_ = *set;
    }

    int model() const override { return model_; }
    int level() const override { return tier; }
    int stage() const override { return 1; }
    bool ed() const override { return false; }
    const Level* CurrentLevel() const override { return hasLevel ? &level_ : nullptr; }
    const BlockTemplateSet& Templates() const override { return templates_; }
    void Vibrate(int amplitude) override { vibrations.push_back(amplitude); }
    void PlaySound(const std::string& soundName, bool force) override {
        sounds.push_back(soundName + (force ? "!" : ""));
    }

    Level& stageRecord() { return level_; }

    int tier = 1;
    bool hasLevel = true;
    std::vector<int> vibrations;
    std::vector<std::string> sounds;  // "slide!" = forced

private:
    int model_;
    Level level_;
    BlockTemplateSet templates_;
};

// Stage-record shorthand: a block of `prefabIndex` covering `cells`.
inline SliderData Block(int prefabIndex, BlockOrientation dir, std::vector<Cell> cells) {
    return SliderData::Over(prefabIndex, dir, std::move(cells));
}
// A straight mode-1 block from its top-left cell.
inline SliderData Line(int prefabIndex, BlockOrientation dir, Cell topLeft, int length) {
    return SliderData::Straight(prefabIndex, dir, topLeft, length);
}

// Readable failure output.
namespace eng {
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
}  // namespace eng
inline void PrintTo(const Movement& m, std::ostream* os) {
    *os << "{Left " << m.Left << ", Right " << m.Right << ", Up " << m.Up << ", Down " << m.Down << "}";
}
