/*
 * Follows the app as it leaves the foreground and comes back, by calling
 * Services::OnApplicationPause with true and then false. The departure asks the registered
 * callbacks what holds the game and keeps the answers as state bits; the return uses that state to
 * decide on the pause dialog. Music callbacks run on both sides of the trip.
 */
#include "services/Background.h"

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "tests/services/ServicesFixture.h"

using BackgroundTest = ServicesTest;

TEST_F(BackgroundTest, PauseDialogOnlyWhenReturningToARunningGame) {
    struct Row {
        const char* label;
        bool unplaying, popup, ading;
        bool pauses;
        int state;
    };
    const Row rows[] = {
        {"during play, no dialog", false, false, false, true, 0},
        {"result panel or start menu", true, false, false, false, UNPLAYING},
        {"pause dialog already up", false, true, false, false, POPUPPANEL},
        {"advert showing", false, false, true, false, ADING},
        {"everything at once", true, true, true, false, UNPLAYING | POPUPPANEL | ADING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        StartServices();
        int pauses = 0;
        AppPauseHandler& handler = AppPauseHandler::Instance();
        handler.SetOnUnPlaying([&] { return row.unplaying; });
        handler.SetOnPopUpPanel([&] { return row.popup; });
        handler.SetShowPause([&] { ++pauses; });
        // Must be set before the departure, since that is when the state is taken.
        AdBridge::SetAding(row.ading);
        Services::OnApplicationPause(true);
        AdBridge::SetAding(false);  // what changes while away does not count
        // Capturing starts after the departure, so the state line has to come from the return.
        eng::LogCapture log;
        Services::OnApplicationPause(false);
        EXPECT_EQ(pauses, row.pauses ? 1 : 0);
        EXPECT_EQ(handler.State(), row.state);
        EXPECT_TRUE(log.Contains("BGSceneState " + std::to_string(row.state)));
    }
}

TEST_F(BackgroundTest, ReturnWithoutADepartureOrWithoutAnswersDoesNothingOdd) {
    StartServices();
    int pauses = 0;
    AppPauseHandler::Instance().SetShowPause([&] { ++pauses; });
    // A return with no departure before it shows nothing.
    Services::OnApplicationPause(false);
    EXPECT_EQ(pauses, 0);
    // No answers registered: nothing is known to hold the game, so it comes back paused.
    Services::OnApplicationPause(true);
    Services::OnApplicationPause(false);
    // The first return uses up the departure, so this second one must not raise the dialog again;
    // the count stays at 1.
    Services::OnApplicationPause(false);
    EXPECT_EQ(pauses, 1);
}

TEST_F(BackgroundTest, MusicPausesOnDepartureAndStartsOnReturnAfterThePauseDialog) {
    StartServices();
    std::vector<std::string> calls;
    AppPauseHandler::Instance().SetOnUnPlaying([&] {
        calls.push_back("asked");
        return false;
    });
    AppPauseHandler::Instance().SetShowPause([&] { calls.push_back("pause dialog"); });
    ApplicationMonitor::Instance().SetBGMPause([&] { calls.push_back("music off"); });
    ApplicationMonitor::Instance().SetBGMStart([&] { calls.push_back("music on"); });
    Services::OnApplicationPause(true);
    Services::OnApplicationPause(false);
    // Comparing the whole list fixes the order and also shows that the question is asked once, on
    // departure, and not again on return.
    EXPECT_EQ(calls, (std::vector<std::string>{"asked", "music off", "pause dialog", "music on"}));
}
