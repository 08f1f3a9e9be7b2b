#pragma once
// The panel stack. Panels are made on first use from the layout that the
// panel table names for their type, kept for the rest of the run, and opened
// and closed only through here, by type.
//
//   PushPanel(t): pause the top panel unless it is t; make t if needed; push it
//                 unless t is already on the stack; OnEnter in every case.
//   PopPanel():   pop the top, OnExit it, OnResume the new top.
//   SwitchPanel:  PopPanel then PushPanel.
//
// A type the table does not list, or whose layout no panel builds, is logged
// as not available and the request is ignored (the game carries on).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Node.h"
#include "ui/BasePanel.h"
#include "ui/UIPanelType.h"

class UIManager {
public:
    static UIManager& Instance();
    // Drops every panel and the stack and reads the panel table again (tests).
    static void ResetForTests();
    // The end of the run, before the scene's nodes go: the stack is emptied,
    // every panel is destroyed and then its root node, so no button of a gone
    // panel is left to call into it, and the canvas is let go. The panel table
    // stays: after SetCanvasTransform panels are made afresh.
    void Shutdown();

    void PushPanel(UIPanelType panelType);
    void PopPanel();
    void SwitchPanel(UIPanelType type);
    void RefreshPanel();

    BasePanel* GetTopPanel() const;
    BasePanel* GetPanel(UIPanelType type);  // made and cached on first request; nullptr when unavailable
    BasePanel* TryGetPanel(UIPanelType type) const;
    BasePanel* GetExistPanel(UIPanelType type) const;
    bool ExistPanel(UIPanelType type) const;
    void AddPanel(BasePanel* panel);
    void FrozenPanel(UIPanelType type);
    void ActivePanel(UIPanelType type);
    void PreLoadUI(UIPanelType type);
    void PushPanelSync(UIPanelType) {}

    // The parent of every panel's root: the node "UIPanels" of the scene. The
    // app sets it at start-up; until then panels hang under a private root.
    eng::Node* CanvasTransform();
    void SetCanvasTransform(eng::Node* canvas) { canvasTransform = canvas; }

    // The panel table, parsed from the text of the resource "UIPanelType":
    // {"infoList":[{"panelTypeString":"GameStart","path":"..."}, ...]}.
    // Unknown type names and repeated types are logged and skipped.
    static std::map<UIPanelType, std::string> ParsePanelTable(std::string_view json);
    void SetPanelTable(std::map<UIPanelType, std::string> table) { panelPathDict = std::move(table); }

    const std::vector<BasePanel*>& Stack() const { return panelStack; }

private:
    UIManager();

    eng::Node* canvasTransform = nullptr;
    std::unique_ptr<eng::Node> ownCanvas_;  // used when the app has set no canvas
    std::map<UIPanelType, std::string> panelPathDict;
    std::map<UIPanelType, std::unique_ptr<BasePanel>> panelDict;
    std::vector<BasePanel*> panelStack;  // back() is the top
};
