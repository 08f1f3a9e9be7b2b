/*
 * Assembles the shared top of a selection panel from widgets at fixed offsets. Add hands back the
 * title label, still empty, for the caller to fill. AddTotals makes the bar with placeholder
 * counts, and SetTotals later finds its two labels by node path, so the node names in both must
 * match.
 */
#include "ui/SelectHeader.h"

#include <tuple>

#include "engine/base/Button.h"
#include "engine/base/Sprite.h"
#include "ui/PanelKit.h"
#include "ui/SelectSprites.h"
#include "ui/Widgets.h"

namespace SelectHeader {

eng::Label& Add(eng::Node& root, const char* titleName, std::function<void()> back) {
    Widgets::AddBackdrop(root);
    auto& title = Widgets::AddLabel(root, titleName, "", Theme::titleSize, Theme::paper, {520, 90}, true);
    title.localPosition = {0, 540, 0};
    auto& button = Widgets::AddIconButton(root, "backBtn", "Sprites/icon/back", 88);
    button.localPosition = {-290, 590, 0};
    button.onClick.Subscribe(std::move(back));
    return title;
}

void AddTotals(eng::Node& root) {
    auto& ls = root.Add<eng::RoundRect>("Ls");
    ls.size = {560, 80};
    ls.localPosition = {0, 430, 0};
    ls.radius = eng::Corners::All(40);
    ls.color = eng::Rgb(0xFFFFFF, 60);
    // x shifts one pair of icon and number: the icons land at -210 and 50, and the numbers, being
    // their children, at -80 and 180 on the bar.
    for (auto [name, icon, x] : {std::tuple{"Lv_Img", "Sprites/icon/pai", -130.f},
                                 std::tuple{"star_Img", SelectSprites::star, 130.f}}) {
        auto& img = Widgets::AddSprite(ls, name, icon, {54, 54});
        img.localPosition = {x - 80, 0, 0};
        auto& num = Widgets::AddLabel(img, "num", "0/0", Theme::bodySize, Theme::paper, {200, 54}, true);
        num.align = eng::TextAlign::Left;
        num.localPosition = {130, 0, 0};
    }
}

void SetTotals(eng::Node& root, int won, int stars, int stages) {
    PanelKit::SetText(root, "Ls/Lv_Img/num", std::to_string(won) + "/" + std::to_string(stages));
    // A stage counts for three stars, so 31 stars over 20 stages read "31/60".
    PanelKit::SetText(root, "Ls/star_Img/num", std::to_string(stars) + "/" + std::to_string(stages * 3));
}

}  // namespace SelectHeader
