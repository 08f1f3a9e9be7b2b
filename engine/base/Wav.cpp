/*
 * Lays out a complete WAV file in memory and then writes it to disk in one call.
 */
#include "engine/base/Wav.h"

#include <cstdint>
#include <fstream>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Appends the lowest byte first whatever the host's byte order: 44100 in 4 bytes becomes 44 AC 00
// 00 in hex.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const AudioBuffer& buffer) {
    const uint32_t dataBytes = uint32_t(buffer.samples.size() * 2);
    const uint32_t rate = uint32_t(buffer.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own field and the tag before it, so 100 samples give 36 + 200 =
    // 236.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);        // format chunk size
    Put(out, 1, 2);         // PCM
    Put(out, 1, 2);         // mono
    Put(out, rate, 4);      // samples per second
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per frame
    Put(out, 16, 2);        // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (int16_t s : buffer.samples) Put(out, uint16_t(s), 2);
    return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioBuffer& buffer) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeWav(buffer);
    if (file) file.write(bytes.data(), std::streamsize(bytes.size()));
    // Covers a file that did not open, where the write was skipped, as well as a write the stream
    // reports as failed.
    if (!file) {
        LogError("cannot write the sound file " + path.string());
        return false;
    }
    return true;
}

}  // namespace eng
