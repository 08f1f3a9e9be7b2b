#pragma once
// Where the time of a start goes: the program marks the end of each phase of
// its start (SDL, window, renderer, fonts, store, first-launch set-up, sounds,
// panels, first frame) and logs one debug line once the first frame is shown,
//   "start-up: sdl init 12 ms, window 30 ms (+18), ..."
// each mark with its time since the process started and, in brackets, since
// the mark before. Main thread only; marks after the report are ignored, so a
// phase that runs again later (a second font size) costs nothing.

#include <string>
#include <string_view>

namespace eng::StartupTimeline {

// Milliseconds since the process started (the same origin the first-frame
// report uses).
double SinceStart();
void Mark(std::string_view phase);
// The line described above; empty when nothing was marked.
std::string Summary();
// Logs Summary() as a debug line and stops taking marks.
void Report();

}  // namespace eng::StartupTimeline
