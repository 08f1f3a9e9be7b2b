/*
 * Owns the facades as one Context and swaps it whole on Start and Stop. The Instance() functions
 * look up the current Context on each call, so a reference to a facade must not be kept across a
 * restart. The Context is also the network's listener and turns its reports into calls on
 * AdBridge, AdsManager and VideoAD. A frame routine drives the break counter while its run number
 * is current.
 */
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

Context& Ctx() {
    return *Current();
}

eng::Routine CountFrames(int run) {
    while (true) {
        co_await eng::NextFrame();
        // Checked after the wait, because a restart may have happened meanwhile; a routine of an
        // earlier run must not tick the new counter.
        if (run != Services::detail::Run()) co_return;
        Ctx().inter.Tick();
    }
}

// Must run before the configuration and the Context are replaced: the network holds a plain
// pointer to the Context. Raw() is used because Network() would first create a default network
// where none is set.
void Retire() {
    Ctx().ticker.Cancel();
    if (const auto& network = Services::detail::Raw().adNetwork) network->SetListener(nullptr);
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
    detail::Install(std::move(config));
    auto next = std::make_unique<Context>();
    Network().SetListener(next.get());
    next->started = true;
    // Moving the pointer keeps the Context's address, so the listener set above stays valid.
    Current() = std::move(next);
    AdBridge::SetAding(false);
    // Needs the new configuration and Context in place, since it reads the remote period and the
    // store.
    Ctx().inter.Begin();
    Ctx().ticker = eng::StartRoutine(CountFrames(detail::Run()));
    eng::LogInfo("services started");
}

void Stop() {
    Retire();
    detail::Clear();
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

}  // namespace Services
