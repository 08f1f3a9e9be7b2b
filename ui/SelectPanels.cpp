/*
 * Fills the panel registry with paths and factories for the selection and result panels, after
 * registering the pictures they draw with. No panel is constructed here: a factory makes a new one
 * when it is called and hands its ownership to the caller.
 */
#include "ui/SelectPanels.h"

#include <memory>

#include "ui/EveryDayOver.h"
#include "ui/GameOver.h"
#include "ui/Levels.h"
#include "ui/Mode3Over.h"
#include "ui/ModeMathSelect.h"
#include "ui/ModeNorSelect.h"
#include "ui/MovieFree.h"
#include "ui/PanelRegistry.h"
#include "ui/SelectSprites.h"
#include "ui/Unlock.h"

namespace SelectPanels {

void Register() {
    SelectSprites::Register();
    // The path is the lookup key, so it must match the one used to ask for the panel.
    PanelRegistry::Register("UIPanel/ModeNorSelect", [] { return std::make_unique<ModeNorSelect>(); });
    PanelRegistry::Register("UIPanel/Levels", [] { return std::make_unique<Levels>(); });
    PanelRegistry::Register("UIPanel/ModeMathSelect", [] { return std::make_unique<ModeMathSelect>(); });
    PanelRegistry::Register("UIPanel/Unlock", [] { return std::make_unique<Unlock>(); });
    PanelRegistry::Register("UIPanel/GameOver", [] { return std::make_unique<GameOver>(); });
    PanelRegistry::Register("UIPanel/Mode3Over", [] { return std::make_unique<Mode3Over>(); });
    PanelRegistry::Register("UIPanel/EveryDayOver", [] { return std::make_unique<EveryDayOver>(); });
    PanelRegistry::Register("UIPanel/MovieFree", [] { return std::make_unique<MovieFree>(); });
}

}  // namespace SelectPanels
