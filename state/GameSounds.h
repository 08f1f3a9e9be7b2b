#pragma once
// The game's seven sounds, synthesised at start-up instead of loaded from files. Each is
// found by its resource path "Sounds/" + name, as the sound player asks for it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Audio.h"

namespace GameSounds {

// The names the sound player loads, in its loading order.
const std::vector<std::string>& Names();

// The sound stored under a resource path such as "Sounds/slide"; null (and a log line)
// for a path that names no sound. The same buffer is returned on every call.
eng::AudioBufferPtr Load(std::string_view resourcePath);

// Builds a sound afresh by its name ("BGM", "button", ...); null for an unknown name.
eng::AudioBufferPtr Synthesize(std::string_view name);

}  // namespace GameSounds
