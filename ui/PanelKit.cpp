/*
 * Gives panels shared helpers for sound, named children, switching and the back key. BackKey ties
 * one keyboard subscription to one panel and records that panel in a process-wide list, which
 * OwnsBackKey reads. Bind and the destructor must therefore change the subscription and the list
 * together.
 */
#include "ui/PanelKit.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>

#include "engine/base/Keyboard.h"
#include "engine/base/Label.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Sprite.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"

namespace PanelKit {

void ButtonSound() {
    RootCalls::Get().PlaySound("button", true);
}

void SetText(eng::Node& owner, std::string_view path, const std::string& text) {
    if (auto* label = owner.FindAs<eng::Label>(path))
        label->text = text;
    else
        eng::LogWarning("panel " + owner.name + ": no label " + std::string(path));
}

void SetActive(eng::Node& owner, std::string_view path, bool active) {
    if (eng::Node* n = owner.Find(path)) n->SetActive(active);
}

void SetSprite(eng::Node& owner, std::string_view path, const std::string& sprite) {
    if (auto* s = owner.FindAs<eng::Sprite>(path)) s->SetSprite(sprite);
}

void SwitchTo(UIPanelType type) {
    auto& ui = UIManager::Instance();
    if (ui.GetPanel(type) == nullptr) {
        eng::LogWarning(std::string("panel ") + std::string(UIPanelTypeName(type)) + " is not available");
        return;
    }
    ui.SwitchPanel(type);
}

std::string TwoDecimals(float value) {
    // NaN and infinity print as 0.00. The longest float has 39 digits before the point; with sign,
    // point, two decimals and the end mark that is 44 bytes, within the 48 below.
    if (!std::isfinite(value)) value = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

namespace {
// Never destroyed: panels kept by a static panel manager let go of their
// back key at exit, after ordinary statics are gone.
std::vector<const BasePanel*>& BoundPanels() {
    static auto* panels = new std::vector<const BasePanel*>();
    return *panels;
}
}  // namespace

bool OwnsBackKey(const BasePanel* panel) {
    const auto& bound = BoundPanels();
    return panel && std::find(bound.begin(), bound.end(), panel) != bound.end();
}

BackKey::~BackKey() {
    eng::Keyboard::Main().pressed.Unsubscribe(subscription_);
    // The search may find nothing, as with a BackKey that was never bound, and erase must not be
    // given end().
    if (auto it = std::find(BoundPanels().begin(), BoundPanels().end(), panel_); it != BoundPanels().end())
        BoundPanels().erase(it);
}

void BackKey::Bind(const BasePanel* panel, std::function<void()> back) {
    // Dropping the old listener first keeps a second Bind from leaving two, which could run back
    // twice for one press.
    eng::Keyboard::Main().pressed.Unsubscribe(subscription_);
    // The first Bind adds an entry; a later one swaps the old panel for the new in place, so the
    // list does not grow.
    if (!panel_) BoundPanels().push_back(panel);
    else std::replace(BoundPanels().begin(), BoundPanels().end(), panel_, panel);
    panel_ = panel;
    subscription_ =
        eng::Keyboard::Main().pressed.Subscribe([panel, back = std::move(back)](const eng::KeyPress& key) {
            if (!eng::Keyboard::Is(key, "Escape") && !eng::Keyboard::Is(key, "AC Back")) return;
            // On the next frame: a panel that comes to the front during this
            // key press must not take the same press for its own back.
            if (UIManager::Instance().GetTopPanel() == panel) eng::After(0, back, eng::TimeKind::Real);
        });
}

}  // namespace PanelKit
