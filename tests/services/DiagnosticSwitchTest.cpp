// The services' diagnostic switch: their own trace lines are written out while
// it is on and stay at the debug level while it is off.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "services/Common.h"

namespace {

bool WrittenOut(const std::string& line) {
    const auto recent = eng::RecentLines();
    return std::find(recent.begin(), recent.end(), "[info] " + line) != recent.end();
}

}  // namespace

TEST(DiagnosticSwitch, TurnsTheServicesTraceLinesOnAndOff) {
    ASSERT_FALSE(ResetAD::Diagnostic()) << "off at launch";
    eng::LogCapture log;
    ResetAD::Trace("trace while off");
    EXPECT_TRUE(log.Contains("trace while off")) << "still kept for captures at the debug level";
    EXPECT_FALSE(WrittenOut("trace while off"));

    ResetAD::AdLogSwitch();
    ResetAD::Trace("trace while on");
    EXPECT_TRUE(WrittenOut("trace while on"));

    ResetAD::AdLogSwitch();
    EXPECT_FALSE(ResetAD::Diagnostic());
    ResetAD::Trace("trace off again");
    EXPECT_FALSE(WrittenOut("trace off again"));
}
