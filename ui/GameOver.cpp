/*
 * Shows the result of a won stage and leads on from it. BuildLayout() makes the card and wires its
 * buttons; each OnEnter() slides the parts in and lets RefreshPanel() fill them from the win
 * record in GameManager. The stars are driven by one routine, which StarAction() restarts and
 * OnExit() stops. Next, Retry and Home take this panel off the stack before they act, so the step
 * that follows works on the in-game panel underneath.
 */
#include "ui/GameOver.h"

#include <algorithm>

#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/base/Sprite.h"
#include "services/StoreLinks.h"
#include "services/Common.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/Game.h"
#include "ui/PanelKit.h"
#include "ui/ResultCard.h"
#include "ui/RootCalls.h"
#include "ui/SelectSprites.h"
#include "ui/UIManager.h"
#include "ui/ShareShot.h"
#include "state/WinHints.h"
#include "ui/Widgets.h"

// The subscription holds `this`, so a press after destruction would call into a dead panel.
GameOver::~GameOver() {
    eng::Input::Main().secondaryPress.Unsubscribe(secondarySubscription_);
}

// The subscription lasts as long as the panel object, not just while it is shown, hence the search
// for it in the stack.
void GameOver::OnSecondaryPress() {
    const auto& stack = UIManager::Instance().Stack();
    if (std::find(stack.begin(), stack.end(), this) == stack.end()) return;
    StarAction(3);
}

void GameOver::BuildLayout(eng::FadeGroup& root) {
    secondarySubscription_ = eng::Input::Main().secondaryPress.Subscribe([this] { OnSecondaryPress(); });
    auto& card = ResultCard::AddCover(root, {600, 720});
    card.localPosition = {0, -30, 0};
    panel = &card;
    title = &Widgets::AddLabel(card, "title", "", Theme::titleSize - 6, Theme::ink, {540, 90}, true);
    title->localPosition = {0, 280, 0};

    auto& row = card.Add<eng::Button>("stars");  // a tap on the stars only clicks
    row.size = {460, 170};
    row.color = eng::Color::Clear();
    row.pressedScale = 1;
    row.localPosition = {0, 140, 0};
    row.onClick.Subscribe([this] { OnHitClick(); });
    for (int i = 0; i < 3; ++i) {
        const float big = i == 1 ? 150 : 120;
        auto& s = Widgets::AddSprite(row, "Star" + std::to_string(i + 1), SelectSprites::star, {big, big});
        // The middle star is larger and higher: the three centres are (-140, -6), (0, 16) and
        // (140, -6).
        s.localPosition = {(i - 1) * 140.f, i == 1 ? 16.f : -6.f, 0};
        auto& gray =
            Widgets::AddSprite(row, "Gray" + std::to_string(i + 1), SelectSprites::starGray, {big, big});
        gray.localPosition = s.localPosition;
        gray.drawOrder = -1;  // the grey place shows under a missing star
        stars[i] = &s;
    }
    stepsText = &Widgets::AddLabel(card, "stepsText", "", Theme::bodySize + 2, Theme::ink, {520, 56});
    stepsText->localPosition = {0, 10, 0};
    bestText = &Widgets::AddLabel(card, "bestText", "", Theme::bodySize - 2, Theme::inkSoft, {520, 50});
    bestText->localPosition = {0, -50, 0};

    auto& next = Widgets::AddModeButton(card, "nextBtn", Theme::escapeFace, {300, 110});
    next.localPosition = {0, -170, 0};
    auto& play = Widgets::AddSprite(next, "Icon", "Sprites/icon/play", {76, 76});
    play.localPosition = {0, 0, 0};
    next.onClick.Subscribe([this] { OnNextClick(); });
    auto& retry = Widgets::AddIconButton(card, "retryBtn", "Sprites/icon/restart", 104);
    retry.localPosition = {-200, -290, 0};
    retry.onClick.Subscribe([this] { OnRetryClick(); });
    auto& home = Widgets::AddIconButton(card, "homeBtn", "Sprites/icon/home", 104);
    home.localPosition = {200, -290, 0};
    home.onClick.Subscribe([this] { OnHomeBtnClick(); });

    // Everything sits on the card, so nothing covers the in-game cards behind
    // it: rate and share beside Next, the daily button between Retry and Home.
    auto& q = card.Add<eng::Node>("qBtn");
    q.localPosition = {0, -170, 0};
    // The resting height that OnEnter() slides back to; keep it equal to the y set just above.
    qBtnY_ = -170;
    auto& rate = Widgets::AddIconButton(q, "commentBtn", "Sprites/icon/rate", 96);
    rate.localPosition = {-226, 0, 0};
    rate.onClick.Subscribe([this] { OnCommentBtnClick(); });
    auto& share = Widgets::AddIconButton(q, "shareBtn", "Sprites/icon/share", 96);
    share.localPosition = {226, 0, 0};
    share.onClick.Subscribe([this] { OnShareBtnClick(); });
    qBtn = &q;

    auto& ed = ResultCard::AddDailyButton(card, {0, -290});
    ed.onClick.Subscribe([this] { OnEDBtnClick(); });
    edBtn = &ed;
}

void GameOver::OnEnter() {
    Show();
    if (edDesPos == 0) edDesPos = edBtn->localPosition.x;
    PlayPause::Main().Run();
    ResultCard::SlideInCard(*panel);
    // A slide still running from an earlier entry would pull against the new one.
    eng::Tweens::KillTarget(*qBtn);
    // Starts 500 units above its place, at -170 + 500 = 330, and drops back to -170. Rate and
    // share are children of this node and travel with it.
    qBtn->localPosition.y = qBtnY_ + 500;
    eng::Tweens::LocalMoveY(*qBtn, qBtnY_, 0.4f);
    ResultCard::SlideInDailyButton(*edBtn, edBtnTweener, edDesPos);
    RefreshPanel();
    RootCalls::Get().ShowADInter("GameOver");
}

