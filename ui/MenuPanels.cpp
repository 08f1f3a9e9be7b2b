/*
 * Registers the menu art first, then one factory per menu panel under its path, so that a panel
 * object is built only when the registry calls its factory.
 */
#include "ui/MenuPanels.h"

#include <memory>

#include "ui/Comment.h"
#include "ui/GameStart.h"
#include "ui/MenuSprites.h"
#include "ui/PanelRegistry.h"
#include "ui/Pause.h"
#include "ui/Setting.h"

namespace MenuPanels {

void Register() {
    MenuSprites::Register();
    PanelRegistry::Register("UIPanel/GameStart", [] { return std::make_unique<GameStart>(); });
    PanelRegistry::Register("UIPanel/Setting", [] { return std::make_unique<Setting>(); });
    PanelRegistry::Register("UIPanel/Pause", [] { return std::make_unique<Pause>(); });
    PanelRegistry::Register("UIPanel/Comment", [] { return std::make_unique<Comment>(); });
}

}  // namespace MenuPanels
