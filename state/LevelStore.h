#pragma once
// The level store: the block templates of both sliding modes, read once from
// "BlockTemplates.json", and the stage records of the tier in play, read from
// its level file "LevelData/<mode>-<tier>.json" and kept until another tier
// is loaded.

#include <array>
#include <optional>
#include <string_view>

#include "core/BlockTemplate.h"
#include "core/Level.h"
#include "core/Mode.h"
#include "core/StageValidator.h"

class LevelStore {
public:
    // Stage records of the loaded tier; entry stage - 1, empty for a stage
    // the level file could not give.
    const StageList& levelDatas() const { return stages_; }
    void set_levelDatas(StageList v) { stages_ = std::move(v); }
    // The record of `stage` (from 1) of the loaded tier, or nullptr.
    const Level* StageRecord(int stage) const;

    // The level file of a tier, every stage checked against the rules of its
    // mode: a refused stage is an empty entry (logged), so the others keep
    // their numbers. nullopt (logged) when the file is missing or unreadable
    // as a whole, or the mode has no level files.
    std::optional<StageList> ReadLevelFile(int mode, int tier) const;
    // ReadLevelFile into levelDatas; on failure levelDatas is left empty.
    bool LoadLevelDatas(int mode, int tier);

    // Reads "BlockTemplates.json" from the data folder. A missing or broken
    // file leaves every list empty (logged).
    void ReadTemplateFile();
    // The same from the file's text; false when it gives none (logged).
    bool ReadTemplates(std::string_view text);
    // The templates of a sliding mode as read, or nullptr (none read, or not a sliding mode).
    const BlockTemplateSet* TemplatesOf(Mode mode) const;

private:
    StageList stages_;
    std::array<std::optional<BlockTemplateSet>, 2> modeTemplates_;  // the sliding modes, by table place
};
