/*
 * Holds the block templates of the sliding modes and the stages of one tier. Templates have to be
 * read before a level file, because ReadLevelFile hands them to LoadStages to check the stages
 * against. LoadLevelDatas then keeps the result for StageRecord to look up.
 */
#include "state/LevelStore.h"

#include <string>

#include "core/BlockTemplates.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"

const Level* LevelStore::StageRecord(int stage) const {
    // Stages count from 1, so stage 1 is entry 0. The pointer returned below points into stages_
    // and is invalid once another tier is loaded.
    if (stage < 1 || stage > static_cast<int>(stages_.size())) return nullptr;
    const auto& entry = stages_[stage - 1];
    return entry ? &*entry : nullptr;
}

std::optional<StageList> LevelStore::ReadLevelFile(int mode, int tier) const {
    const std::string file = LevelFileName(mode, tier);
    if (!IsSliding(ModeOf(mode))) {
        eng::LogWarning(file + ": no level file for mode " + std::to_string(mode));
        return std::nullopt;
    }
    auto text = eng::Assets::ReadText(file);
    if (!text) {
        eng::LogWarning(file + ": no data (the file is missing or unreadable)");
        return std::nullopt;
    }
    // Without templates this empty set stands in, so loading still goes on instead of returning
    // early as in the cases above.
    static const BlockTemplateSet kNone;
    const BlockTemplateSet* templates = TemplatesOf(ModeOf(mode));
    if (!templates) eng::LogWarning(file + ": no block templates are loaded; every stage will be refused");
    return LoadStages(*text, mode, templates ? *templates : kNone, file);
}

bool LevelStore::LoadLevelDatas(int mode, int tier) {
    auto stages = ReadLevelFile(mode, tier);
    // The previous tier is dropped even when reading fails, so its stages cannot be mistaken for
    // the new tier's.
    stages_ = stages ? std::move(*stages) : StageList{};
    return stages.has_value();
}

void LevelStore::ReadTemplateFile() {
    auto text = eng::Assets::ReadText("BlockTemplates.json");
    if (!text) {
        eng::LogError("BlockTemplates.json: no block templates; the sliding boards have nothing to build");
        modeTemplates_ = {};
        return;
    }
    ReadTemplates(*text);
}

bool LevelStore::ReadTemplates(std::string_view text) {
    for (Mode mode : {Mode::Unblock, Mode::Escape})
        modeTemplates_[ModeIndex(mode)] = ParseBlockTemplates(text, Number(mode));
    // One mode with templates is enough for true; the other may still be empty.
    return modeTemplates_[0] || modeTemplates_[1];
}

const BlockTemplateSet* LevelStore::TemplatesOf(Mode mode) const {
    if (!IsSliding(mode)) return nullptr;
    const auto& templates = modeTemplates_[ModeIndex(mode)];
    return templates ? &*templates : nullptr;
}
