/*
 * Builds the composed store keys and reads and writes values under them through Prefs::Store().
 * Per-stage keys go through Join and per-level keys through WithNumber, so readers and writers of
 * a value share one spelling. Changing either helper would cut players off from progress already
 * stored under the old keys.
 */
#include "state/PlayerPre.h"

#include "core/Mode.h"
#include "state/Prefs.h"

namespace {

// The mode comes as text so that the HasLvKey overload taking a string can share this with LvKey,
// which converts its number first.
std::string Join(std::string_view mode, int level, int lv) {
    std::string key(mode);
    key += '-';
    key += std::to_string(level);
    key += '-';
    key += std::to_string(lv);
    return key;
}

// No separator goes between name and number, unlike in Join.
std::string WithNumber(const std::string& name, int n) {
    return name + std::to_string(n);
}

}  // namespace

std::string PlayerPre::LvKey(int mode, int level, int lv) {
    return Join(std::to_string(mode), level, lv);
}
std::string PlayerPre::NmBestKey(int mode, int level, int lv) {
    return nmBest + "-" + LvKey(mode, level, lv);
}
std::string PlayerPre::EveryDayKey(int mode) {
    return WithNumber(everyDay, mode);
}
std::string PlayerPre::EdLevelKey(int mode) {
    return WithNumber(edLevel, mode);
}
std::string PlayerPre::NPuzzleGameSaveKey(int level) {
    return WithNumber(nPuzzleGameSave, level);
}
std::string PlayerPre::GuideKey(int mode) {
    return WithNumber(guide, mode);
}
std::string PlayerPre::NPuzzleCompleteCountKey(int level) {
    return WithNumber(nPuzzleCompleteCount, level);
}
std::string PlayerPre::NPuzzleLevelCountKey(int level) {
    return WithNumber(nPuzzleLevelCount, level);
}
std::string PlayerPre::BestTimeKey(int level) {
    return WithNumber(bestTime, level);
}
std::string PlayerPre::EDBestTimeKey(int level) {
    return WithNumber(edBestTime, level);
}

void PlayerPre::SetLvKey(int mode, int level, int lv, int value) {
    // A refused write is silent, so callers cannot tell it from a stored one. The limit of 200
    // stages is the same for both modes; StageRecord::SetStagePrefabs checks the mode's own stage
    // count before it calls this.
    if (lv < 1 || lv > 200 || !IsSliding(ModeOf(mode)) || level < 1 || level > 8) return;
    Prefs::Store().SetInt(LvKey(mode, level, lv), value);
}

int PlayerPre::GetLvKey(int mode, int level, int lv, int defaultValue) {
    // Reads have no range check. RecordWin relies on that when it asks for the stage after the
    // last one: nothing is stored through SetLvKey beyond 200, so the default comes back.
    return Prefs::Store().GetInt(LvKey(mode, level, lv), defaultValue);
}

bool PlayerPre::HasLvKey(std::string_view mode, int level, int lv) {
    return Prefs::Store().HasKey(Join(mode, level, lv));
}
bool PlayerPre::HasLvKey(int mode, int level, int lv) {
    return Prefs::Store().HasKey(LvKey(mode, level, lv));
}

void PlayerPre::SetVoiceState(int state) {
    Prefs::Store().SetInt(voiceState, state);
}
int PlayerPre::GetVoiceState() {
    return Prefs::Store().GetInt(voiceState, 0);
}

void PlayerPre::SetBestTime(int level, float value) {
    Prefs::Store().SetFloat(BestTimeKey(level), value);
}
float PlayerPre::GetBestTime(int level, float defuslt) {
    return Prefs::Store().GetFloat(BestTimeKey(level), defuslt);
}
void PlayerPre::SetEDBestTime(int level, float value) {
    Prefs::Store().SetFloat(EDBestTimeKey(level), value);
}
float PlayerPre::GetEDBestTime(int level, float defuslt) {
    return Prefs::Store().GetFloat(EDBestTimeKey(level), defuslt);
}
