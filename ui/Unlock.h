#pragma once
// A small notice that a tier is still locked, with a close button. No flow
// of the game opens it; it is there for the panel table under its type.
//
// Nodes (under the panel root "Unlock"): "Frame/BG" with "Lock", "Text" and "closeBtn".

#include "ui/BasePanel.h"

class Unlock : public BasePanel {
public:
    Unlock() : BasePanel(UIPanelType::Unlock) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;
    void OnCloseClick();

protected:
    void BuildLayout(eng::FadeGroup& root) override;
};
