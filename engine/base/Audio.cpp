/*
 * Keeps time for sounds without playing them, and logs the calls that change its players as text.
 * The device holds plain pointers to players that callers own: CreatePlayer adds one, the player's
 * destructor takes it out through Forget, and Advance moves each listed player's position forward.
 */
#include "engine/base/Audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<AudioPlayer> MemoryAudioDevice::CreatePlayer() {
    auto player = std::make_unique<Player>(*this, nextId_++);
    players_.push_back(player.get());
    return player;
}

void MemoryAudioDevice::Advance(float seconds) {
    if (!(seconds > 0.f)) return;
    for (Player* p : players_) p->Advance(seconds);
}

void MemoryAudioDevice::Record(int id, const std::string& call) {
    calls_.push_back(std::to_string(id) + " " + call);
}

void MemoryAudioDevice::Forget(Player* player) {
    std::erase(players_, player);
}

MemoryAudioDevice::Player::~Player() {
    if (device_) device_->Forget(this);
}

void MemoryAudioDevice::Player::Play(AudioBufferPtr buffer, bool loop) {
    if (!buffer || buffer->samples.empty()) {
        // A null or empty buffer leaves two log entries, Play empty and then Stop, because Stop
        // records itself.
        device_->Record(id_, "Play empty");
        Stop();
        return;
    }
    device_->Record(id_, "Play " + std::to_string(buffer->samples.size()) + (loop ? " loop" : " once"));
    buffer_ = std::move(buffer);
    loop_ = loop;
    paused_ = false;
    position_ = 0;
}

void MemoryAudioDevice::Player::Stop() {
    device_->Record(id_, "Stop");
    buffer_.reset();
    paused_ = false;
    position_ = 0;
}

void MemoryAudioDevice::Player::Pause() {
    device_->Record(id_, "Pause");
    if (buffer_) paused_ = true;
}

void MemoryAudioDevice::Player::Resume() {
    device_->Record(id_, "Resume");
    paused_ = false;
}

void MemoryAudioDevice::Player::SetVolume(float volume) {
    // clamp would let NaN through, so a volume that is not finite, infinity included, becomes
    // silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    device_->Record(id_, "Volume");
}

void MemoryAudioDevice::Player::SetEnabled(bool enabled) {
    device_->Record(id_, enabled ? "Enable" : "Disable");
    enabled_ = enabled;
}

void MemoryAudioDevice::Player::Advance(float seconds) {
    if (!buffer_ || !enabled_ || paused_) return;
    const double length = buffer_->Duration();
    position_ += seconds;
    if (position_ < length) return;
    // The remainder is kept so that loops do not drift: 2.5 s into a 1 s buffer goes on at 0.5 s.
    if (loop_ && length > 0)
        position_ = std::fmod(position_, length);
    else {
        buffer_.reset();
        position_ = 0;
    }
}

}  // namespace eng
