#include "state/GameManager.h"

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/StoredRanges.h"

namespace {

LogFeedback& StandIn() {
    static LogFeedback sink;
    return sink;
}

}  // namespace

GameManager& GameManager::Instance() {
    static GameManager instance;
    static const bool registered = [] {
        if (PlayContext::Current() == nullptr) PlayContext::SetCurrent(&instance);
        return true;
    }();
    (void)registered;
    return instance;
}

GameManager::GameManager() : feedback_(&StandIn()) {}

void GameManager::OnInit() {
    ReadSliderPrefabs();
    modelStageCount = SlidingStageCounts();
    _playCount = 0;
}

bool GameManager::DailyChallenge() const {
    eng::Preferences& store = Prefs::Store();
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::GuideKey(n), 0) == 0) return false;
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::EveryDayKey(n), 0) == 1) return true;
    return false;
}

void GameManager::set_model(int v) {
    _model = static_cast<uint8_t>(v);
    if (IsSliding(ModeOf(v)) && modeTemplates_[ModeIndex(ModeOf(v))])
        static_cast<BlockTemplateSet&>(*this) = *modeTemplates_[ModeIndex(ModeOf(v))];
}

const Level* GameManager::CurrentLevel() const {
    if (_stage < 1 || _stage > _levelDatas.size()) return nullptr;
    const auto& entry = _levelDatas[_stage - 1];
    return entry ? &*entry : nullptr;
}

int GameManager::tipCount() const {
    return Prefs::Store().GetInt(PlayerPre::tipCount, 0);
}
void GameManager::set_tipCount(int v) {
    Prefs::Store().SetInt(PlayerPre::tipCount, v);
}
void GameManager::AddTips(int n) {
    set_tipCount(StoredRanges::SaturatingAdd(tipCount(), n));
}

std::optional<StageList> GameManager::ReadLevelFile(int mode, int tier) const {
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
    static const BlockTemplateSet kNone;
    const auto& templates = modeTemplates_[ModeIndex(ModeOf(mode))];
    if (!templates) eng::LogWarning(file + ": no block templates are loaded; every stage will be refused");
    return LoadStages(*text, mode, templates ? *templates : kNone, file);
}

bool GameManager::LoadLevelDatas(int mode, int tier) {
    auto stages = ReadLevelFile(mode, tier);
    _levelDatas = stages ? std::move(*stages) : StageList{};
    return stages.has_value();
}

void GameManager::ReadSliderPrefabs() {
    auto text = eng::Assets::ReadText("BlockTemplates.json");
    if (!text) {
        eng::LogError("BlockTemplates.json: no block templates; the sliding boards have nothing to build");
        modeTemplates_ = {};
        static_cast<BlockTemplateSet&>(*this) = BlockTemplateSet{};
        return;
    }
    LoadTemplates(*text);
}

bool GameManager::LoadTemplates(std::string_view text) {
    for (Mode mode : {Mode::Unblock, Mode::Escape})
        modeTemplates_[ModeIndex(mode)] = ParseBlockTemplates(text, Number(mode));
    static_cast<BlockTemplateSet&>(*this) = BlockTemplateSet{};
    set_model(_model);
    return modeTemplates_[0] || modeTemplates_[1];
}

void GameManager::Vibrate(int amplitude) {
    feedback_->Vibrate(amplitude);
}
void GameManager::PlaySound(const std::string& soundName, bool force) {
    feedback_->PlaySound(soundName, force);
}
void GameManager::SetFeedback(Feedback* sink) {
    feedback_ = sink ? sink : &StandIn();
}
