#include "state/GameManager.h"

#include "core/BlockTemplates.h"
#include "engine/base/Log.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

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

void GameManager::set_model(int v) {
    _model = static_cast<uint8_t>(v);
    if ((v == 1 || v == 2) && modeTemplates_[v - 1])
        static_cast<BlockTemplateSet&>(*this) = *modeTemplates_[v - 1];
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

bool GameManager::LoadTemplates(std::string_view text) {
    for (int mode = 1; mode <= 2; ++mode) modeTemplates_[mode - 1] = ParseBlockTemplates(text, mode);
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
