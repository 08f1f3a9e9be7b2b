/*
 * Shows the tiers of the current sliding mode with their progress and locks, and opens the one
 * tapped. RefreshPanel reads the mode and its counts from GameManager and can leave the list at
 * once when the mode's guide key is still 0. SelectLevel stores the tier there first, because both
 * ways on, ShowTip for a closed tier and ReadLevelData for an open one, read it back. The slide-in
 * helper for two-column button grids is defined here as well.
 */
#include "ui/ModeNorSelect.h"

#include "core/Mode.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Sprite.h"
#include "engine/base/Tween.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/PanelKit.h"
#include "ui/RootCalls.h"
#include "ui/SelectHeader.h"
#include "ui/SelectSprites.h"
#include "state/StageRecord.h"
#include "ui/Widgets.h"

namespace {

// One stat row of a tier button: an icon and a number.
void AddStat(eng::Node& parent, const char* name, const char* icon, float y) {
    // The icon node takes the stat's name plus "_Img", while the label keeps the plain name that
    // RefreshPanel writes to.
    auto& img = Widgets::AddSprite(parent, std::string(name) + "_Img", icon, {34, 34});
    img.localPosition = {-58, y, 0};
    auto& num = Widgets::AddLabel(parent, name, "0/0", Theme::captionSize, Theme::paper, {150, 36}, true);
    // Left alignment keeps the start of the number fixed beside its icon as the count grows from
    // "0/0" to more digits.
    num.align = eng::TextAlign::Left;
    num.localPosition = {32, y, 0};
}

}  // namespace

// The target places must match those set in the callers' BuildLayout. For i = 3 the button starts
// at x 620, y 260 - 182 = 78, waits 0.1 s and ends at x 144. Null entries are skipped but still
// use up their place in the grid.
void SlideInTwoColumns(eng::Button* const* buttons, int count) {
    for (int i = 0; i < count; ++i) {
        eng::Button* b = buttons[i];
        if (b == nullptr) continue;
        // A slide left over from a quick return to the panel would keep moving x against the new
        // one, so it is stopped before the button is put back at its start.
        eng::Tweens::KillTarget(*b);
        b->localPosition = {static_cast<float>(i % 2 * 1240 - 620), static_cast<float>(260 - (i / 2) * 182),
                            0};
        eng::Tweens::LocalMoveX(*b, static_cast<float>(i % 2 * 288 - 144), 0.5f)
            ->SetEase(eng::Ease::OutSine)
            ->SetDelay((i / 2) * 0.1f);
    }
}

void ModeNorSelect::BuildLayout(eng::FadeGroup& root) {
    title = &SelectHeader::Add(root, "title", [this] { OnBackClick(); });
    // The handler looks at tipPanel when the key is pressed, not when it is bound, so it may be
    // bound here although the dialog is created further down. An open message takes the key first,
    // and only the next press leaves the list.
    backKey_.Bind(this, [this] {
        if (tipPanel->activeSelf)
            OnOKBtnClick();
        else
            OnBackClick();
    });

    SelectHeader::AddTotals(root);  // the mode's totals

    auto& btns = root.Add<eng::Node>("Btns");
    btns.localPosition = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        auto& b = Widgets::AddModeButton(btns, "Level" + std::to_string(i + 1),
                                         i % 2 == 0 ? Theme::unblockFace : Theme::escapeFace, {270, 164},
                                         Theme::bodySize);
        b.localPosition = {static_cast<float>(i % 2 * 288 - 144), static_cast<float>(260 - (i / 2) * 182), 0};
        b.Find("Text")->SetActive(false);
        auto& name = Widgets::AddLabel(b, "mode_text", "", Theme::bodySize, Theme::paper, {250, 50}, true);
        name.localPosition = {0, 46, 0};
        auto& stats = b.Add<eng::Node>("Ls");
        stats.localPosition = {-20, -24, 0};
        AddStat(stats, "Lv_num", "Sprites/icon/pai", 10);
        AddStat(stats, "star_num", SelectSprites::star, -34);
        auto& badge = Widgets::AddSprite(b, "pai_yy", SelectSprites::badgeOpen, {64, 64});
        badge.localPosition = {96, -30, 0};
        // Lock and badge share one spot. RefreshPanel keeps exactly one of them active.
        auto& lock = Widgets::AddSprite(b, "suo", SelectSprites::lock, {70, 70});
        lock.localPosition = {96, -30, 0};
        b.onClick.Subscribe([this, i] { SelectLevel(i + 1); });
        levelBtns[i] = &b;
    }

    auto d = Widgets::AddDialog(root, "tipPanel", {580, 400});
    auto& box = *d.box;
    auto& lockIcon = Widgets::AddSprite(box, "Lock", SelectSprites::lock, {96, 96});
    lockIcon.localPosition = {0, 150, 0};
    // Both language labels lie in the same place, and ShowTip turns on the one that fits the
    // current language.
    for (const char* name : {"Tip_Ch", "Tip_En"}) {
        auto& tip = Widgets::AddLabel(box, name, "", Theme::bodySize - 4, Theme::ink, {520, 160});
        tip.wrap = true;
        tip.localPosition = {0, 20, 0};
    }
    auto& ok = Widgets::AddTextButton(box, "OK_Btn", "OK", Theme::primaryFace, {260, 90});
    ok.localPosition = {0, -130, 0};
    ok.onClick.Subscribe([this] { OnOKBtnClick(); });
    // A tap on the dimmed surroundings closes the message just like the OK button.
    d.dim->onClick.Subscribe([this] { OnOKBtnClick(); });
    tipPanel = d.root;
    tipPanel->SetActive(false);
}