// Without the cancel the routine would go on switching stars on in a hidden panel.
void GameOver::OnExit() {
    Hide();
    starRoutine_.Cancel();
}

void GameOver::RefreshPanel() {
    auto& gm = GameManager::Instance();
    const int m = gm.model(), t = gm.level(), s = gm.stage();
    // The controller stored the win (state/StageWin.h); the panel shows it.
    const WinRecord& won = gm.lastWin;
    const int n = won.moves, best = won.bestStep;
    lastWin = won.stage;
    GameCommands::RefreshHud();
    if (won.hintForWins)
        Toast::PopTip(WinHints::HintGivenText(RootCalls::Get().language() == Language::Chinese));
    const int starsWon = won.shownStars;

    StarAction(starsWon);
    // Places without a star are cleared here. With two stars won this touches stars[2] alone, and
    // its grey picture shows through.
    for (int i = starsWon; i < 3; ++i) stars[i]->SetActive(false);
    ResultCard::RefreshDailyButton(*edBtn);

    const auto& texts = SysLanManager::Instance();
    title->text = texts.congratulation;
    stepsText->text = texts.moveStep + "  " + std::to_string(n);
    // Shows the stored record against the stage's best solution: a record of 14 moves where 12 are
    // enough reads "14/12". The -1 stands for no stored record.
    const int record = Prefs::Store().GetInt(PlayerPre::NmBestKey(m, t, s), -1);
    bestText->text = texts.bestScore + "  " + std::to_string(record) + "/" + std::to_string(best);
    RootCalls::Get().PlaySound("pass the level", true);
}

// Hides the stars, waits half a second, then brings them in one by one. Each wait equals the 0.4 s
// tween, so a star has landed before the next starts; three stars take 0.5 + 3 x 0.4 = 1.7 s.
eng::Routine GameOver::StarRoutine(int starObtain) {
    for (eng::Node* s : stars) s->SetActive(false);
    co_await eng::Wait(0.5f);
    // The second bound keeps a larger count inside the array of three.
    for (int i = 0; i < starObtain && i < 3; ++i) {
        eng::Node& s = *stars[i];
        s.SetActive(true);
        // Each star starts at one and a half times its size and transparent, then shrinks and
        // fades in together. Setting both values also repairs a star whose tween was cut short.
        s.localScale = {1.5f, 1.5f, 1.5f};
        eng::Tweens::ScaleTo(s, {1, 1, 1}, 0.4f)->SetEase(eng::Ease::InSine);
        s.alpha = 0;
        eng::Tweens::FadeTo(s, 1, 0.4f);
        co_await eng::Wait(0.4f);
    }
}

// Can be called at any time. The old routine and its tweens are stopped first, or two runs would
// switch and scale the same stars.
void GameOver::StarAction(int starObtain) {
    starRoutine_.Cancel();
    for (eng::Node* s : stars) eng::Tweens::KillTarget(*s);
    starRoutine_ = eng::StartRoutine(StarRoutine(starObtain));
}

// Loads for the level the manager holds now, so set_level() has to come before it.
void GameOver::ReadLevelData() {
    auto& gm = GameManager::Instance();
    gm.LoadLevelDatas(gm.model(), gm.level());
}

// Moves the manager on to the following stage and has the in-game panel play it. From stage 5 of
// level 3 that is stage 6; from the last stage of level 3 it is stage 1 of level 4.
void GameOver::OnNextClick() {
    PanelKit::ButtonSound();
    auto& gm = GameManager::Instance();
    auto& ui = UIManager::Instance();
    const int t = gm.level(), s = gm.stage();
    // Level 8 has no successor, so this returns before the stage or level is changed.
    if (t > 7) {
        ui.PopPanel();
        ui.SwitchPanel(UIPanelType::ModeNorSelect);
        return;
    }
    if (s < StageRecord::StageCount(gm.model())) {
        gm.set_stage(s + 1);
    } else {
        gm.set_level(t + 1);
        ReadLevelData();
        gm.set_stage(1);
    }
    // The manager already holds the new stage here, and Retry() is the same call that
    // OnRetryClick() uses to play the current one.
    ui.PopPanel();
    GameCommands::Retry();
    RootCalls::Get().ShowADInter("On Game Over UI click next stage button");
}

void GameOver::OnRetryClick() {
    PanelKit::ButtonSound();
    UIManager::Instance().PopPanel();
    GameCommands::Retry();
    RootCalls::Get().ShowADInter("On Game Over UI click retry");
}

void GameOver::OnHomeBtnClick() {
    PanelKit::ButtonSound();
    auto& ui = UIManager::Instance();
    ui.PopPanel();
    ui.SwitchPanel(UIPanelType::GameStart);
}

// Pushed on top without popping, so the result panel stays in the stack beneath.
void GameOver::OnEDBtnClick() {
    PanelKit::ButtonSound();
    UIManager::Instance().PushPanel(UIPanelType::EveryDay);
}

void GameOver::OnCommentBtnClick() {
    PanelKit::ButtonSound();
    Rate::RateStar();
}

void GameOver::OnShareBtnClick() {
    PanelKit::ButtonSound();
    ShareShot::Share();
}

void GameOver::OnHitClick() {
    PanelKit::ButtonSound();
}
