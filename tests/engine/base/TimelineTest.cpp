/*
 * Runs timelines whose keys start tweens or call functions at set times, and checks node values
 * and a log as frames pass. Completion is reported once per run, after the last tween has ended,
 * and Stop(true) brings the remaining keys to their end state at once. The builders capture nodes
 * by reference, so the nodes are declared before the timeline and outlive it.
 */
#include "engine/base/Timeline.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Node.h"
#include "engine/base/Tween.h"

using namespace eng;

class TimelineTest : public FrameTest {};

TEST_F(TimelineTest, KeysRunAtTheirTimesAndCompletionComesOnceAtTheEnd) {
    Node box("Box"), lid("Lid");
    std::vector<std::string> log;
    Timeline t;
    // Keys need not be added in time order: the call at 0.1 s comes after the key at 0.2 s.
    t.Tween(0,
            [&] {
                return Tweens::ScaleTo(box, {2, 2, 1}, 0.2f)->SetEase(Ease::Linear);
            })
        .Tween(0.2f, [&] { return Tweens::FadeTo(lid, 0, 0.3f)->SetEase(Ease::Linear); })
        .Call(0.1f, [&] { log.push_back("call"); });
    t.onComplete.Subscribe([&] { log.push_back("done"); });
    t.Play();
    EXPECT_TRUE(t.isPlaying());
    Run(0.1f);
    EXPECT_NEAR(box.localScale.x, 1.5f, 0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
    EXPECT_EQ(lid.alpha, 1) << "the second key has not started";
    Run(0.25f);
    // 0.35 s is halfway through the fade from 0.2 to 0.5 s. One frame changes alpha by about
    // 0.056, so the tolerance allows one frame of difference.
    EXPECT_NEAR(lid.alpha, 0.5f, 0.06f);
    Run(0.3f);
    EXPECT_EQ(lid.alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "done"}));
    EXPECT_FALSE(t.isPlaying());

    // Played again from the start; a complete stop finishes everything at once.
    lid.alpha = 1;
    log.clear();
    t.Play();
    t.Stop(true);
    EXPECT_EQ(lid.alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "done"}));
    Run(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimelineTest, RealTimeRunsWhileThePauseHoldsTheClock) {
    Node n("Dialog");
    Timeline t;
    // The tween inside sets no time kind of its own, yet must finish during the pause, so it has
    // to follow the timeline's.
    t.SetUpdate(TimeKind::Real).Tween(0, [&] { return Tweens::LocalMoveX(n, 100, 0.2f); });
    Clock::Main().timeScale = 0;
    t.Play();
    Run(0.3f);
    Clock::Main().timeScale = 1;
    EXPECT_FLOAT_EQ(n.localPosition.x, 100);
    EXPECT_FALSE(t.isPlaying());
}
