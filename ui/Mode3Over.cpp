/*
 * Builds and drives the card shown after a solved board, with the time, board size, best time,
 * record badge and the buttons that lead on from it. BuildLayout creates the nodes and keeps
 * pointers to them, so it must run before any other method here. OnEnter puts the badge and the
 * sliding parts into their starting state, then calls RefreshPanel, which fills the texts from
 * GameManager and may start the badge animation. The click handlers leave through UIManager's
 * panel stack or hand over to the game, leaderboard and rating services.
 */
#include "ui/Mode3Over.h"

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/StoreLinks.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/Game.h"
#include "ui/PanelKit.h"
#include "ui/ResultCard.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

void Mode3Over::BuildLayout(eng::FadeGroup& root) {
    auto& card = ResultCard::AddCover(root, {600, 680});
    card.localPosition = {0, -30, 0};
    panel = &card;
    title = &Widgets::AddLabel(card, "title", "", Theme::titleSize - 6, Theme::ink, {540, 90}, true);
    title->localPosition = {0, 260, 0};
    levelLabel = &Widgets::AddLabel(card, "levelLabel", "", Theme::titleSize, Theme::nPuzzleFace.bottom,
                                    {400, 90}, true);
    levelLabel->localPosition = {0, 150, 0};
    timeLabel = &Widgets::AddLabel(card, "timeLabel", "", Theme::bodySize + 4, Theme::ink, {300, 60});
    timeLabel->localPosition = {0, 50, 0};
    bestLabel = &Widgets::AddLabel(card, "bestLabel", "", Theme::bodySize - 2, Theme::inkSoft, {300, 50});
    bestLabel->localPosition = {0, -20, 0};
    // The record badge stands beside the time it crowns, clear of the title.
    newRecord = &Widgets::AddSprite(card, "newRecord", "Sprites/english/new", {110, 110});
    newRecord->localPosition = {218, 18, 0};
    newRecord->SetActive(false);

    // Retry sits at y -140 between rank and rate at x -226 and 226, so its 300 width decides how
    // near those two 96-unit icons can stand.
    auto& retry = Widgets::AddModeButton(card, "retryBtn", Theme::nPuzzleFace, {300, 110});
    retry.localPosition = {0, -140, 0};
    auto& icon = Widgets::AddSprite(retry, "Icon", "Sprites/icon/restart", {76, 76});
    (void)icon;
    retry.onClick.Subscribe([this] { OnRetryClick(); });
    // Rank and rate beside Retry; Home below, beside the daily button when it shows.
    const char* icons[] = {"Sprites/icon/home", "Sprites/icon/rank", "Sprites/icon/rate"};
    const char* names[] = {"homeBtn", "rankBtn", "commentBtn"};
    const eng::Vec2 at[] = {{0, -265}, {-226, -140}, {226, -140}};
    // The three arrays run in parallel, so index 1 is rankBtn with the rank icon at (-226, -140).
    // The names matter, as the lookups below and RefreshPanel find the buttons by them.
    for (int i = 0; i < 3; ++i) {
        auto& b = Widgets::AddIconButton(card, names[i], icons[i], 96);
        b.localPosition = {at[i].x, at[i].y, 0};
    }
    card.FindAs<eng::Button>("homeBtn")->onClick.Subscribe([this] { OnHomeBtnClick(); });
    card.FindAs<eng::Button>("rankBtn")->onClick.Subscribe([this] { OnRankBtnClick(); });
    card.FindAs<eng::Button>("commentBtn")->onClick.Subscribe([this] { OnCommentBtnClick(); });

    auto& ed = ResultCard::AddDailyButton(card, {80, -265});
    ed.onClick.Subscribe([this] { OnEDBtnClick(); });
    edBtn = &ed;
}

