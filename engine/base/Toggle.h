#pragma once
// eng::Toggle: an on/off switch; a click flips it. Its `graphic` (a child,
// e.g. a check mark) is shown exactly while it is on. In a ToggleGroup the
// toggles are exclusive: turning one on turns the others off, and a click on
// the one that is on keeps it on unless the group allows switching off.
// onValueChanged fires on every change of isOn, with the new value.

#include <string>
#include <vector>

#include "engine/base/Button.h"

namespace eng {

class ToggleGroup;

class Toggle : public Pressable {
public:
    explicit Toggle(std::string name = {});
    ~Toggle() override;

    std::string sprite;  // background picture; "" draws `color` as a rounded box
    Corners radius;
    Node* graphic = nullptr;  // shown while on (not owned; usually a child)
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; notify = false changes it silently (panels refreshing).
    void SetIsOn(bool on, bool notify = true);
    // Joins a group (nullptr leaves it). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }
    void Draw(Canvas& canvas) override;
    uint64_t ContentKey() const override;

protected:
    void Clicked() override;

private:
    friend class ToggleGroup;
    void ApplyGraphic();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Node {
public:
    explicit ToggleGroup(std::string name = {}) : Node(std::move(name)) {}
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;  // the first one on, or nullptr
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off (notifying), allowed or not: panels resetting.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void TurnedOn(Toggle& t);
    std::vector<Toggle*> toggles_;
};

}  // namespace eng
