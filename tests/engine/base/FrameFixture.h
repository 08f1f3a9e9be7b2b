#pragma once
// Every test that steps frames starts and ends with an empty frame: no
// pending calls, routines or tweens, and a zeroed clock.

#include <gtest/gtest.h>

#include "engine/base/Frame.h"

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override { eng::Frame::Reset(); }

    static constexpr float kFrame = 1.f / 60;
    // Shadow testing::Test::Run so the tests read as frames.
    static void Run(float seconds) { eng::Frame::Run(seconds, kFrame); }
    static void Step(float seconds) { eng::Frame::Step(seconds); }
};
