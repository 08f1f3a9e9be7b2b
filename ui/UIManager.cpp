/*
 * Opens and closes the panels and keeps them for reuse. A panel type is looked up in a table read
 * from JSON, built once on first use and then owned by panelDict; panelStack holds plain pointers
 * to the open panels, the top one last. Pushing pauses the panel on top and enters the new one;
 * popping exits the top and resumes the one below.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "ui/PanelRegistry.h"

namespace {
// Held by pointer so that ResetForTests can destroy the manager; the next Instance() call builds a
// fresh one and reads the table again.
std::unique_ptr<UIManager>& Slot() {
    static std::unique_ptr<UIManager> instance;
    return instance;
}
std::string Name(UIPanelType t) {
    return std::string(UIPanelTypeName(t));
}
}  // namespace

UIManager& UIManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new UIManager());
    return *slot;
}

void UIManager::ResetForTests() {
    Slot().reset();
}

// The stack goes first because its pointers do not own the panels. Each root is copied out before
// its panel is freed, then destroyed after it. The path table stays, so panels can be built again
// later.
void UIManager::Shutdown() {
    panelStack.clear();
    for (auto& [type, panel] : panelDict) {
        eng::Node* root = panel->canvasGroup;
        panel.reset();
        if (root != nullptr) root->Destroy();
    }
    panelDict.clear();
    canvasTransform = nullptr;
    ownCanvas_.reset();
}

UIManager::UIManager() {
    if (auto text = eng::Assets::ReadText("UIPanelType.json")) {
        panelPathDict = ParsePanelTable(*text);
    } else {
        eng::LogError("UIManager: the panel table UIPanelType.json could not be read; no panel can open");
    }
}

std::map<UIPanelType, std::string> UIManager::ParsePanelTable(std::string_view json) {
    std::map<UIPanelType, std::string> table;
    // With exceptions switched off, bad JSON comes back as a discarded value. A malformed document
    // gives an empty table, while a bad row is merely skipped.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("infoList") || !doc["infoList"].is_array()) {
        eng::LogError("UIManager: the panel table is not {\"infoList\": [...]}");
        return table;
    }
    for (const auto& row : doc["infoList"]) {
        if (!row.is_object() || !row.contains("panelTypeString") || !row["panelTypeString"].is_string() ||
            !row.contains("path") || !row["path"].is_string()) {
            eng::LogError("UIManager: a panel table row lacks panelTypeString or path: " + row.dump());
            continue;
        }
        auto name = row["panelTypeString"].get<std::string>();
        auto type = ParseUIPanelType(name);
        if (!type || *type == UIPanelType::None) {
            eng::LogError("UIManager: unknown panel type in the panel table: " + name);
            continue;
        }
        if (!table.emplace(*type, row["path"].get<std::string>()).second)
            eng::LogError("UIManager: panel type listed twice in the panel table, the first row holds: " +
                          name);
    }
    return table;
}

eng::Node* UIManager::CanvasTransform() {
    if (canvasTransform == nullptr) {
        if (!ownCanvas_) ownCanvas_ = std::make_unique<eng::Node>("UIPanels");
        canvasTransform = ownCanvas_.get();
    }
    return canvasTransform;
}

BasePanel* UIManager::TryGetPanel(UIPanelType type) const {
    auto it = panelDict.find(type);
    return it == panelDict.end() ? nullptr : it->second.get();
}

// A failure is not remembered, so the next call tries and logs again. The root is set before
// BuildLayout runs, and the new panel stays hidden until something shows it.
BasePanel* UIManager::GetPanel(UIPanelType type) {
    if (BasePanel* cached = TryGetPanel(type)) return cached;
    auto path = panelPathDict.find(type);
    if (path == panelPathDict.end()) {
        eng::LogWarning("UIManager: panel " + Name(type) + " is not available (not in the panel table)");
        return nullptr;
    }
    std::unique_ptr<BasePanel> panel = PanelRegistry::Create(path->second);
    if (!panel) {
        eng::LogWarning("UIManager: panel " + Name(type) + " is not available (no panel builds " +
                        path->second + ")");
        return nullptr;
    }
    auto& root = CanvasTransform()->Add<eng::FadeGroup>(Name(type));
    panel->canvasGroup = &root;
    panel->BuildLayout(root);
    root.Show(false);
    BasePanel* raw = panel.get();
    panelDict.emplace(type, std::move(panel));
    return raw;
}

BasePanel* UIManager::GetTopPanel() const {
    return panelStack.empty() ? nullptr : panelStack.back();
}

BasePanel* UIManager::GetExistPanel(UIPanelType type) const {
    for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
        if ((*it)->GetUIPanelType() == type) return *it;
    return nullptr;
}

bool UIManager::ExistPanel(UIPanelType type) const {
    return GetExistPanel(type) != nullptr;
}

// Pushing the panel already on top does not pause it, but calls OnEnter again. A panel open
// further down keeps its place: with A below B, pushing A pauses B and draws A in front, yet
// GetTopPanel still gives B.
void UIManager::PushPanel(UIPanelType panelType) {
    BasePanel* panel = GetPanel(panelType);
    if (panel == nullptr) return;  // logged by GetPanel; the top panel stays as it was
    if (BasePanel* top = GetTopPanel(); top != nullptr && top->GetUIPanelType() != panelType) top->OnPause();
    if (!ExistPanel(panelType)) panelStack.push_back(panel);
    // The panel's own root draws above the panels pushed before it.
    if (panel->canvasGroup != nullptr) panel->canvasGroup->SetSiblingIndex(CanvasTransform()->childCount());
    panel->OnEnter();
}

void UIManager::PopPanel() {
    if (panelStack.empty()) return;
    BasePanel* top = panelStack.back();
    // Removed before OnExit runs, so code called from there already sees the panel below as the
    // top.
    panelStack.pop_back();
    top->OnExit();
    if (!panelStack.empty()) panelStack.back()->OnResume();
}

// The panel below is resumed by the pop and then paused by the push. If the new type is
// unavailable, it stays resumed on top.
void UIManager::SwitchPanel(UIPanelType type) {
    PopPanel();
    PushPanel(type);
}

void UIManager::RefreshPanel() {
    if (BasePanel* top = GetTopPanel()) top->RefreshPanel();
}

// Only records the pointer: no OnEnter, no check for duplicates and no ownership taken.
void UIManager::AddPanel(BasePanel* panel) {
    if (panel != nullptr) panelStack.push_back(panel);
}

void UIManager::FrozenPanel(UIPanelType type) {
    if (BasePanel* p = TryGetPanel(type); p != nullptr && p->canvasGroup != nullptr)
        p->canvasGroup->interactable = false;
    else
        eng::LogWarning("UIManager: FrozenPanel on panel " + Name(type) + ", which was never made");
}

void UIManager::ActivePanel(UIPanelType type) {
    if (BasePanel* p = TryGetPanel(type); p != nullptr && p->canvasGroup != nullptr)
        p->canvasGroup->interactable = true;
    else
        eng::LogWarning("UIManager: ActivePanel on panel " + Name(type) + ", which was never made");
}

// Builds the panel ahead of use: GetPanel caches it, and the push and pop leave the stack as it
// was. OnExit can run here without an earlier OnEnter, so panels have to cope with that.
void UIManager::PreLoadUI(UIPanelType type) {
    if (BasePanel* top = GetTopPanel()) top->OnPause();
    BasePanel* panel = GetPanel(type);
    if (panel == nullptr) return;
    panelStack.push_back(panel);
    panelStack.pop_back();
    panel->OnExit();
}