void Mode3Over::OnEnter() {
    Show();
    // The resting x is read on the first entry only, while the button still stands where the
    // layout put it (80). On a later entry a slide may have left it elsewhere. Zero means not read
    // yet, so the layout x must not be 0.
    if (edDesPos == 0) edDesPos = edBtn->localPosition.x;
    ResultCard::SlideInDailyButton(*edBtn, edBtnTweener, edDesPos);
    // A badge tween from an earlier visit may still be waiting out its delay, and its OnStart
    // would switch the badge on again. It is killed before the badge is hidden, and both come
    // before RefreshPanel, which may start a new one.
    eng::Tweens::KillTarget(*newRecord);
    newRecord->SetActive(false);
    ResultCard::SlideInCard(*panel);
    RefreshPanel();
    PlayPause::Main().Run();
    RootCalls::Get().PlaySound("pass the level", true);
    RootCalls::Get().ShowADInter("Game Mode 3 Over");
}

void Mode3Over::OnExit() {
    Hide();
}

void Mode3Over::RefreshPanel() {
    auto& gm = GameManager::Instance();
    const auto& texts = SysLanManager::Instance();
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    const int L = gm.level();
    const float T = gm.model3CompleteTime;
    title->text = texts.completed;
    newRecord->SetSprite(chinese ? "Sprites/chinese/new" : "Sprites/english/new");
    timeLabel->text = texts.time + "  " + PanelKit::TwoDecimals(T);
    // The board side is the level plus 2, so level 2 reads "4 × 4".
    levelLabel->text = std::to_string(L + 2) + " × " + std::to_string(L + 2);
    // The controller stored the time at the win (state/StageWin.h).
    if (gm.lastWin.newBestTime) {
        // This runs on each refresh while the flag is set, so a second RefreshPanel plays the
        // badge animation again from the start.
        ShowNewRecord();
        GameCommands::RefreshHud();
    }
    bestLabel->text = texts.bestScore + "  " + PanelKit::TwoDecimals(PlayerPre::GetBestTime(L, -1));
    ResultCard::RefreshDailyButton(*edBtn);
    // Home shares the row at y -265 with the daily button at x 80. It moves to -150 to make room
    // when that button is active and returns to the centre otherwise, so this line has to follow
    // RefreshDailyButton.
    if (auto* home = panel->Find("homeBtn")) home->localPosition.x = edBtn->activeSelf ? -150 : 0;
}

void Mode3Over::ShowNewRecord() {
    // The badge waits hidden for 0.4 s, then appears at ten times its size and shrinks to normal
    // in 0.3 s. It is switched on in OnStart, since otherwise the huge picture would cover the
    // card during the delay.
    eng::Tweens::KillTarget(*newRecord);
    newRecord->SetActive(false);
    newRecord->localScale = {10, 10, 10};
    eng::Tweens::ScaleTo(*newRecord, {1, 1, 1}, 0.3f)
        ->SetEase(eng::Ease::InSine)
        ->SetDelay(0.4f)
        ->OnStart([this] { newRecord->SetActive(true); });
}

void Mode3Over::OnRetryClick() {
    PanelKit::ButtonSound();
    GameCommands::Retry();
    // The result panel comes off the stack before Restart, so the new round begins with the panel
    // beneath on top.
    UIManager::Instance().PopPanel();
    GameCommands::Restart();
}

void Mode3Over::OnHomeBtnClick() {
    PanelKit::ButtonSound();
    auto& ui = UIManager::Instance();
    // This panel was laid over another one, so it is popped first and the switch to the start menu
    // then applies to the panel underneath.
    ui.PopPanel();
    ui.SwitchPanel(UIPanelType::GameStart);
}

void Mode3Over::OnEDBtnClick() {
    PanelKit::ButtonSound();
    // Pushed, not switched to, so this result stays on the stack below the daily panel.
    UIManager::Instance().PushPanel(UIPanelType::EveryDay);
}

void Mode3Over::OnRankBtnClick() {
    PanelKit::ButtonSound();
    // The result is submitted before the leaderboard opens, so the request to show it never goes
    // out ahead of the new score.
    RootCalls::Get().SubmitLeaderboard();
    AdBridge::ShowLeaderboard();
}

void Mode3Over::OnCommentBtnClick() {
    PanelKit::ButtonSound();
    Rate::RateStar();  // as on the stage result: the store page, or a word why not
}
