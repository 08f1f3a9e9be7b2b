/*
 * Builds the HUD for the sliding modes and fills its labels from the game state. Move counts are
 * pushed: a slider event makes the HUD read the controller's count again. The other texts are
 * pulled by RefreshPanel, which has to run after the mode, stage, language or hint count changes.
 * The HUD starts switched off.
 */
#include "ui/SlidingHud.h"

#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/GameLayout.h"
#include "ui/GameSprites.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"
#include "state/WinHints.h"

SlidingHud::SlidingHud() : eng::Node("mnUI") {
    gamePlay = &Add<SlidingPlay>();

    auto& info = Add<eng::Node>("Info");
    info.localPosition = {0, GameLayout::kInfoRowY, 0};
    auto level = GameLayout::AddInfoCard(info, "Level", "levelLabel", "levelText", -228);
    auto move = GameLayout::AddInfoCard(info, "Move", "moveLabel", "moveText", 0);
    auto best = GameLayout::AddInfoCard(info, "Best", "tgLabel", "tgStep", 228);
    levelLabel = level.caption, levelText = level.value;
    moveLabel = move.caption, moveText = move.value;
    tgLabel = best.caption, tgStep = best.value;

    buttons = &Add<eng::Node>("buttons");
    buttons->localPosition = {0, GameLayout::kButtonRowY, 0};
    restartBtn = &GameLayout::AddPlayButton(*buttons, "restartBtn", GameSprites::restart, -200);
    undoBtn = &GameLayout::AddPlayButton(*buttons, "undoBtn", GameSprites::undo, 0);
    hintBtn = &GameLayout::AddPlayButton(*buttons, "hintBtn", GameSprites::hint, 200);
    tipText = &GameLayout::AddHintBadge(*hintBtn);

    // The event's number is ignored; the count is read from the controller. The handler captures
    // this, so the destructor has to unsubscribe it.
    subscription_ = gamePlay->sliderEvent.Subscribe([this](int) { ShowMoves(); });
    activeSelf = false;
}

SlidingHud::~SlidingHud() {
    gamePlay->sliderEvent.Unsubscribe(subscription_);
}

// Switching on only sets the flag and starts no stage. OnDisable runs just on a change from on to
// off.
void SlidingHud::SetEnabled(bool on) {
    if (on == activeSelf) return;
    activeSelf = on;
    if (!on) gamePlay->OnDisable();
}

void SlidingHud::ShowMoves() {
    moveText->text = std::to_string(gamePlay->moves());
}

std::string SlidingHud::RecordText(int model, int level, int stage) {
    // -1 stands for no record, so a stored 0 would still show as 0. With a best solution of 12, a
    // record of 15 gives "15/12" and no record gives "-/12".
    const int r = Prefs::Store().GetInt(PlayerPre::NmBestKey(model, level, stage), -1);
    std::string text = r == -1 ? "-" : std::to_string(r);
    return text + "/" + std::to_string(BestStep(stage));
}

// Stages count from 1 and the list from 0, so stage 3 reads entry 2. A stage out of range or an
// empty entry gives 0.
int SlidingHud::BestStep(int stage) {
    const StageList& stages = GameManager::Instance().levelDatas();
    if (stage >= 1 && stage <= static_cast<int>(stages.size()) && stages[stage - 1])
        return stages[stage - 1]->bestStep;
    return 0;
}

void SlidingHud::RefreshPanel() {
    GameManager& gm = GameManager::Instance();
    SysLanManager& lan = SysLanManager::Instance();
    const bool daily = gm.ed();
    moveLabel->text = lan.moveStep;
    ShowMoves();
    if (daily) {
        // The drawn stage's own number and record mean nothing here: the card
        // names the challenge (1 UNBLOCK, 2 ESCAPE) and its target moves.
        levelLabel->text = lan.daily;
        levelText->text = std::to_string(gm.model());
        tgLabel->text = lan.targetMoves;
        tgStep->text = std::to_string(BestStep(gm.stage()));
    } else {
        levelLabel->text = lan.LevelName(gm.level());
        levelText->text = std::to_string(gm.stage());
        tgLabel->text = lan.bestScore;
        tgStep->text = RecordText(gm.model(), gm.level(), gm.stage());
    }
    tipText->text = WinHints::BadgeText(gm.tipCount());
}

void SlidingHud::Pause() {
    gamePlay->input().Disable();
}

void SlidingHud::Resume() {
    // Only a stage in play takes touches again: a hidden HUD has no stage.
    if (activeSelf && gamePlay->boardGO) gamePlay->input().Enable();
}
