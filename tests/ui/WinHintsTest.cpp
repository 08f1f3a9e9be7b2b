// Hints without the video offer: every fifth first win gives one, only where
// no advertising network can ever pay out, and a broken stored count starts again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Preferences.h"
#include "services/AdNetwork.h"
#include "services/Services.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/WinHints.h"

namespace {

class WinHintsTest : public ::testing::Test {
protected:
    // Swaps in an empty memory store and keeps the old one for TearDown, so tests neither read nor
    // change stored progress. Each test starts the services itself, with the network it needs.
    void SetUp() override {
        previous_ = Prefs::SetStore(std::make_unique<eng::MemoryPreferences>());
        Prefs::Store().SetInt(PlayerPre::tipCount, 0);
    }
    void TearDown() override {
        // Services stop while the memory store is still in place, before the previous one returns.
        Services::Stop();
        Prefs::SetStore(std::move(previous_));
    }
    static void StartWith(std::shared_ptr<AdNetwork> network) {
        ServicesConfig config;
        config.adNetwork = std::move(network);
        Services::Start(std::move(config));
    }
    static int Hints() { return GameManager::Instance().tipCount(); }
    std::unique_ptr<eng::Preferences> previous_;
};

}  // namespace

TEST_F(WinHintsTest, EveryFifthFirstWinGivesAHintWhereNoVideoCanPay) {
    StartWith(std::make_shared<NoAdNetwork>());
    EXPECT_FALSE(WinHints::VideoOfferPossible());
    int given = 0;
    for (int win = 1; win <= 12; ++win) {
        const bool gave = WinHints::CountFirstWin();
        EXPECT_EQ(gave, win % WinHints::kStagesPerHint == 0) << "win " << win;
        given += gave;
    }
    EXPECT_EQ(given, 2);
    EXPECT_EQ(Hints(), 2);
    // Twelve wins are two full rounds of five, with hints at wins 5 and 10, and two wins carried
    // over. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::winsForHint, -1), 2);
}

TEST_F(WinHintsTest, WithAVideoOfferWinsGiveNothingAndCountNothing) {
    StartWith(std::make_shared<ScriptedAdNetwork>());
    EXPECT_TRUE(WinHints::VideoOfferPossible());
    for (int win = 1; win <= 5; ++win) EXPECT_FALSE(WinHints::CountFirstWin());
    EXPECT_EQ(Hints(), 0);
    // The key is not even written as 0, so no progress builds up unseen while videos are on offer.
    EXPECT_FALSE(Prefs::Store().HasKey(PlayerPre::winsForHint));
}

TEST_F(WinHintsTest, AStoredCountOutOfRangeStartsAgain) {
    StartWith(std::make_shared<NoAdNetwork>());
    // Stored counts run from 0 to 4, since the fifth win resets them; 5 is the first value too
    // high. A broken count is taken as 0 and this win makes it 1.
    for (int broken : {-3, 5, 99}) {
        Prefs::Store().SetInt(PlayerPre::winsForHint, broken);
        EXPECT_FALSE(WinHints::CountFirstWin()) << broken;
        EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::winsForHint, -1), 1) << broken;
    }
}
