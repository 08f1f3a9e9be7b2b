#pragma once
// The callback types the game registers with the services. Each registration replaces the
// previous one; an empty function unregisters.

#include <functional>

using PikoEvent = std::function<void()>;        // advert started / finished; music pause / start
using VideoCallback = std::function<void()>;    // the reward of a rewarded video
using IsOnBGStat = std::function<bool()>;       // the game's answers when it goes to the background
using ShowBGPause = std::function<void()>;      // the game's action that shows the pause dialog
using AdBreakCallback = std::function<void()>;  // before / after an advertising break
