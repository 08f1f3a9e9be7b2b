#pragma once
// The overlays the services draw over every panel: the advertising-break
// notice "AdBreak" (with its "AdBreakText"), the loading veil "Loading" of a
// rewarded video, and the toast "Toast" (a pill near the bottom that fades
// out after `toastSeconds` of real time; a new tip restarts it).
//
// The program makes one under the scene's top layer and hands it to the
// services (ServicesConfig::ui).

#include <string>

#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Tween.h"
#include "services/Services.h"

class ServiceOverlay : public ServiceUi {
public:
    // Builds the three overlays, hidden, under `parent` (not owned; it must
    // outlive the overlay's use).
    explicit ServiceOverlay(eng::Node& parent);

    void SetAdBreakVisible(bool visible) override;
    void SetLoadingVisible(bool visible) override;
    void PopTip(const std::string& tip) override;

    float toastSeconds = 2.f;

    eng::FadeGroup* adBreak = nullptr;
    eng::FadeGroup* loading = nullptr;
    eng::FadeGroup* toast = nullptr;
    eng::Label* toastText = nullptr;

private:
    eng::TweenPtr toastFade_;
};
