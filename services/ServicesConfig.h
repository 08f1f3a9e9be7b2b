#pragma once
// What the services run with: the configuration they were started with, the
// platform, the advertising network, the store of their own keys, the overlays
// and a clock that runs while the game's time is stopped. The facades
// (InterTiming, VideoAD, AdBridge, TrackEvent, ...) reach all of it through
// here; Services (Start, Stop) installs it and owns the facades.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Preferences.h"
#include "services/AdNetwork.h"
#include "services/Platform.h"

// The links that rating, more games and the legal documents open. Configuration of the
// installation: the defaults are the game's own placeholder site.
struct ServiceLinks {
    std::string leaderboard;  // the leaderboard's page; none on the desktop
    std::string store = "https://blockaway.example/store";                // the game's store page
    std::string developerPage = "https://blockaway.example/store/maker";  // the makers' page in the store
    std::string website = "https://blockaway.example/";                   // the makers' web site
    std::string userAgreement = "https://blockaway.example/terms";
    std::string privacyPolicy = "https://blockaway.example/privacy";
    std::string feedback = "https://blockaway.example/feedback";
};

// Where the services draw their overlays; the UI layer provides it. Without one the
// break overlay does not exist (breaks show the interstitial at once) and the loading
// overlay and the toast are only logged.
class ServiceUi {
public:
    virtual ~ServiceUi() = default;
    virtual void SetAdBreakVisible(bool visible) = 0;  // "AdBreak" with its "AdBreakText"
    virtual void SetLoadingVisible(bool visible) = 0;
    virtual void PopTip(const std::string& tip) = 0;  // restarts the toast when it is up
};

struct ServicesConfig {
    std::filesystem::path dataDir;         // analytics events are appended here; empty: only logged
    std::shared_ptr<Platform> platform;    // null: NullPlatform
    std::shared_ptr<AdNetwork> adNetwork;  // null: NoAdNetwork
    std::shared_ptr<ServiceUi> ui;         // null: no overlays
    // The store that keeps the services' own keys ("countTime"); null: a private memory store.
    std::function<eng::Preferences&()> store;
    // Remote configuration. Only "InterPeriod" (seconds between breaks) is read.
    std::map<std::string, std::string> remoteConfig;
    // Whether the services' own texts (share text, toasts) are Chinese; null: the device's
    // language decides (Common::DeviceIsChinese).
    std::function<bool()> chineseTexts;
    int targetFrameRate = 60;  // the break counter advances 1 / this per frame
    std::string appVersion = "0.1";
    ServiceLinks links;
};

namespace Services {

const ServicesConfig& Config();
Platform& GetPlatform();
AdNetwork& Network();
eng::Preferences& Store();
ServiceUi* Ui();  // null when there is none

// Runs `fn` after `seconds` of real time (the services' delays run on while the game's
// time is stopped), unless the services were stopped or restarted in between.
void AfterReal(float seconds, std::function<void()> fn);

namespace detail {
// For Services::Start and Stop only. Install puts `config` (its missing platform
// and network filled in) and a fresh store of the services' own keys in place;
// Clear puts an empty configuration back. Either one ends the run: the delayed
// calls of AfterReal made before it do nothing.
void Install(ServicesConfig config);
void Clear();
ServicesConfig& Raw();  // the configuration as installed, nothing filled in
int Run();              // changes at every Install and Clear
}  // namespace detail

}  // namespace Services
