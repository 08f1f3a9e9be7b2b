#pragma once
// The top of the selection panels (tier list, stage grid, board list): the
// backdrop, the title, the back button, and for the sliding modes the bar of
// totals under the title ("Ls/Lv_Img/num" stages won, "Ls/star_Img/num" stars).

#include <functional>
#include <string>

#include "engine/base/Label.h"
#include "engine/base/Node.h"

namespace SelectHeader {

// Backdrop, title label `titleName` and the back button "backBtn" calling `back`.
eng::Label& Add(eng::Node& root, const char* titleName, std::function<void()> back);
// The translucent bar of totals.
void AddTotals(eng::Node& root);
// Writes "won/stages" and "stars/stages x 3" on the bar.
void SetTotals(eng::Node& root, int won, int stars, int stages);

}  // namespace SelectHeader
