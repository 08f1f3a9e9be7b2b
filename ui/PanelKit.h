#pragma once
// Small helpers shared by the selection and result panels: the click sound,
// text and visibility of named children, and a panel switch that keeps the
// current panel when the next one cannot be made.

#include <string>
#include <string_view>

#include "engine/base/Node.h"
#include "ui/UIPanelType.h"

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

}  // namespace PanelKit
