/*
 * Runs the number-tile screen: it owns the controller and the touch routing, and switches between
 * the ready and play views. Two flags, one for the controller and one for touch, record what Pause
 * and Resume asked for; touch is live only while the HUD itself is on as well. Whether a saved
 * game exists decides which view opens. Clock readings arrive through countEvent, while
 * RefreshPanel sets the other texts. A change to or from the daily challenge needs PlaceButtons
 * and RefreshPanel again.
 */
#include "ui/TileHud.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "play/InputHandler.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/GameLayout.h"
#include "ui/GameSprites.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"
#include "state/WinHints.h"

namespace {
// The clock text of a save: its second "-"-separated field ("" when absent).
std::string SavedClock(const std::string& save) {
    // For "x-12.5-y" the dashes are at 1 and 6, so four characters from index 2 give "12.5". With
    // a single dash, everything after it is the clock.
    const size_t first = save.find('-');
    if (first == std::string::npos) return {};
    const size_t second = save.find('-', first + 1);
    return save.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
}  // namespace

// The dispatcher calls handlers; the controller only needs the touch-down.
class TileHud::TouchForward : public InputHandler {
public:
    explicit TouchForward(TilePlay& play) : play_(play) {}
    void HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) override { play_.HandleTouchDown(touch, hit); }
    void HandleTouchMove(eng::Vec2 touch) override { play_.HandleTouchMove(touch); }
    void HandleTouchUp(eng::Vec2 touch) override { play_.HandleTouchUp(touch); }

private:
    TilePlay& play_;
};

TileHud::TileHud() : eng::Node("m3UI") {
    playArea_ = &Add<eng::Node>("PlayArea");
    playArea_->localScale = eng::Vec3(100, 100, 1);  // board space
    play_ = std::make_unique<TilePlay>(*playArea_);
    gamePlay = play_.get();
    forward_ = std::make_unique<TouchForward>(*play_);
    input_.handles = {forward_.get()};
    input_.hitLayers = 1u << TilePlay::kTileLayer;

    playUI = &Add<eng::Node>("playUI");
    auto& info = playUI->Add<eng::Node>("Info");
    info.localPosition = {0, GameLayout::kInfoRowY, 0};
    auto lv = GameLayout::AddInfoCard(info, "Level", "levelLabel", "levelText", -228);
    auto tm = GameLayout::AddInfoCard(info, "Time", "timeLabel", "timeText", 0);
    auto best = GameLayout::AddInfoCard(info, "Best", "bestLabel", "bestScoreText", 228);
    levelLabel = lv.caption, levelText = lv.value;
    timeLabel = tm.caption, timeText = tm.value;
    tm_ = tm.card;
    bestLabel = best.caption, bestScoreText = best.value;

    // The daily challenge counts down: its card takes the clock's place, the
    // limit sits under the row.
    auto& daily = playUI->Add<eng::Node>("Daily");
    daily.localPosition = {0, GameLayout::kInfoRowY, 0};
    auto left = GameLayout::AddInfoCard(daily, "Left", "leftTime", "leftTimeText", 0);
    leftTime = left.caption, leftTimeText = left.value;
    leftTimeText->color = Theme::dangerFace.bottom;
    limitTimeLabel = &Widgets::AddLabel(daily, "limitTimeLabel", "", Theme::captionSize + 2, Theme::paper,
                                        {400, 40}, true);
    limitTimeLabel->localPosition = {0, -80, 0};
    edModelTitle = &Widgets::AddLabel(*playUI, "edModelTitle", "", Theme::captionSize + 4, Theme::paper,
                                      {460, 40}, true);
    edModelTitle->localPosition = {0, GameLayout::kSubtitleY, 0};

    auto& row = playUI->Add<eng::Node>("buttons");
    row.localPosition = {0, GameLayout::kButtonRowY, 0};
    // Other methods pick these by index: 0 undo, 1 give up, 2 restart, 3 hint. A new order here
    // needs the same change in PlaceButtons, StartPlay and the hintBtn line.
    btns = {&GameLayout::AddPlayButton(row, "undoBtn", GameSprites::undo, -225),
            &GameLayout::AddPlayButton(row, "rebornBtn", GameSprites::giveUp, -75),
            &GameLayout::AddPlayButton(row, "restartBtn", GameSprites::restart, 75),
            &GameLayout::AddPlayButton(row, "hintBtn", GameSprites::hint, 225)};
    hintBtn = btns[3];
    tipText = &GameLayout::AddHintBadge(*hintBtn);

    readyUI = &Add<eng::Node>("readyUI");
    auto& title = Widgets::AddLabel(*readyUI, "title", "", Theme::titleSize, Theme::paper, {640, 90}, true);
    title.localPosition = {0, GameLayout::kInfoRowY, 0};
    startBtn = &Widgets::AddModeButton(*readyUI, "startBtn", Theme::nPuzzleFace, {420, 128});
    startBtn->localPosition = {0, GameLayout::kButtonRowY, 0};

    clockSubscription_ = gamePlay->countEvent.Subscribe([this](float t) { PlayTimeCount(t); });
    activeSelf = false;
}

