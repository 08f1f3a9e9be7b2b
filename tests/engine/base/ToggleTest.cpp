/*
 * Taps and clicks two toggles that start in one group, and records each value change as an index
 * and a state. It checks that turning one on turns the other off, that a lone toggle simply flips,
 * and that the group drops a toggle that leaves or is destroyed.
 */
#include "engine/base/Toggle.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace eng;

namespace {
class Toggles : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            Toggle& t = root.Add<Toggle>(i == 0 ? "English" : "Chinese");
            t.size = {200, 80};
            t.localPosition = {i == 0 ? -200.f : 200.f, 0, 0};
            t.graphic = &t.Add<Node>("Checkmark");
            t.SetGroup(&group);
            t.onValueChanged.Subscribe([this, i](bool on) { changes.push_back({i, on}); });
            toggles[i] = &t;
        }
        // Set after subscribing, so an empty changes list shows that false as the second argument
        // suppresses the callback.
        toggles[0]->SetIsOn(true, false);
    }
    // The toggles span -300 to -100 and 100 to 300 across, so a tap at the centre of one cannot
    // hit the other.
    void Tap(int i) {
        Vec2 p = toggles[i]->position().xy();
        Down(p);
        Up(p);
    }
    ToggleGroup& group = root.Add<ToggleGroup>("toggleGroup");
    Toggle* toggles[2] = {};
    std::vector<std::pair<int, bool>> changes;
};
}  // namespace

TEST_F(Toggles, AGroupKeepsExactlyOneOn) {
    EXPECT_EQ(group.ActiveToggle(), toggles[0]);
    EXPECT_TRUE(changes.empty()) << "a silent set notifies nobody";
    Tap(1);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->graphic->activeSelf);
    EXPECT_TRUE(toggles[1]->graphic->activeSelf);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}))
        << "the old one goes off first";
    changes.clear();
    Tap(1);  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());
    group.allowSwitchOff = true;
    Tap(1);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Toggles, ALoneToggleFlipsAndLeavingTheGroupIsSafe) {
    toggles[1]->SetGroup(nullptr);
    // Off to on and back makes two changes; toggles[0] adds none because the two no longer share a
    // group.
    Tap(1);
    Tap(1);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(changes.size(), 2u);

    toggles[1]->Click();  // scripts click a toggle the way a tap does
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[1]->interactable = false;
    toggles[1]->Click();
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[0]->Destroy();
    // toggles[1] left earlier, so the destroyed one was the last member.
    EXPECT_TRUE(group.toggles().empty());
}
