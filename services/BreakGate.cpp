/*
 * Decides from the top panel's name, the tutorial flag and three guide values whether a break may
 * be shown.
 */
#include "services/BreakGate.h"

#include <algorithm>

#include "engine/base/Log.h"

bool EnableShowInter(const BreakGateInput& in) {
    if (!in.topPanel) {
        eng::LogInfo("TopPanel is Null");
        return false;
    }
    const std::string& type = *in.topPanel;
    eng::LogInfo("toppanel uiType " + type);
    if (type == "Setting" || type == "Pause" || type == "MovieFree") return false;
    if (type == "Game" && in.tutorialStage) {
        eng::LogInfo("不显示插屏，教程关卡 " + type);
        return false;
    }
    // One entry equal to 1 is enough: {0, 1, 0} passes, {0, 0, 0} does not.
    if (std::ranges::find(in.guide, 1) != in.guide.end()) return true;
    eng::LogInfo("不显示插屏，第一关未通过 " + type);
    return false;
}
