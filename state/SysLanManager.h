#pragma once
// Every text the code writes into labels, in English or Chinese. Panels read the field
// they need each time they refresh, so a switch of language shows at the next refresh of
// each panel. Texts baked into artwork are switched by the panels themselves.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "state/BaseManager.h"

class SysLanManager : public BaseManager {
public:
    // Created on first use, with the English texts.
    static SysLanManager& Instance();

    SysLanManager();

    // Chinese texts when the language flag is 1; otherwise the constructor's English stay.
    void OnInit() override;
    void SetCH();
    void SetEN();
    // The player switched the language: Chinese when the flag is 1, else English; then
    // `languageChanged` is raised.
    void SetSysLanguage();

    // The language flag (the application root's languageFlag: 1 Chinese). Unset, the
    // stored "SystemLanguage" is read (0 when absent), which the root keeps equal to it.
    std::function<int()> languageFlag;
    eng::Event<> languageChanged;

    // A text field by its name ("unblock", "moveStep", ...). An unknown name is logged and
    // comes back as itself, so a label shows something readable rather than nothing.
    std::string Text(std::string_view name) const;
    // Tier names by tier 1 to 8, daily headings and lines by index 0 to 4; out of range
    // is logged and gives "".
    const std::string& LevelName(int tier) const;
    const std::string& DailyTitle(int index) const;
    const std::string& DailyTip(int index) const;

    bool IsChinese() const { return chinese_; }

    std::string unblock, escape, nPuzzle, puzzle, setting, selectLan, congratulation, completed, target,
        dailyChallenge, daily, targetMoves, goalUnblock, goalEscape, goalTiles, help, start, startChallenge, ctnChallenge, retryChallenge, ok, cancel, yes, comment,
        leave, keepPlaying, newGame, continueGame, restartStage, dealAgain, noThank, level, bestScore, time, exist, moveStep, leftTime, reward, limit;
    std::array<std::string, 8> levelsName;
    std::vector<std::string> dailyTitles;  // index = challenges done today; 4 = a lost mode-3 challenge
    std::vector<std::string> dailyTip;

private:
    enum class Texts { Initial, English, Chinese };
    void Apply(Texts texts);
    int Flag() const;

    bool chinese_ = false;
};
