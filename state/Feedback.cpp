/*
 * Turns each request into one debug line, so nothing sounds or vibrates through this sink.
 */
#include "state/Feedback.h"

#include "engine/base/Log.h"

void LogFeedback::Vibrate(int amplitude) {
    eng::LogDebug("feedback: vibrate " + std::to_string(amplitude));
}

void LogFeedback::PlaySound(const std::string& soundName, bool force) {
    eng::LogDebug("feedback: sound " + soundName + (force ? " (forced)" : ""));
}
