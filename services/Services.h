#pragma once
// The services layer as a whole: what it is given at start-up and the switch that starts
// it. The facades (InterTiming, VideoAD, AdBridge, TrackEvent, ...) reach the platform,
// the advertising network and the store through it.
//
// Before Start (and after Stop) the facades still answer: the break counter does not run,
// nothing is ready, events are only logged.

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

// Starts the library (once per launch): fresh facades, the break counter at 0 and running
// from the next frame. Starting again replaces everything, including registered handlers.
void Start(ServicesConfig config);
// Stops the counter and drops the facades' state; pending delayed calls do nothing.
void Stop();
bool Started();

// The platform's report that the app went to the background (true) or came back (false).
void OnApplicationPause(bool paused);

const ServicesConfig& Config();
Platform& GetPlatform();
AdNetwork& Network();
eng::Preferences& Store();
ServiceUi* Ui();  // null when there is none

// Runs `fn` after `seconds` of real time (the services' delays run on while the game's
// time is stopped), unless the services were stopped or restarted in between.
void AfterReal(float seconds, std::function<void()> fn);

}  // namespace Services
