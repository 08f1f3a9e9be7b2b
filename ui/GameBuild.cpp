// The in-game panel's layout: the play areas of both kinds, the top bar, the
// sound and vibration switches and the five dialogs, with every button bound
// to its handler.

#include "engine/base/Sprite.h"
#include "ui/Game.h"
#include "ui/GameLayout.h"
#include "ui/GameSprites.h"
#include "ui/MenuSprites.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {
// Hands the same button back so that binding can be nested inside the call that places it, as the
// top bar does.
eng::Button& Bind(eng::Button& b, std::function<void()> fn) {
    b.onClick.Subscribe(std::move(fn));
    return b;
}
}  // namespace

void Game::BuildLayout(eng::FadeGroup& root) {
    // From here on the method fills the member pointers that the panel's callbacks use without
    // null checks, so it has to run before OnEnter. Node names matter too: ApplyLanguage finds the
    // dialog captions by their paths.
    Widgets::AddBackdrop(root);

    // The board's area draws nothing: the board's own frame is the picture,
    // and every pixel filled twice costs the software renderer.
    auto& area = root.Add<eng::Graphic>("BoardCorrector");
    area.size = {kBoardArea.w, kBoardArea.h};
    // A node is placed by its centre, so the rectangle is converted: from -330, -400 with size 660
    // by 770 the centre is 0, -15.
    area.localPosition = {kBoardArea.Center().x, kBoardArea.Center().y, 0};
    boardCorrector = &area;

    mnUI = &root.Add<SlidingHud>();
    // The HUD must have its controller ready when Add returns, since the next line already writes
    // to it.
    mnPlay = mnUI->gamePlay;
    mnPlay->boardCorrector = kBoardArea;
    Bind(*mnUI->restartBtn, [this] { OnRefreshBtnClick(); });
    Bind(*mnUI->undoBtn, [this] { OnRevokeBtnClick(); });
    Bind(*mnUI->hintBtn, [this] { OnHitBtnClick(); });

    m3UI = &root.Add<TileHud>();
    m3play = m3UI->gamePlay;
    m3play->boardCorrector = kBoardArea;
    // The tile HUD's buttons are known by position: 0 undoes, 1 deals a new board, 2 restarts.
    // Undo, restart and hint share their handlers with the sliding HUD, so those handlers must
    // cope with either mode.
    Bind(*m3UI->btns[0], [this] { OnRevokeBtnClick(); });
    Bind(*m3UI->btns[1], [this] { OnRebornBtnClick(); });
    Bind(*m3UI->btns[2], [this] { OnRefreshBtnClick(); });
    Bind(*m3UI->hintBtn, [this] { OnHitBtnClick(); });
    Bind(*m3UI->startBtn, [this] { OnStartBtnClick(); });
    // The key helpers are built from the controllers, so both HUDs have to exist first.
    blockKeys_ = std::make_unique<BlockKeys>(*mnPlay);
    tileKeys_ = std::make_unique<TileKeys>(*m3play);

    auto& top = root.Add<eng::Node>("TopBar");
    top.localPosition = {0, GameLayout::kTopBarY, 0};
    Widgets::At(
        Bind(Widgets::AddIconButton(top, "BackBtn", "Sprites/icon/back", 96), [this] { OnBackBtnclick(); }),
        -300, 0);
    Widgets::At(Bind(Widgets::AddIconButton(top, "PauseBtn", "Sprites/icon/pause", 96),
                     [this] { OnPauseBtnClick(); }),
                300, 0);
    // Both titles start empty; RefreshPanel fills them from the mode and the language.
    modeText = &Widgets::AddLabel(top, "modeText", "", Theme::titleSize, Theme::paper, {460, 90}, true);
    modeTitle =
        &Widgets::AddLabel(top, "modeTitle", "", Theme::captionSize + 4, Theme::paper, {460, 40}, true);
    // Positions are relative to TopBar, which itself sits at kTopBarY; subtracting that puts the
    // subtitle at kSubtitleY in the panel's frame.
    modeTitle->localPosition = {0, GameLayout::kSubtitleY - GameLayout::kTopBarY, 0};

    // The goal of the mode, between the board and the play buttons: one line,
    // or two where a long English sentence would leave the screen.
    goalLine = &Widgets::AddLabel(root, "GoalLine", "", Theme::captionSize, Theme::paper, {600, 72}, true);
    goalLine->wrap = true;
    goalLine->localPosition = {0, GameLayout::kGoalLineY, 0};
    // Hidden until RefreshPanel finds the first stage of a mode outside the daily challenge.
    goalLine->SetActive(false);

    auto& switches = root.Add<eng::Node>("Switches");
    switches.localPosition = {0, GameLayout::kSwitchRowY, 0};
    // The pictures given to the two switches are only starting values; RefreshPanel replaces them
    // with the stored settings, and hides the vibration switch on a device without haptics.
    soundBtn = &Widgets::At(
        Bind(Widgets::AddIconButton(switches, "Sound_Btn", MenuSprites::soundOn, GameLayout::kSwitchButton),
             [this] { OnSoundBtnClick(); }),
        -300, 0);
    volumeBtn = &Widgets::At(Bind(Widgets::AddIconButton(switches, "Vibrate_Btn", GameSprites::vibrateOn,
                                                         GameLayout::kSwitchButton),
                                  [this] { OnVibrateBtnClick(); }),
                             300, 0);

    // In the dialogs with buttons, the first name given becomes `safe`, the answer that keeps the
    // current game, and the second becomes `other`, the one that gives it up or leaves. Swapping
    // the names would swap what the buttons do.
    auto cr = GameLayout::AddConfirmDialog(root, "contiuneOrRestart", "要继续上次未完成的游戏吗？",
                                           "Continue your unfinished game?", "continue_Btn", "restart_Btn");
    contiuneOrRestart = cr.root;
    Bind(*cr.safe, [this] { OnContiuneBtnClick(); });
    Bind(*cr.other, [this] { OnReStartBtnClick(); });
    // The tile HUD gets the same dialog node, not a second one, so whichever side shows or hides
    // it, AnyDialogShown sees it.
    m3UI->contiuneOrRestart = contiuneOrRestart;

    auto gb = GameLayout::AddConfirmDialog(root, "goBackConfirm", "还要继续玩吗？",
                                           "Do you want to keep playing?", "PlayOn_Btn", "GoBack_Btn");
    goBackConfirm = gb.root;
    Bind(*gb.safe, [this] { OnPlayOnBtnClick(); });
    Bind(*gb.other, [this] { OnGoBackBtnClick(); });

    auto rc = GameLayout::AddConfirmDialog(root, "restartConfirm", "要从头开始本关吗？",
                                           "Start this stage again?", "Cancel_Btn", "Yes_Btn");
    restartConfirm = rc.root;
    // Here "Yes" is the `other` button, because agreeing throws away the progress on this stage.
    Bind(*rc.other, [this] { OnYesBtnClick(); });
    Bind(*rc.safe, [this] { OnCancelBtnClick(); });

    auto rb =
        GameLayout::AddConfirmDialog(root, "rebornConfirm", "要放弃这一局，重新发牌吗？",
                                     "Give up this game and deal a new board?", "Cancel_Btn", "Yes_Btn");
    rebornConfirm = rb.root;
    Bind(*rb.other, [this] { OnRebornYesBtnClick(); });
    Bind(*rb.safe, [this] { OnRebornCancelBtnClick(); });

    // Only the root is kept, as there is no button to bind: the player cannot answer this one, and
    // the solveComplete handler is one place that closes it.
    solvingTip =
        GameLayout::AddConfirmDialog(root, "solvingTip", "正在计算提示……", "Working out a hint…", "", "")
            .root;

    // Comes last because it subscribes to both controllers and its handlers use the solving
    // overlay made just above.
    WireControllers();
}
