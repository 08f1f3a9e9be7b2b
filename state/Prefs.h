#pragma once
// The one preferences store of the process. Everything that keeps progress
// (PlayerPre, GameManager, the panels) reaches it through Store(). Until the
// app installs the store on disk, a store in memory stands in, so tests and
// tools run without a data folder.

#include <memory>

#include "engine/base/Preferences.h"

namespace Prefs {

eng::Preferences& Store();

// Installs `store` (nullptr: a fresh store in memory) and hands back the one it
// replaces, so a test can put the previous store back.
std::unique_ptr<eng::Preferences> SetStore(std::unique_ptr<eng::Preferences> store);

}  // namespace Prefs
