#include "ui/SelectPanels.h"

#include <memory>

#include "ui/Levels.h"
#include "ui/ModeMathSelect.h"
#include "ui/ModeNorSelect.h"
#include "ui/PanelRegistry.h"
#include "ui/SelectSprites.h"
#include "ui/Unlock.h"

namespace SelectPanels {

void Register() {
    SelectSprites::Register();
    PanelRegistry::Register("UIPanel/ModeNorSelect", [] { return std::make_unique<ModeNorSelect>(); });
    PanelRegistry::Register("UIPanel/Levels", [] { return std::make_unique<Levels>(); });
    PanelRegistry::Register("UIPanel/ModeMathSelect", [] { return std::make_unique<ModeMathSelect>(); });
    PanelRegistry::Register("UIPanel/Unlock", [] { return std::make_unique<Unlock>(); });
}

}  // namespace SelectPanels
