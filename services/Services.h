#pragma once
// The services layer as a whole: the switch that starts it with what it is given
// (ServicesConfig) and the facades it owns while it runs.
//
// Before Start (and after Stop) the facades still answer: the break counter does not run,
// nothing is ready, events are only logged.

#include "services/ServicesConfig.h"

namespace Services {

// Starts the library (once per launch): fresh facades, the break counter at 0 and running
// from the next frame. Starting again replaces everything, including registered handlers.
void Start(ServicesConfig config);
// Stops the counter and drops the facades' state; pending delayed calls do nothing.
void Stop();
bool Started();

// The platform's report that the app went to the background (true) or came back (false).
void OnApplicationPause(bool paused);

}  // namespace Services
