#pragma once
// Where the play context sends its feedback requests: a short vibration and a
// sound effect. The application root implements it over the sound player and
// the device; until one is installed the requests are only logged.

#include <string>

class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void Vibrate(int amplitude) = 0;  // 1 a block lands, 2 a finished game
    virtual void PlaySound(const std::string& soundName, bool force) = 0;
};

// The stand-in sink: one debug line per request.
class LogFeedback : public Feedback {
public:
    void Vibrate(int amplitude) override;
    void PlaySound(const std::string& soundName, bool force) override;
};
