#include "state/FirstLaunch.h"

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

bool RunFirstLaunchSetUp(bool deviceIsChinese) {
    eng::Preferences& store = Prefs::Store();
    if (store.HasKey(PlayerPre::Launched)) return false;
    // One batch: the defaults reach the disk together, with one sync instead
    // of one per key, and a set-up cut short leaves none of them.
    eng::Preferences::Batch batch(store);

    PlayerPre::SetLvKey(1, 1, 1, 0);  // stage 1 of tier 1 open in both sliding modes
    PlayerPre::SetLvKey(2, 1, 1, 0);
    store.SetInt(PlayerPre::voiceState, 1);
    store.SetInt(PlayerPre::tipCount, 10);
    store.SetInt(PlayerPre::comment, 0);
    store.SetInt(PlayerPre::Vibrate, 1);
    for (const ModeInfo& mode : kModes) store.SetInt(PlayerPre::GuideKey(Number(mode.mode)), 0);
    store.SetInt(PlayerPre::sysLan, deviceIsChinese ? 1 : 0);
    eng::LogInfo(deviceIsChinese ? "初始化为1" : "初始化为0");
    // Reference times of the number-tile daily challenge per level.
    PlayerPre::SetEDBestTime(2, 120);
    PlayerPre::SetEDBestTime(3, 240);
    PlayerPre::SetEDBestTime(4, 400);
    PlayerPre::SetEDBestTime(5, 600);
    // The marker goes last: a set-up cut short (the app killed half way) runs
    // again on the next start instead of leaving the first stage locked.
    store.SetInt(PlayerPre::Launched, 1);
    return true;
}
