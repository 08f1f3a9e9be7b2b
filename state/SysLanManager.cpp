/*
 * Holds the interface texts in English and Chinese and copies one language at a time into the
 * manager's fields. Apply does all the copying; the constructor, SetCH and SetEN differ only in
 * the set they ask for. SetSysLanguage picks the set from the language flag and then tells
 * listeners, while OnInit and the two setters change the texts silently. Lookups by name, tier or
 * index read the current fields, so their results follow the last switch.
 */
#include "state/SysLanManager.h"

#include "engine/base/Log.h"
#include "state/Prefs.h"

namespace {

// Ties a lookup name to a manager field through a pointer to member, so one table serves both
// Apply, which writes the fields, and Text, which reads them.
struct Entry {
    const char* name;
    std::string SysLanManager::*field;
    const char* english;
    const char* chinese;
};

// "COMPLETED" is what a fresh manager shows; a switch to English sets "COMPLETED!".
constexpr const char* kCompletedInitial = "COMPLETED";
constexpr const char* kCompletedSet = "COMPLETED!";

// A new text needs a field in the class and one row here. Names must be unique, since Text returns
// the first match, and a field without a row is not changed by a language switch.
const Entry kEntries[] = {
    {"unblock", &SysLanManager::unblock, "UNBLOCK", "一线生机"},
    {"escape", &SysLanManager::escape, "ESCAPE", "逃离困境"},
    {"nPuzzle", &SysLanManager::nPuzzle, "ZUVEDA", "数字迷盘"},
    {"puzzle", &SysLanManager::puzzle, "Puzzle", "谜题"},
    {"setting", &SysLanManager::setting, "Settings", "设置"},
    {"selectLan", &SysLanManager::selectLan, "Language", "选择语言"},
    {"congratulation", &SysLanManager::congratulation, kCompletedSet, "恭喜通关"},
    {"completed", &SysLanManager::completed, kCompletedSet, "恭喜完成"},
    {"target", &SysLanManager::target, "Target Pattern", "目标图形"},
    {"dailyChallenge", &SysLanManager::dailyChallenge, "Challenge", "每日挑战"},
    {"daily", &SysLanManager::daily, "Daily", "每日"},
    {"targetMoves", &SysLanManager::targetMoves, "Target", "目标"},
    {"goalUnblock", &SysLanManager::goalUnblock, "Slide the red block out through the exit", "把红色方块滑出出口"},
    {"goalEscape", &SysLanManager::goalEscape, "Move the big block out through the gap at the bottom",
     "把大方块从底部的缺口移出去"},
    {"goalTiles", &SysLanManager::goalTiles, "Put the tiles in order, with the gap last", "把数字按顺序排好，空格放在最后"},
    {"help", &SysLanManager::help, "Come and see! Can you solve it?", "快来看，你能帮我解决这个问题吗？"},
    {"start", &SysLanManager::start, "START", "开始游戏"},
    {"startChallenge", &SysLanManager::startChallenge, "START", "开始挑战"},
    {"ctnChallenge", &SysLanManager::ctnChallenge, "CONTINUE", "继续挑战"},
    {"retryChallenge", &SysLanManager::retryChallenge, "RETRY", "重新挑战"},
    {"ok", &SysLanManager::ok, "OK", "确定"},
    {"cancel", &SysLanManager::cancel, "Cancel", "取消"},
    {"yes", &SysLanManager::yes, "Yes", "确定"},
    {"leave", &SysLanManager::leave, "Leave", "离开"},
    {"keepPlaying", &SysLanManager::keepPlaying, "Keep playing", "继续玩"},
    {"newGame", &SysLanManager::newGame, "New game", "新游戏"},
    {"continueGame", &SysLanManager::continueGame, "Continue", "继续"},
    {"restartStage", &SysLanManager::restartStage, "Restart", "重新开始"},
    {"dealAgain", &SysLanManager::dealAgain, "New board", "重新发牌"},
    {"comment", &SysLanManager::comment, "Comment", "立即评论"},
    {"noThank", &SysLanManager::noThank, "No Thanks", "以后再说"},
    {"level", &SysLanManager::level, "Level", "等级"},
    {"bestScore", &SysLanManager::bestScore, "Best", "最佳"},
    {"time", &SysLanManager::time, "Time", "时间"},
    {"exist", &SysLanManager::exist, "CLOSE", "退出"},
    {"moveStep", &SysLanManager::moveStep, "Moves", "步数"},
    {"leftTime", &SysLanManager::leftTime, "Left Time", "剩余时间"},
    {"reward", &SysLanManager::reward, "Reward", "奖励"},
    {"limit", &SysLanManager::limit, "Time Limit: ", "限时: "},
};

// Index 0 is tier 1. Apply copies as many names as levelsName holds, so that must not exceed the
// eight given here.
const std::array<const char*, 8> kLevelsEN{"Novice",    "Regular", "Intermediate", "Advanced",
                                           "Difficult", "Expert",  "Master",       "Hero"};
const std::array<const char*, 8> kLevelsCH{"简单", "普通", "中等", "高级", "困难", "专家", "大师", "至尊"};
// The English and Chinese lists must keep the same length and order, because callers pass the same
// index in either language. The empty title at index 0 is a valid entry and logs nothing. These
// vectors are built during static initialisation, so the manager must not be first created from
// another file's static initialiser.
const std::vector<std::string> kTitlesEN{"", "Good!", "Wonderful!", "Amazing!", "What a pity!"};
const std::vector<std::string> kTitlesCH{"", "非常不错!", "太棒了!", "漂亮!", "有点遗憾"};
const std::vector<std::string> kTipsEN{"Play daily puzzle and get hint everyday!", "Completed 1/3!",
                                       "Completed 2/3!", "Completed ALL!", "Time is up!"};
const std::vector<std::string> kTipsCH{"每天挑战谜题获取奖励", "今日已完成一项挑战!", "今日已完成二项挑战!",
                                       "已完成所有挑战!", "时间用尽了"};

// The lookups return references, so their fallback has to outlive the call.
const std::string kEmpty;

// The result refers into the list itself, and a language switch assigns that list anew. Copy the
// text if it is needed beyond the next switch.
const std::string& At(const std::vector<std::string>& list, int index, const char* what) {
    if (index >= 0 && size_t(index) < list.size()) return list[size_t(index)];
    eng::LogWarning(std::string("no ") + what + " text at index " + std::to_string(index));
    return kEmpty;
}

}  // namespace