void ModeNorSelect::OnEnter() {
    Show();
    tipPanel->SetActive(false);
    SlideInTwoColumns(levelBtns.data(), static_cast<int>(levelBtns.size()));
    // Refreshing comes last because it may switch to another panel straight away.
    RefreshPanel();
}

void ModeNorSelect::OnExit() {
    Hide();
}

void ModeNorSelect::RefreshPanel() {
    auto& gm = GameManager::Instance();
    const int model = gm.model();
    // Modes without tiers stop here, before their number is used to look up stage counts and
    // texts.
    if (!IsSliding(ModeOf(model))) {
        eng::LogWarning("ModeNorSelect: mode " + std::to_string(model) + " has no tiers");
        return;
    }
    // While the guide key is 0 the first tier is chosen as if it had been tapped, button sound
    // included, and the texts below are left unfilled.
    if (Prefs::Store().GetInt(PlayerPre::GuideKey(model), 0) == 0) {
        SelectLevel(1);
        return;
    }
    // The summary shown must be this mode's.
    if (gm.stagesStarCounts.columns() != StageRecord::StageCount(model))
        RootCalls::Get().SetModelRecord(model);
    const auto& texts = SysLanManager::Instance();
    for (int t = 0; t < 8; ++t) PanelKit::SetText(*levelBtns[t], "mode_text", texts.levelsName[t]);
    title->text = ModeOf(model) == Mode::Unblock ? texts.unblock : texts.escape;

    const int count = gm.modelStageCount[ModeIndex(ModeOf(model))];
    // The count is the number of stages in one tier. With 20 stages the mode total is 160, and
    // each tier below shows its passes out of 20 and its stars out of 60, three per stage.
    SelectHeader::SetTotals(*canvasGroup, gm.passedStagesAmount(), gm.modelStarAmount(), count * 8);
    for (int t = 1; t <= 8; ++t) {
        eng::Button& b = *levelBtns[t - 1];
        PanelKit::SetText(b, "Ls/Lv_num",
                          std::to_string(gm.stagesPassCounts[t - 1]) + "/" + std::to_string(count));
        PanelKit::SetText(b, "Ls/star_num",
                          std::to_string(gm.levelsStar[t - 1]) + "/" + std::to_string(count * 3));
        auto* badge = b.FindAs<eng::Sprite>("pai_yy");
        // The opacity is reset first, since an earlier refresh may have left the badge at 128
        // before the tier was completed.
        badge->color.a = 255;
        // A tier's state hangs on the stored value of its stage 1: negative, as with the default
        // -1, means locked, and 0 or more means open. An open tier shows the open badge at half
        // opacity until all its stages are passed, then the done badge at full opacity.
        const int first = PlayerPre::GetLvKey(model, t, 1, -1);
        if (gm.stagesPassCounts[t - 1] >= count) {
            badge->SetSprite(SelectSprites::badgeDone);
        } else if (first >= 0) {
            badge->SetSprite(SelectSprites::badgeOpen);
            badge->color.a = 128;
        }
        const bool locked = first < 0;
        PanelKit::SetActive(b, "suo", locked);
        badge->SetActive(!locked);
    }
}

void ModeNorSelect::SelectLevel(int level) {
    PanelKit::ButtonSound();
    auto& gm = GameManager::Instance();
    // The tier is stored even if it turns out to be locked, because ShowTip takes it from
    // GameManager to word its message.
    gm.set_level(level);
    if (PlayerPre::GetLvKey(gm.model(), level, 1, -1) < 0) {
        tipPanel->SetActive(true);
        ShowTip();
        return;
    }
    // The stage data has to be loaded before the switch, as the stage grid opens on the tier
    // chosen here.
    ReadLevelData();
    PanelKit::SwitchTo(UIPanelType::Levels);
}

bool ModeNorSelect::ReadLevelData() {
    auto& gm = GameManager::Instance();
    // The path is only kept in fileName; the load itself goes by mode and tier number.
    fileName = (eng::Assets::Root() / LevelFileName(gm.model(), gm.level())).string();
    return gm.LoadLevelDatas(gm.model(), gm.level());
}

void ModeNorSelect::ShowTip() {
    auto& gm = GameManager::Instance();
    const int level = gm.level();
    if (level < 2 || level > 8) return;  // tier 1 is always open
    const int count = gm.modelStageCount[gm.model() - 1];
    // A tier opens after half the stages of the one before it, rounded down. Arrays count from 0,
    // so level - 2 is the previous tier: for tier 3 it is index 1, tier 2. With 20 stages and 4
    // passed there, 10 - 4 = 6 are missing.
    const int missing = count / 2 - gm.stagesPassCounts[level - 2];
    const std::string& name = SysLanManager::Instance().levelsName[level - 2];
    eng::Node& box = *tipPanel->Find("BG");
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    PanelKit::SetActive(box, "Tip_Ch", chinese);
    PanelKit::SetActive(box, "Tip_En", !chinese);
    if (chinese)
        PanelKit::SetText(box, "Tip_Ch", StageRecord::LockedTierTipCh(missing, name));
    else
        PanelKit::SetText(box, "Tip_En", StageRecord::LockedTierTipEn(missing, name));
    // The caption is set at each showing, so it follows a change of language.
    PanelKit::SetText(box, "OK_Btn/Text", SysLanManager::Instance().ok);
    Widgets::PopIn(box);
}

void ModeNorSelect::OnOKBtnClick() {
    PanelKit::ButtonSound();
    // The message is only hidden, so the same dialog serves the next locked tier.
    tipPanel->SetActive(false);
}

void ModeNorSelect::OnBackClick() {
    PanelKit::ButtonSound();
    PanelKit::SwitchTo(UIPanelType::GameStart);
}
