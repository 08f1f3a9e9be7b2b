#include "services/ServicesConfig.h"

#include "engine/base/Scheduler.h"

namespace {

// What one run of the services was given. Every Install and Clear builds a new
// one, so the store of the services' own keys does not outlive the run.
struct Env {
    ServicesConfig config;
    eng::MemoryPreferences ownStore;
};

std::unique_ptr<Env>& Current() {
    static std::unique_ptr<Env> env = std::make_unique<Env>();
    return env;
}

// Bumped at every Install and Clear; delayed calls of an earlier run see a
// different value and do nothing.
int run = 0;

void Fill(ServicesConfig& c) {
    if (!c.platform) c.platform = std::make_shared<NullPlatform>();
    if (!c.adNetwork) c.adNetwork = std::make_shared<NoAdNetwork>();
}

}  // namespace

namespace Services {

namespace detail {

void Install(ServicesConfig config) {
    ++run;
    auto next = std::make_unique<Env>();
    Fill(config);
    next->config = std::move(config);
    Current() = std::move(next);
}

void Clear() {
    ++run;
    Current() = std::make_unique<Env>();
}

ServicesConfig& Raw() {
    return Current()->config;
}

int Run() {
    return run;
}

}  // namespace detail

const ServicesConfig& Config() {
    Fill(Current()->config);
    return Current()->config;
}

Platform& GetPlatform() {
    return *Config().platform;
}
AdNetwork& Network() {
    return *Config().adNetwork;
}

eng::Preferences& Store() {
    Env& e = *Current();
    return e.config.store ? e.config.store() : e.ownStore;
}

ServiceUi* Ui() {
    return Current()->config.ui.get();
}

void AfterReal(float seconds, std::function<void()> fn) {
    const int at = run;
    eng::After(
        seconds,
        [at, fn = std::move(fn)] {
            if (at == run) fn();
        },
        eng::TimeKind::Real);
}

}  // namespace Services
