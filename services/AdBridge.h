#pragma once
// The bridge to the host: the advert-in-progress flag, vibration, the SDK switch and
// the legal documents and feedback form.

#include <string>

class AdBridge {
public:
    // Clears the advert-in-progress flag 0.5 s (real time) later; the game calls it when a
    // stage starts, restarts or is retried.
    static void UnlockAding();
    // One short vibration (host method "StartShock": 1 ms off, 20 ms on, once). The
    // strength is accepted and changes nothing.
    static void ImpactFeedBack(int feedbackStyle);
    // Host method "isSDKEnable"; the start menu shows its cross-promotion button on true.
    static bool IsSDKEnable();
    // Host methods "clickRules", "clickPrivacy", "clickFeedback": the configured links.
    static void ShowUserAgreement();
    // The configured leaderboard page, or a word that there is none here.
    static void ShowLeaderboard();
    static void ShowPrivacyPolicy();
    static void ShowFeedback();

    // Set while an interstitial or a rewarded video is open.
    static bool Ading();
    static void SetAding(bool ading);
    // Clears the flag after `seconds` of real time unless an advert opens in between.
    static void ClearAdingLater(float seconds);

    // Hands the link to the platform's browser and logs what became of the request;
    // `what` names the document in the log.
    static void OpenLink(const char* what, const std::string& url);
};
