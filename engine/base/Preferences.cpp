/*
 * Values live in three hash maps, one per kind, for as long as the object does. Each setter calls
 * Erase before storing, so a key sits in at most one map, and each getter searches only its own
 * map and returns the default on a miss.
 */
#include "engine/base/Preferences.h"

namespace eng {

// A key holds one kind at a time: a write of another kind replaces it.
void MemoryPreferences::Erase(const std::string& key) {
    // The set holds keys, not writes: a key stored five times still counts once in UnsavedWrites.
    // Without a problem nothing is recorded.
    if (problem_ != SaveProblem::None) written_.insert(key);
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
}

void MemoryPreferences::SetInt(const std::string& key, int value) { Erase(key); ints_[key] = value; }
void MemoryPreferences::SetFloat(const std::string& key, float value) { Erase(key); floats_[key] = value; }
void MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    Erase(key);
    strings_[key] = value;
}

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}
float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}
std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}
bool MemoryPreferences::HasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

}  // namespace eng
