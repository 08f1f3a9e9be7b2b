#pragma once
// The defaults a fresh install starts from, written once: when the key
// "Launched" is absent. A second launch changes nothing.

// Returns whether the set-up ran. `deviceIsChinese` picks the first language.
bool RunFirstLaunchSetUp(bool deviceIsChinese);
