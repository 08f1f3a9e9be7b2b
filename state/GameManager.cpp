/*
 * Keeps the selected mode and the current block template lists in step, with hint counts held in
 * the preferences store and feedback passed to a sink. OnInit reads the templates; from then on
 * each set_model copies the new mode's lists into this object's own base part.
 */
#include "state/GameManager.h"

#include "core/Mode.h"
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
    // Any guide key still 0 or absent ends it here, before the daily keys are read.
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::GuideKey(n), 0) == 0) return false;
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::EveryDayKey(n), 0) == 1) return true;
    return false;
}

void GameManager::set_model(int v) {
    selection_.set_model(v);
    UseTemplatesOfMode();
}

void GameManager::UseTemplatesOfMode() {
    // A mode without lists gives nullptr, and the previous mode's lists then stay current.
    if (const BlockTemplateSet* lists = levels_.TemplatesOf(mode()))
        static_cast<BlockTemplateSet&>(*this) = *lists;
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

void GameManager::ReadSliderPrefabs() {
    levels_.ReadTemplateFile();
    // Cleared first, since UseTemplatesOfMode changes nothing on nullptr and old lists would
    // outlive a failed read.
    static_cast<BlockTemplateSet&>(*this) = BlockTemplateSet{};
    UseTemplatesOfMode();
}

bool GameManager::LoadTemplates(std::string_view text) {
    const bool any = levels_.ReadTemplates(text);
    static_cast<BlockTemplateSet&>(*this) = BlockTemplateSet{};
    UseTemplatesOfMode();
    return any;
}

void GameManager::Vibrate(int amplitude) {
    feedback_->Vibrate(amplitude);
}
void GameManager::PlaySound(const std::string& soundName, bool force) {
    feedback_->PlaySound(soundName, force);
}
void GameManager::SetFeedback(Feedback* sink) {
    // Never null, so Vibrate and PlaySound can call it unchecked.
    feedback_ = sink ? sink : &StandIn();
}
