#pragma once
// Where the number-tile board keeps the daily challenge's layout: the stored
// string key "EDLevel" + mode ("EDLevel3"), the tile numbers row by row joined
// by "-", "" when today's layout is not drawn yet. The board reads and writes
// only this key, so it needs no more of the stored progress than this.

#include <string>

#include "engine/base/Preferences.h"

class DailyLayoutStore {
public:
    virtual ~DailyLayoutStore() = default;
    virtual std::string GetDailyLayout(int model) const = 0;
    virtual void SetDailyLayout(int model, const std::string& text) = 0;
};

// The key in a preferences store.
class PreferencesDailyLayoutStore : public DailyLayoutStore {
public:
    explicit PreferencesDailyLayoutStore(eng::Preferences& prefs) : prefs_(prefs) {}

    static std::string Key(int model) { return "EDLevel" + std::to_string(model); }

    std::string GetDailyLayout(int model) const override { return prefs_.GetString(Key(model), ""); }
    void SetDailyLayout(int model, const std::string& text) override { prefs_.SetString(Key(model), text); }

private:
    eng::Preferences& prefs_;
};