TileHud::~TileHud() {
    // Touches stop and the clock handler goes first, while the controller still exists: gamePlay
    // and the touch forwarder both refer to the object that play_ frees.
    input_.Disable();
    gamePlay->countEvent.Unsubscribe(clockSubscription_);
    play_.reset();  // its boards live under PlayArea, which goes with this node
}

void TileHud::SetEnabled(bool on) {
    if (on == activeSelf) return;
    activeSelf = on;
    if (on) {
        // A Pause outlasts switching off and on: controllerOn_ keeps its value, and a paused
        // controller waits for Resume.
        if (controllerOn_) gamePlay->OnEnable();
        OnEnable();
    } else {
        for (eng::Button* b : btns) b->SetActive(true);
        gamePlay->OnDisable();
    }
    UpdateInput();
}

// The controller's own OnEnable has already run unless it was paused. Without a save, Pause comes
// after the target is loaded and stops the controller and touches. With a save, the dialog is
// shown only if the panel has set one.
void TileHud::OnEnable() {
    if (Prefs::Store().GetString(gamePlay->SaveKey(), "").empty()) {
        InPlayUI(false);
        gamePlay->LoadTarget();
        Pause();
    } else {
        InPlayUI(true);
        if (contiuneOrRestart) GameLayout::ShowDialog(*contiuneOrRestart, true);
        gamePlay->StartPlay();
    }
    PlaceButtons();
}

// With restart hidden in the daily challenge, the other three close the gap: undo at -150, give up
// at 0, hint at 150.
void TileHud::PlaceButtons() {
    // Only the horizontal place of the buttons changes.
    const bool daily = GameManager::Instance().ed();
    btns[0]->localPosition.x = daily ? -150 : -225;
    btns[1]->localPosition.x = daily ? 0 : -75;
    btns[3]->localPosition.x = daily ? 150 : 225;
    btns[2]->SetActive(!daily);
}

void TileHud::PlayTimeCount(float time) {
    (GameManager::Instance().ed() ? leftTimeText : timeText)->text = Seconds(time);
}

// Leaves the ready screen. A board that already exists is shown and retried; otherwise the
// controller starts a game. The Pause made for the ready screen is not undone here: controllerOn_
// and inputOn_ stay false until Resume.
void TileHud::StartPlay() {
    gamePlay->ClearTarget();
    InPlayUI(true);
    if (gamePlay->board) {
        gamePlay->ShowBoard(true);
        gamePlay->Retry();
    } else {
        gamePlay->StartPlay();
    }
    for (eng::Button* b : btns) b->SetActive(true);
    if (GameManager::Instance().ed()) btns[2]->SetActive(false);
}

// Leaving play switches off each button as well, but entering it does not switch them on again;
// StartPlay and SetEnabled(false) do that.
void TileHud::InPlayUI(bool inPlay) {
    readyUI->SetActive(!inPlay);
    playUI->SetActive(inPlay);
    edModelTitle->SetActive(inPlay && GameManager::Instance().ed());
    if (!inPlay)
        for (eng::Button* b : btns) b->SetActive(false);
}

