/*
 * Shows the boards as a two-column grid of buttons with their best times and starts a game on the
 * one tapped. BuildLayout fills levelBtns, which OnEnter animates and RefreshPanel searches by
 * node path, so it must run before either. SelectLevel passes the choice on through GameManager
 * and then switches to the game panel.
 */
#include "ui/ModeMathSelect.h"

#include "engine/base/Sprite.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/SysLanManager.h"
#include "ui/ModeNorSelect.h"
#include "ui/PanelKit.h"
#include "ui/SelectHeader.h"
#include "ui/SelectSprites.h"
#include "ui/Widgets.h"

void ModeMathSelect::BuildLayout(eng::FadeGroup& root) {
    title = &SelectHeader::Add(root, "title", [this] { OnBackClick(); });
    backKey_.Bind(this, [this] { OnBackClick(); });

    auto& btns = root.Add<eng::Node>("Btns");
    btns.localPosition = {0, 40, 0};
    for (int i = 0; i < kLevels; ++i) {
        auto& b = Widgets::AddModeButton(btns, "Level" + std::to_string(i + 1), Theme::nPuzzleFace,
                                         {270, 164}, Theme::bodySize);
        // Even i goes to the left column and odd i to the right, with a new row every two buttons.
        // For i = 5 this gives x = 144 and y = 260 - 2 * 182 = -104. SlideInTwoColumns repeats
        // these numbers, so a change here must be made there too.
        b.localPosition = {static_cast<float>(i % 2 * 288 - 144), static_cast<float>(260 - (i / 2) * 182), 0};
        // The button's own caption is hidden because the size and time labels take its place.
        b.Find("Text")->SetActive(false);
        // Index 0 is level 1 on a 3 × 3 board, hence i + 3 here but i + 1 in the click handler.
        const std::string side = std::to_string(i + 3);
        auto& size = Widgets::AddLabel(b, "size", side + " × " + side, Theme::titleSize - 8, Theme::paper,
                                       {250, 80}, true);
        size.localPosition = {0, 26, 0};
        auto& st = b.Add<eng::Node>("St");
        st.localPosition = {-10, -46, 0};
        auto& pill = st.Add<eng::RoundRect>("time_Img");
        pill.size = {190, 46};
        pill.radius = eng::Corners::All(23);
        pill.color = eng::Rgb(0xFFFFFF, 60);
        Widgets::AddLabel(pill, "num", "--", Theme::captionSize + 2, Theme::paper, {190, 46}, true);
        auto& badge = Widgets::AddSprite(b, "pai", "Sprites/icon/pai", {56, 56});
        badge.localPosition = {104, 50, 0};
        b.onClick.Subscribe([this, i] { SelectLevel(i + 1); });
        levelBtns[i] = &b;
    }
}

void ModeMathSelect::OnEnter() {
    Show();
    SlideInTwoColumns(levelBtns.data(), kLevels);
    RefreshPanel();
}

void ModeMathSelect::OnExit() {
    Hide();
}

void ModeMathSelect::RefreshPanel() {
    title->text = SysLanManager::Instance().nPuzzle;
    for (int i = 0; i < kLevels; ++i) {
        // The 0 passed here doubles as the sign for no time: it hides the badge and shows "--". A
        // time of 12.5 shows the badge and the number with two decimals.
        const float best = PlayerPre::GetBestTime(i + 1, 0);
        PanelKit::SetActive(*levelBtns[i], "pai", best > 0);
        PanelKit::SetText(*levelBtns[i], "St/time_Img/num", best != 0 ? PanelKit::TwoDecimals(best) : "--");
    }
}

void ModeMathSelect::SelectLevel(int level) {
    auto& gm = GameManager::Instance();
    gm.set_ed(false);
    PanelKit::ButtonSound();
    // Level and stage are stored before the switch, so the game panel finds them in place when it
    // opens. The mode is not set here and must have been chosen earlier.
    gm.set_level(level);
    gm.set_stage(1);
    PanelKit::SwitchTo(UIPanelType::Game);
}

void ModeMathSelect::OnBackClick() {
    PanelKit::ButtonSound();
    PanelKit::SwitchTo(UIPanelType::GameStart);
}
