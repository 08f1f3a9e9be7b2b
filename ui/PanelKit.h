#pragma once
// Small helpers shared by the selection and result panels: the click sound,
// text and visibility of named children, and a panel switch that keeps the
// current panel when the next one cannot be made.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Node.h"
#include "ui/UIPanelType.h"

class BasePanel;

namespace PanelKit {

// The "button" sound, forced, as nearly every handler plays first.
void ButtonSound();

// Sets the text of the label at `path` under `owner`; logs a missing label once per call.
void SetText(eng::Node& owner, std::string_view path, const std::string& text);
// Shows or hides the node at `path` under `owner` (no-op when missing).
void SetActive(eng::Node& owner, std::string_view path, bool active);
// Sets the sprite of the picture at `path` under `owner`.
void SetSprite(eng::Node& owner, std::string_view path, const std::string& sprite);

// Switches to `type` when that panel can be made; otherwise logs and stays.
void SwitchTo(UIPanelType type);

// `value` with two decimals, "0.00" style, never in exponent form.
std::string TwoDecimals(float value);

// Whether `panel` has bound a BackKey (its Escape is its own).
bool OwnsBackKey(const BasePanel* panel);

// The desktop's Escape (and the phone's back key) as a panel's back button:
// `back` runs on the frame after the key went down while `panel` was in front.
// A panel keeps one as a field; it lets go of the keyboard when destroyed.
class BackKey {
public:
    BackKey() = default;
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;
    ~BackKey();
    void Bind(const BasePanel* panel, std::function<void()> back);

private:
    int subscription_ = 0;
    const BasePanel* panel_ = nullptr;
};

}  // namespace PanelKit
