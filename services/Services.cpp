#include "services/Services.h"

#include "engine/base/Log.h"
#include "engine/base/Routine.h"
#include "engine/base/Scheduler.h"
#include "services/AdBridge.h"
#include "services/AdsManager.h"
#include "services/Background.h"
#include "services/InterTiming.h"
#include "services/VideoAD.h"

namespace {

// Everything one start of the library owns. A restart builds a new one, so no handler,
// counter or flag survives it.
struct Context : AdNetworkListener {
    ServicesConfig config;
    eng::MemoryPreferences ownStore;
    InterTiming inter;
    VideoAD video;
    AdsManager ads;
    AppPauseHandler pause;
    ApplicationMonitor monitor;
    eng::Handle ticker;
    bool started = false;

    void OnInterstitialOpened() override {
        AdBridge::SetAding(true);
        ads.AdStarted();
    }
    void OnInterstitialClosed() override {
        ads.AdFinished();
        AdBridge::ClearAdingLater(0.5f);
    }
    void OnVideoOpened() override { video.OnOpened(); }
    void OnVideoRewarded() override { video.OnRewarded(); }
    void OnVideoClosed() override { video.OnClosed(); }
};

std::unique_ptr<Context>& Current() {
    static std::unique_ptr<Context> context = std::make_unique<Context>();
    return context;
}

// Bumped at every start and stop; delayed calls of an earlier run see a different value
// and do nothing.
int generation = 0;

Context& Ctx() {
    return *Current();
}

void Fill(ServicesConfig& c) {
    if (!c.platform) c.platform = std::make_shared<NullPlatform>();
    if (!c.adNetwork) c.adNetwork = std::make_shared<NoAdNetwork>();
}

eng::Routine CountFrames(int run) {
    while (true) {
        co_await eng::NextFrame();
        if (run != generation) co_return;
        Ctx().inter.Tick();
    }
}

void Retire() {
    Context& old = Ctx();
    old.ticker.Cancel();
    if (old.config.adNetwork) old.config.adNetwork->SetListener(nullptr);
    ++generation;
}

}  // namespace

InterTiming& InterTiming::Instance() {
    return Ctx().inter;
}
VideoAD& VideoAD::Instance() {
    return Ctx().video;
}
AdsManager& AdsManager::Instance() {
    return Ctx().ads;
}
AppPauseHandler& AppPauseHandler::Instance() {
    return Ctx().pause;
}
ApplicationMonitor& ApplicationMonitor::Instance() {
    return Ctx().monitor;
}

namespace Services {

void Start(ServicesConfig config) {
    Retire();
    auto next = std::make_unique<Context>();
    Fill(config);
    next->config = std::move(config);
    next->config.adNetwork->SetListener(next.get());
    next->started = true;
    Current() = std::move(next);
    AdBridge::SetAding(false);
    Ctx().inter.Begin();
    Ctx().ticker = eng::StartRoutine(CountFrames(generation));
    eng::LogInfo("services started");
}

void Stop() {
    Retire();
    Current() = std::make_unique<Context>();
    AdBridge::SetAding(false);
}

bool Started() {
    return Ctx().started;
}

void OnApplicationPause(bool paused) {
    // The answers are taken before the music is paused, and the pause dialog is up before
    // the music starts again.
    Ctx().pause.OnApplicationPause(paused);
    Ctx().monitor.OnApplicationPause(paused);
}

const ServicesConfig& Config() {
    Fill(Ctx().config);
    return Ctx().config;
}

Platform& GetPlatform() {
    return *Config().platform;
}
AdNetwork& Network() {
    return *Config().adNetwork;
}

eng::Preferences& Store() {
    Context& c = Ctx();
    return c.config.store ? c.config.store() : c.ownStore;
}

ServiceUi* Ui() {
    return Ctx().config.ui.get();
}

void AfterReal(float seconds, std::function<void()> fn) {
    const int run = generation;
    eng::After(
        seconds,
        [run, fn = std::move(fn)] {
            if (run == generation) fn();
        },
        eng::TimeKind::Real);
}

}  // namespace Services
