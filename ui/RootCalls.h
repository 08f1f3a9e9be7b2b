#pragma once
// The application-wide calls that the menu panels make: sound, language, the
// leaderboard, ad breaks, the diagnostic log button and the stage summary.
// Panels call these and never reach past them, so the menus have one seam to
// the application root.
//
// The default calls forward to the application root (GameFacade) when one
// lives; without one (unit tests, tools) they act on the game state directly:
// the sound player if there is one, the stored keys, the texts. Tests install
// their own with SetRoot.

#include <memory>
#include <string>

#include "state/Language.h"

class RootCalls {
public:
    virtual ~RootCalls() = default;

    // The language of the texts.
    virtual Language language() const;
    // The "button" sound and the others, through the sound player.
    virtual void PlaySound(const std::string& name, bool force);
    virtual bool isVoice() const;
    virtual void SetVoice(bool on);
    // 1 Chinese, 0 English: stores "SystemLanguage" and reloads every text.
    virtual void SetSysLanguage(int isChinese);
    virtual void SubmitLeaderboard();
    // An ad break may follow, if the game's gate and the pacing allow it.
    virtual void ShowADInter(const std::string& reason);
    // The diagnostic log button, shown while the settings panel is open.
    virtual void ShowLogBtn(bool visible);

    // The stage summary of the game state, rebuilt for mode 1 or 2.
    virtual void SetModelRecord(int model);
    // Whether the daily challenge is on offer today.
    virtual bool DailyChallenge() const;

    // The calls in force; the default ones until SetRoot.
    static RootCalls& Get();
    // Installs the application root's calls (nullptr: the defaults again).
    static void SetRoot(std::unique_ptr<RootCalls> root);
};
