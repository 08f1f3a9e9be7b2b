/*
 * Translates panel type names to UIPanelType and back, passing requests on to UIManager and
 * keeping no state.
 */
#include "ui/PanelStack.h"

#include "engine/base/Log.h"
#include "ui/UIManager.h"

std::optional<std::string> PanelStack::TopPanel() const {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    if (top == nullptr) return std::nullopt;
    return std::string(UIPanelTypeName(top->GetUIPanelType()));
}

bool PanelStack::OnStack(std::string_view panelType) const {
    auto type = ParseUIPanelType(panelType);
    // An unknown name counts as not on the stack.
    return type && UIManager::Instance().ExistPanel(*type);
}

void PanelStack::PushPanel(std::string_view panelType) {
    auto type = ParseUIPanelType(panelType);
    // The None type is refused like an unknown name.
    if (!type || *type == UIPanelType::None) {
        eng::LogWarning("no panel type named " + std::string(panelType));
        return;
    }
    UIManager::Instance().PushPanel(*type);
}