void TileHud::Pause() {
    if (controllerOn_) gamePlay->OnDisable();
    controllerOn_ = false;
    inputOn_ = false;
    UpdateInput();
}

void TileHud::Resume() {
    PlayPause::Main().Run();
    // While the HUD is off the controller is left alone and only the flags change;
    // SetEnabled(true) enables it later.
    if (!controllerOn_ && activeSelf) gamePlay->OnEnable();
    controllerOn_ = true;
    inputOn_ = true;
    UpdateInput();
}

void TileHud::UpdateInput() {
    if (activeSelf && inputOn_)
        input_.Enable();
    else
        input_.Disable();
}

std::string TileHud::Seconds(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

std::string TileHud::LimitText(int level, bool chinese) {
    // These two times go to the log alone and do not affect the limit shown.
    const float b0 = PlayerPre::GetBestTime(level, 0);
    const float e = PlayerPre::GetEDBestTime(level, 0);
    eng::LogInfo("BestTime : " + Seconds(b0) + "    edBestTime : " + Seconds(e));
    // The controller enforces this limit; it is taken from the same place.
    const int limit = static_cast<int>(TilePlay::DailyLimit(level));
    return SysLanManager::Instance().limit + std::to_string(limit) + (chinese ? " 秒" : " s");
}

void TileHud::RefreshBest() {
    const float b = PlayerPre::GetBestTime(GameManager::Instance().level(), -1);
    // A time of zero or less counts as no record.
    bestScoreText->text = b <= 0 ? "--" : Seconds(b);
}

void TileHud::RefreshPanel() {
    GameManager& gm = GameManager::Instance();
    SysLanManager& lan = SysLanManager::Instance();
    const int L = gm.level();
    timeLabel->text = lan.time;
    levelLabel->text = lan.level;
    bestLabel->text = lan.bestScore;
    readyUI->FindAs<eng::Label>("title")->text = lan.target;
    startBtn->FindAs<eng::Label>("Text")->text = gm.ed() ? lan.startChallenge : lan.start;
    // The board side is the level plus 2, so level 1 shows "3×3".
    levelText->text = std::to_string(L + 2) + "×" + std::to_string(L + 2);
    tipText->text = WinHints::BadgeText(gm.tipCount());
    RefreshBest();
    // The daily puzzle line, as the panel writes it for the sliding modes.
    edModelTitle->FindAs<eng::Label>("")->text = lan.puzzle + " " + (lan.IsChinese() ? "三" : "3");

    const std::string save = Prefs::Store().GetString(gamePlay->SaveKey(), "");
    eng::Node* daily = playUI->Find("Daily");
    // Each branch sets the visibility of both clock cards and their labels, because the same HUD
    // serves free play and the daily challenge in turn.
    if (gm.ed()) {
        levelLabel->SetActive(false);
        timeLabel->SetActive(false);
        bestLabel->SetActive(false);
        daily->SetActive(true);
        tm_->SetActive(false);
        leftTime->SetActive(true);
        leftTime->text = lan.leftTime;
        limitTimeLabel->SetActive(true);
        limitTimeLabel->text = LimitText(L, lan.IsChinese());
        if (!save.empty()) timeText->text = SavedClock(save);
    } else {
        levelLabel->SetActive(true);
        timeLabel->SetActive(true);
        bestLabel->SetActive(true);
        daily->SetActive(false);
        tm_->SetActive(true);
        leftTime->SetActive(false);
        limitTimeLabel->SetActive(false);
        if (!save.empty()) {
            const std::string clock = SavedClock(save);
            float t = 0;
            auto [end, ec] = std::from_chars(clock.data(), clock.data() + clock.size(), t);
            // from_chars stops at the first character it cannot use, so "12x" would pass as 12
            // without the end check. It also accepts "inf" and "nan", which isfinite turns away.
            // An empty clock fails with an error code, and 0.00 is shown.
            if (ec != std::errc() || end != clock.data() + clock.size() || !std::isfinite(t)) {
                eng::LogWarning("TileHud: the saved clock \"" + clock + "\" is not a number; 0 shown");
                t = 0;
            }
            timeText->text = Seconds(t);
        }
    }
}
