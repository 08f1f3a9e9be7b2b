#pragma once
// The base of every panel. A panel is built once from its layout into a root
// fade group under the panel canvas and lives for the whole run; the panel
// manager tells it when it is opened, covered, uncovered and closed.
//
// Convention of every panel: OnEnter shows the panel (opaque, catching
// touches) and refreshes it; OnExit hides it (transparent, touches pass).
// A covered panel stays visible behind the one on top.

#include "engine/base/FadeGroup.h"
#include "engine/base/Keyboard.h"
#include "ui/UIPanelType.h"

class BasePanel {
public:
    explicit BasePanel(UIPanelType type_) : type(type_) {}
    virtual ~BasePanel() = default;
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    virtual void OnEnter() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit() {}
    virtual void RefreshPanel() {}
    // Whether the panel answers this desktop key itself while it is in front
    // (a board's arrows, its own Escape); the menus' keyboard focus
    // (ui/KeyFocus.h) leaves such keys alone.
    virtual bool TakesKey(const eng::KeyPress& /*key*/) const { return false; }

    UIPanelType GetUIPanelType() const { return type; }

    // The panel's root node; set by the panel manager when the panel is built,
    // owned by the panel canvas.
    eng::FadeGroup* canvasGroup = nullptr;

protected:
    // Builds the panel's nodes under its root. Called once, before the first OnEnter.
    virtual void BuildLayout(eng::FadeGroup& root) {}

    // Opaque and catching touches / transparent and letting them through.
    void Show() {
        if (canvasGroup != nullptr) canvasGroup->Show(true);
    }
    void Hide() {
        if (canvasGroup != nullptr) canvasGroup->Show(false);
    }

    UIPanelType type;

private:
    friend class UIManager;
};
