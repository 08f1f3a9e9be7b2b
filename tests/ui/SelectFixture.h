#pragma once
// The menu fixture with the selection and result panels registered, the
// stage counts of both sliding modes, and helpers that set up stored
// progress the way play leaves it.

#include <optional>

#include "core/StageValidator.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "tests/ui/MenuFixture.h"
#include "ui/SelectPanels.h"

class SelectTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SelectPanels::Register();
        auto& gm = GameManager::Instance();
        gm.modelStageCount = {200, 50};
        gm.set_level(1);
        gm.set_stage(1);
        gm.set_ed(false);
        gm.set_levelDatas({});
        gm.stagesStarCounts = {};
    }

    // The tutorials of all three modes seen, so the menus no longer pass through.
    static void GuidesSeen() {
        for (int n = 1; n <= 3; ++n) Prefs::Store().SetInt(PlayerPre::GuideKey(n), 1);
    }
    // Stage records of a tier: `count` stages, each with that best solution.
    static StageList Stages(int count, int bestStep = 10) {
        Level level;
        level.bestStep = bestStep;
        return StageList(count, std::optional<Level>(level));
    }
    // Stages 1..won of a tier stored with `stars`, the next one open.
    static void Won(int model, int tier, int won, int stars = 3) {
        for (int s = 1; s <= won; ++s) PlayerPre::SetLvKey(model, tier, s, stars);
        PlayerPre::SetLvKey(model, tier, won + 1, 0);
    }
    // Selects mode, tier and its stages the way the tier list does.
    static void Select(int model, int tier, int stages) {
        auto& gm = GameManager::Instance();
        gm.set_model(model);
        gm.set_level(tier);
        gm.set_levelDatas(Stages(stages));
        gm.SetModelRecord(model);
    }
};
