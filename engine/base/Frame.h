#pragma once
// The frame of the main loop. Step advances, in this order: the main clock,
// the delayed calls and routines, then the tweens. Nodes destroyed during a
// Step are detached at once and deleted when the Step ends.
//
// Work created during a Step first advances on the next Step, except tweens
// started by delayed calls or routines, which also wait for the next Step:
// a tween started at time t with duration d completes on the first frame
// whose time is >= t + d.

namespace eng::Frame {

void Step(float realSeconds);

// Steps frames of dt until exactly `seconds` have passed (the last one may be
// shorter). Tests use it to advance time.
void Run(float seconds, float dt = 1.f / 60);

// Drops every pending delayed call, routine and tween (no callbacks run),
// deletes nodes awaiting deletion and zeroes the main clock.
void Reset();

// Whether a Step is running (callbacks are being called from it).
bool InStep();

}  // namespace eng::Frame
