#pragma once
// RIFF/WAVE encoding of a mono 16-bit buffer, so synthesised sounds can be listened to
// and inspected outside the game.

#include <filesystem>
#include <string>

#include "engine/base/Audio.h"

namespace eng {

// The complete file image: the 44-byte header followed by little-endian samples.
std::string EncodeWav(const AudioBuffer& buffer);

// Writes the file; false (and a log line) when it cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioBuffer& buffer);

}  // namespace eng
