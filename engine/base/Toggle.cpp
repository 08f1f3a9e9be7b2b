/*
 * Keeps a switch's state, its graphic and its group in step. A click goes through SetIsOn, which
 * updates the graphic, lets the group turn the others off, and only then fires the toggle's own
 * event. Toggle and group hold plain pointers to each other, and each destructor clears the
 * other's side.
 */
#include "engine/base/Toggle.h"

#include <algorithm>

#include "engine/base/LayerCache.h"
#include "engine/base/Sprites.h"

namespace eng {

Toggle::Toggle(std::string name) : Pressable(std::move(name)) {
    color = Color::Clear();
}

Toggle::~Toggle() {
    if (group_) group_->Remove(*this);
}

void Toggle::ApplyGraphic() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // An unchanged state still refreshes the graphic, which may have been assigned after the state
    // was set.
    if (on == isOn_) {
        ApplyGraphic();
        return;
    }
    isOn_ = on;
    ApplyGraphic();
    if (on && group_) group_->TurnedOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->Remove(*this);
    group_ = g;
    if (g) {
        g->Add(*this);
        if (isOn_) g->TurnedOn(*this);
    }
}

void Toggle::Clicked() {
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

uint64_t Toggle::ContentKey() const {
    return PictureKey(sprite, radius);
}

void Toggle::Draw(Canvas& canvas) {
    if (!sprite.empty()) {
        // The constructor leaves `color` clear, so zero alpha here means an untinted sprite, not
        // an invisible one.
        Sprites::Draw(sprite, canvas, LocalRect(), color.a == 0 ? Color::White() : color);
        return;
    }
    if (color.a > 0) canvas.FillRoundedRect(LocalRect(), radius, color);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) t->SetIsOn(false);
}

void ToggleGroup::Add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::TurnedOn(Toggle& on) {
    // Iterates over a copy because event handlers may join or leave the group. Turning a toggle
    // off does not call TurnedOn, so this cannot recurse through SetIsOn(false) itself.
    std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy)
        if (t != &on && t->isOn()) t->SetIsOn(false);
}

}  // namespace eng
