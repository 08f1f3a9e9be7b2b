/*
 * Builds the move-counting HUD around a ModelNorPlay child and keeps its labels in step with play.
 * The play object reports moves through sliderEvent; PlayStep adds them to moveCount, which is
 * also copied to GameManager's mnOpCount. RefreshPanel redraws captions, record and hint badge
 * from GameManager, SysLanManager and Prefs. The HUD stays inactive until SetEnabled(true).
 */
#include "ui/ModelNorGameUI.h"

#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/GameLayout.h"
#include "ui/GameSprites.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

ModelNorGameUI::ModelNorGameUI() : eng::Node("mnUI") {
    gamePlay = &Add<ModelNorPlay>();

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
    auto& badge = hintBtn->Add<eng::RoundRect>("TipBadge");
    badge.size = {58, 58};
    // Half of 58, which rounds the square badge into a circle.
    badge.radius = eng::Corners::All(29);
    badge.color = Theme::dangerFace.bottom;
    badge.localPosition = {44, 44, 0};
    tipText = &Widgets::AddLabel(badge, "tipText", "", Theme::captionSize + 2, Theme::paper, {58, 58}, true);

    subscription_ = gamePlay->sliderEvent.Subscribe([this](int count) { PlayStep(count); });
    activeSelf = false;
}

ModelNorGameUI::~ModelNorGameUI() {
    // Runs while the Node base still holds its children, so gamePlay is valid here; the handler
    // captured this and must not outlive it.
    gamePlay->sliderEvent.Unsubscribe(subscription_);
}

void ModelNorGameUI::SetEnabled(bool on) {
    // Repeating the current state returns early, so a second SetEnabled(true) cannot wipe a
    // running count.
    if (on == activeSelf) return;
    activeSelf = on;
    if (on)
        moveCount = 0;
    else
        gamePlay->OnDisable();
}

void ModelNorGameUI::PlayStep(int count) {
    moveCount += count;
    moveText->text = std::to_string(moveCount);
    GameManager::Instance().mnOpCount = moveCount;
}

// Sets an absolute count where PlayStep adds: from 7, PlayStep(1) gives 8 and SetPlayStep(3) gives
// 3.
void ModelNorGameUI::SetPlayStep(int count) {
    moveCount = count;
    moveText->text = std::to_string(moveCount);
    GameManager::Instance().mnOpCount = moveCount;
}

std::string ModelNorGameUI::RecordText(int model, int level, int stage) {
    // -1 marks a stage without a record and shows as a dash: record 12 with bestStep 9 gives
    // "12/9", no record and no stage data give "-/0".
    const int r = Prefs::Store().GetInt(PlayerPre::NmBestKey(model, level, stage), -1);
    std::string text = r == -1 ? "-" : std::to_string(r);
    const StageList& stages = GameManager::Instance().levelDatas();
    int best = 0;
    // Stages count from 1, the list from 0; a stage outside the list or with a null entry leaves
    // best at 0.
    if (stage >= 1 && stage <= static_cast<int>(stages.size()) && stages[stage - 1])
        best = stages[stage - 1]->bestStep;
    return text + "/" + std::to_string(best);
}

void ModelNorGameUI::RefreshPanel() {
    GameManager& gm = GameManager::Instance();
    SysLanManager& lan = SysLanManager::Instance();
    moveLabel->text = lan.moveStep;
    levelLabel->text = lan.LevelName(gm.level());
    tgLabel->text = lan.bestScore;
    levelText->text = std::to_string(gm.stage());
    moveText->text = std::to_string(moveCount);
    const bool daily = gm.ed();
    // The daily challenge hides the three captions, while the values beside them are still
    // written.
    levelLabel->SetActive(!daily);
    tgLabel->SetActive(!daily);
    moveLabel->SetActive(!daily);
    tgStep->text = RecordText(gm.model(), gm.level(), gm.stage());
    const int tips = gm.tipCount();
    tipText->text = tips <= 0 ? "+" : std::to_string(tips);
}

void ModelNorGameUI::Puase() {
    gamePlay->input().Disable();
}

void ModelNorGameUI::Resume() {
    // Only a stage in play takes touches again: a hidden HUD has no stage.
    if (activeSelf && gamePlay->boardGO) gamePlay->input().Enable();
}
