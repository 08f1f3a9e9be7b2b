/*
 * Builds the share text and passes link, share and store requests to the platform or AdBridge.
 * Nothing is kept between calls: language, channel and links are read afresh each time. Share
 * tries the sheet, then the clipboard, and ends in a warning when both refuse.
 */
#include "services/StoreLinks.h"

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/Common.h"
#include "services/ServicesConfig.h"

void Rate::RateStar() {
    AdBridge::OpenLink("the store page", Services::Config().links.store);
}

std::string SocialShare::ShareText(bool chinese) {
    const std::string text = chinese ? "《Blockaway》—安装《Blockaway》来挑战我吧！"
                                     : "Blockaway”——Download “Blockaway” and challenge me!";
    return text + Services::Config().links.store;
}

void SocialShare::Share() {
    // Read once, so that the shared text and the toast use the same language.
    const bool chinese = Common::ChineseTexts();
    const std::string text = ShareText(chinese);
    Platform& platform = Services::GetPlatform();
    if (platform.ShowShareSheet("My Share", text)) {
        eng::LogInfo("asked the system to share: " + text);
        return;
    }
    if (platform.SetClipboard(text)) {
        eng::LogInfo("no share sheet; copied the share text to the clipboard");
        Toast::PopTip(chinese ? "分享内容已复制到剪贴板" : "Share text copied to the clipboard");
    } else {
        eng::LogWarning("no share sheet and no clipboard; nothing was shared");
    }
}

void MoreGame::MoreGameLink() {
    Platform& platform = Services::GetPlatform();
    // Compared exactly, case included: "GooglePlay" would take the last branch and open the web
    // site.
    const std::string channel = platform.ChannelName();
    const ServiceLinks& links = Services::Config().links;
    if (channel == "googleplay") {
        AdBridge::OpenLink("the makers' store page", links.developerPage);
    } else if (channel == "oppo") {
        if (platform.OpenOwnAppStore())
            eng::LogInfo("asked the host to open its app store");
        else
            eng::LogWarning("the host has no app store to open");
    } else {
        AdBridge::OpenLink("the makers' web site", links.website);
    }
}
