#include "services/AdBridge.h"

#include "engine/base/Log.h"
#include "services/Common.h"
#include "services/ServicesConfig.h"

namespace {
// The flag and a count of its settings: a delayed clear only applies to the advert it
// was scheduled for, never to one that opened since.
bool ading = false;
int adingSerial = 0;
}  // namespace

bool AdBridge::Ading() {
    return ading;
}

void AdBridge::SetAding(bool value) {
    ading = value;
    ++adingSerial;
}

void AdBridge::ClearAdingLater(float seconds) {
    const int serial = adingSerial;
    Services::AfterReal(seconds, [serial] {
        if (serial == adingSerial) ading = false;
    });
}

void AdBridge::UnlockAding() {
    ClearAdingLater(0.5f);
}

void AdBridge::ImpactFeedBack(int) {
    if (!Services::GetPlatform().Vibrate({1, 20}, -1)) ResetAD::Trace("StartShock: no haptic device");
}

bool AdBridge::IsSDKEnable() {
    return Services::GetPlatform().IsSDKEnable();
}

void AdBridge::OpenLink(const char* what, const std::string& url) {
    // The player always gets a word: a page that opens elsewhere, or why nothing happens.
    const bool chinese = Common::ChineseTexts();
    if (url.empty()) {
        eng::LogWarning(std::string("no link is configured for ") + what);
        Toast::PopTip(chinese ? "此处不可用" : "Not available here");
        return;
    }
    if (Services::GetPlatform().OpenUrl(url)) {
        eng::LogInfo(std::string("asked the browser to open ") + what + ": " + url);
        Toast::PopTip(chinese ? "已在浏览器中打开" : "Opened in your browser");
    } else {
        eng::LogWarning(std::string("no browser to open ") + what + ": " + url);
        Toast::PopTip(chinese ? "没有可用的浏览器" : "No browser to open it in");
    }
}

void AdBridge::ShowLeaderboard() {
    OpenLink("the leaderboard", Services::Config().links.leaderboard);
}

void AdBridge::ShowUserAgreement() {
    OpenLink("the user agreement", Services::Config().links.userAgreement);
}
void AdBridge::ShowPrivacyPolicy() {
    OpenLink("the privacy policy", Services::Config().links.privacyPolicy);
}
void AdBridge::ShowFeedback() {
    OpenLink("the feedback form", Services::Config().links.feedback);
}
