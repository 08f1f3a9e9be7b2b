#pragma once
// The services' platform on the web page: links open in a new tab, the
// clipboard and vibration are the browser's, the locale is the browser's
// language (navigator.language), and the channel is "web".

#include "engine/web/WebPage.h"
#include "services/Platform.h"

class WebPlatform : public NullPlatform {
public:
    bool OpenUrl(const std::string& url) override { return eng::web::OpenInNewTab(url); }
    bool SetClipboard(const std::string& text) override { return eng::web::CopyToClipboard(text); }
    bool Vibrate(const std::vector<int>& patternMs, int repeat) override { return eng::web::Vibrate(patternMs); }
    std::string ChannelName() override { return "web"; }
    std::string DeviceLocale() override { return eng::web::BrowserLanguage(); }
};
