#pragma once
// What the application root needs to know about the open panels, and the one
// thing it does to them, by panel type name ("GameStart", "Pause", ...). The
// panel framework lives above state/, so ui/ implements this over UIManager and
// the program installs it on the root.

#include <optional>
#include <string>
#include <string_view>

class PanelStackView {
public:
    virtual ~PanelStackView() = default;
    // The type name of the panel in front; nullopt when no panel is open.
    virtual std::optional<std::string> TopPanel() const = 0;
    // Whether a panel of that type is open anywhere on the stack.
    virtual bool OnStack(std::string_view panelType) const = 0;
    // Opens the panel of that type on top (a type that cannot open is logged by the framework).
    virtual void PushPanel(std::string_view panelType) = 0;
};
