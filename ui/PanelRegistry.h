#pragma once
// Layout resource path -> the code that makes that panel. The panel table
// names a layout per panel type; each panel class registers the layout it
// builds, so adding a panel is one class, one registration and one table row.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/BasePanel.h"

namespace PanelRegistry {

using Factory = std::function<std::unique_ptr<BasePanel>()>;

void Register(std::string layoutPath, Factory factory);
// nullptr when no panel builds that layout.
std::unique_ptr<BasePanel> Create(std::string_view layoutPath);
void ClearForTests();

}  // namespace PanelRegistry
