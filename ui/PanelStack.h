#pragma once
// The application root's view of the open panels (state/PanelStackView.h),
// over UIManager: panel types by their names.

#include "state/PanelStackView.h"

class PanelStack : public PanelStackView {
public:
    std::optional<std::string> TopPanel() const override;
    bool OnStack(std::string_view panelType) const override;
    // An unknown type name is logged and opens nothing.
    void PushPanel(std::string_view panelType) override;
};
