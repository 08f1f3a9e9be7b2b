// Desktop keys on the in-game panel, and the keyboard's own modifier state.

#include "tests/ui/GameFixture.h"

using namespace gamefixture;
using GameKeysTest = GameTest;

// Both Ctrl keys are held together and only the left is let go, so a single flag cleared by either
// release would lose the modifier before the second Z. The list gets an entry for a Down of an
// ordinary key and none for a release or for Ctrl itself.
TEST(Keyboard, CtrlIsHeldBetweenItsDownAndUpAndKeysRaiseOnlyOnDown) {
    eng::Keyboard k;
    std::vector<std::string> seen;
    k.pressed.Subscribe([&](const eng::KeyPress& p) { seen.push_back((p.ctrl ? "ctrl+" : "") + p.key); });
    k.Feed("Z", true);
    k.Feed("Z", false);
    k.Feed("Right Ctrl", true);
    k.Feed("Left Ctrl", true);
    k.Feed("Left Ctrl", false);
    k.Feed("Z", true);  // the right one is still held
    k.Feed("Right Ctrl", false);
    k.Feed("H", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Z", "ctrl+Z", "H"}));
    // The lower-case name still matches, so the comparison ignores case.
    EXPECT_TRUE(eng::Keyboard::Is({"escape"}, "Escape"));
}

TEST_F(GameKeysTest, KeysDriveTheSameCommandsAsTheButtons) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    const float cell = g.mnPlay->boardGO->gridSize * 100;
    const eng::Vec2 from = CellCentre(g, {4, 0});
    Drag(from, from + eng::Vec2(1.5f * cell, 0));
    frames::Run(0.5f);
    // The undo checks below need a counted move to take back, hence the assertion before them.
    ASSERT_EQ(g.mnUI->moveText->text, "1");

    Key("Z");
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "1") << "Z alone is no undo";
    Key("Z", true);
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "0");

    Key("Escape");
    EXPECT_TRUE(Shown(g.goBackConfirm));
    Key("H");
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 10) << "no hint while a dialog is up";
    Key("Escape");
    EXPECT_FALSE(Shown(g.goBackConfirm));
    EXPECT_FALSE(g.pause);

    Key("R");
    EXPECT_TRUE(Shown(g.restartConfirm));
    Key("Escape");
    EXPECT_FALSE(Shown(g.restartConfirm));

    Key("H");
    frames::Step();  // paid when the solution has come
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 9);
    // The solving overlay stays for 1 s after the request, so 1.1 s clears it before the pause key
    // is tried.
    frames::Run(1.1f);

    Key("P");
    EXPECT_EQ(Top(), UIPanelType::Pause);
    // Escape is answered by the pause panel here, so the game panel beneath must not open its
    // leave dialog.
    Key("Escape");
    EXPECT_FALSE(Shown(g.goBackConfirm)) << "keys go to the panel in front only";
}

TEST_F(GameKeysTest, ReturnStartsTheNumberTilesFromTheReadyScreen) {
    SelectTiles(1);
    Game& g = Open();
    Key("R");
    EXPECT_FALSE(Shown(g.restartConfirm)) << "nothing to restart on the ready screen";
    Key("Return");
    EXPECT_TRUE(g.m3UI->playUI->activeSelf);
    EXPECT_NE(g.m3play->board, nullptr);
}
