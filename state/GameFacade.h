#pragma once
// The application root: starts the game and is the one entry point for the
// application-wide switches (sound, vibration, language), ad-break requests,
// screenshots, the rating prompt and the leaderboard log.
//
// Life of the root, driven by the program:
//   Awake(deviceIsChinese)  scene load: the first-launch set-up when "Launched"
//                           is absent, then per launch 60 frames a second, one
//                           finger, languageFlag = stored "SystemLanguage"
//   Start()                 InitManager (texts, sound, game state), the start
//                           menu, and the three answers of the background rule
//   UpdateManager()         once per frame
//   DestroyManager()        scene end
//
// The root reaches the panels through a PanelStackView and the screen through a
// ScreenCapture, both installed by the program (ui/ and the engine backends sit
// above state/). Without a view no panel is open; without a capture GetImg is empty.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Audio.h"
#include "engine/base/Canvas.h"
#include "state/Feedback.h"
#include "state/Language.h"
#include "state/PanelStackView.h"
#include "state/ScreenCapture.h"

class GameManager;
class SysLanManager;
class VoiceManager;

class GameFacade : public Feedback {
public:
    // The live root; nullptr when none exists.
    static GameFacade* Instance();

    GameFacade();
    ~GameFacade() override;
    GameFacade(const GameFacade&) = delete;
    GameFacade& operator=(const GameFacade&) = delete;

    // ---- installed by the program before Start ----
    void SetPanels(PanelStackView* panels) { panels_ = panels; }     // not owned
    void SetCapture(ScreenCapture* capture) { capture_ = capture; }  // not owned
    // The device the sound player plays on (not owned; it outlives the root).
    void SetAudioDevice(eng::AudioDevice* device) { audio_ = device; }

    // ---- lifecycle ----
    void Awake(bool deviceIsChinese);
    void Start();
    void InitManager();
    void UpdateManager();
    void DestroyManager();
    void UIStart();  // the start menu

    // ---- feedback and switches ----
    void PlaySound(const std::string& soundName, bool force) override;
    void Vibrate(int amplitude) override;  // one short vibration when vibration is on
    bool isVoice() const;
    void SetVoice(bool voice);  // both players on or off, "Voice" stored
    bool isVibrate() const;     // the stored "Vibrate" is 1
    void set_isVibrate(bool on);
    void SetSysLanguage(int isChinese);  // "SystemLanguage" stored, every text reloaded

    // ---- ad breaks ----
    // Asks the break pacing for a break with reason `e`, when EnableShowInter allows it.
    void ShowADInter(const std::string& e);
    // The game's gate: the panel in front, the tutorial stage and the first walk-through.
    bool EnableShowInter() const;
    void SetEnableInter() {}

    // ---- background rule (registered with the services' pause handler) ----
    // Not in the middle of a game: a result panel is open, or the in-game panel is not.
    bool OnUnplaying() const;
    // A dialog is up: pause or free hints in front, or the in-game panel with the game
    // clock stopped outside the number-tile target view.
    bool PopUpPanel() const;
    void ShowPause();

    // ---- screenshots, rating, leaderboard ----
    void ShotScreen();                          // the board area of the next rendered frame
    void ShotScreen(const eng::Rect& area);     // `area` (layout units) of the next rendered frame
    std::vector<uint8_t> GetImg() const;        // PNG bytes of the last capture; empty without one
    eng::Rect shotArea{-360, -640, 720, 1280};  // layout units; the in-game panel narrows it to its board
    // The diagnostic log button ("logBtn"), shown while the settings are open;
    // the program hands in its overlay's switch (none: nothing to show).
    std::function<void(bool visible)> showLogBtn;
    // Every 20th completed game outside the daily challenge opens the rating prompt, until
    // the player answered it ("Comment" = 1).
    void ShowCommet();
    void SubmitLeaderboard();
    void Debug(const std::string& errMsg);

    // ---- fields ----
    SysLanManager* sysLanMng = nullptr;
    VoiceManager* vcMng = nullptr;
    GameManager* gameMng = nullptr;
    int languageFlag = 0;  // the stored number: 1 Chinese texts, any other value English
    Language language() const { return LanguageFromFlag(languageFlag); }
    bool testModel = false;    // the free-hints panel's test switch
    bool hand = false;         // not used by the game
    int handSize = 256;
    std::string appLink = "https://blockaway.example/store";
    // Per-launch settings the program's loop and input follow.
    int targetFrameRate = 0;
    bool multiTouchEnabled = true;

private:
    std::optional<std::string> Top() const;
    bool Open(const char* type) const;

    PanelStackView* panels_ = nullptr;
    ScreenCapture* capture_ = nullptr;
    eng::AudioDevice* audio_ = nullptr;
    std::unique_ptr<VoiceManager> ownVoice_;
};