SysLanManager& SysLanManager::Instance() {
    static SysLanManager instance;
    return instance;
}

SysLanManager::SysLanManager() {
    // The store is not touched here, so the manager can exist before preferences are ready; the
    // saved language is taken up in OnInit.
    Apply(Texts::Initial);
}

void SysLanManager::Apply(Texts texts) {
    chinese_ = texts == Texts::Chinese;
    for (const Entry& e : kEntries) this->*e.field = chinese_ ? e.chinese : e.english;
    // This has to follow the loop, which has just written "COMPLETED!" into both fields.
    if (texts == Texts::Initial) congratulation = completed = kCompletedInitial;
    for (size_t i = 0; i < levelsName.size(); ++i) levelsName[i] = chinese_ ? kLevelsCH[i] : kLevelsEN[i];
    dailyTitles = chinese_ ? kTitlesCH : kTitlesEN;
    dailyTip = chinese_ ? kTipsCH : kTipsEN;
}

int SysLanManager::Flag() const {
    // A languageFlag callback, when set, takes precedence over the stored value. Only 1 selects
    // Chinese; every other number means English.
    return languageFlag ? languageFlag() : Prefs::Store().GetInt("SystemLanguage", 0);
}

void SysLanManager::OnInit() {
    // Without the Chinese flag nothing is applied, so the constructor's texts remain, including
    // "COMPLETED" without its exclamation mark.
    if (Flag() == 1) SetCH();
}

void SysLanManager::SetCH() {
    Apply(Texts::Chinese);
}
void SysLanManager::SetEN() {
    Apply(Texts::English);
}

// The flag is only read here, so a caller must change it first.
void SysLanManager::SetSysLanguage() {
    if (Flag() == 1)
        SetCH();
    else
        SetEN();
    // Listeners are told last, so they already find the new texts when they redraw.
    languageChanged.Invoke();
}

std::string SysLanManager::Text(std::string_view name) const {
    for (const Entry& e : kEntries)
        if (name == e.name) return this->*e.field;
    // An unknown name comes back as the text itself, so a label with a mistyped name shows that
    // name rather than staying blank.
    eng::LogWarning("no text named \"" + std::string(name) + "\"");
    return std::string(name);
}

const std::string& SysLanManager::LevelName(int tier) const {
    // Tiers count from 1: tier 8 reads index 7, while tiers 0 and 9 give the empty text and a
    // warning.
    if (tier >= 1 && tier <= int(levelsName.size())) return levelsName[size_t(tier - 1)];
    eng::LogWarning("no tier name for tier " + std::to_string(tier));
    return kEmpty;
}

const std::string& SysLanManager::DailyTitle(int index) const {
    // Indexes 0 to 4 are valid with the lists above; anything else is logged by At and gives the
    // empty text.
    return At(dailyTitles, index, "daily title");
}
const std::string& SysLanManager::DailyTip(int index) const {
    return At(dailyTip, index, "daily tip");
}
