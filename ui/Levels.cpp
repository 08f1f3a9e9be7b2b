/*
 * Builds the stage grid once and dresses it again on a refresh. BuildLayout makes the buttons with
 * their child nodes and keeps pointers to them; RefreshPanel follows those pointers, so the layout
 * must exist first. The refresh takes mode and tier from GameManager, gives the buttons their
 * face, lock, stars or gift, and scrolls to the last open stage. A tap runs SelectLv, which asks
 * the stored record again instead of trusting the button's look, then stores the stage in
 * GameManager and switches panel.
 */
#include "ui/Levels.h"

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "engine/base/Sprite.h"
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

Levels::Levels() : BasePanel(UIPanelType::Levels), height(6143) {
    for (int i = 0; i < 9; ++i) btnBg[i] = SelectSprites::StageFace(i);
    star = SelectSprites::star;
    starGray = SelectSprites::starGray;
}

void Levels::BuildLayout(eng::FadeGroup& root) {
    modeText = &SelectHeader::Add(root, "modeText", [this] { OnBackClick(); });
    // The key and the header's button share one handler, so both leave the panel the same way.
    backKey_.Bind(this, [this] { OnBackClick(); });
    SelectHeader::AddTotals(root);

    // The white card the grid scrolls on.
    auto& frame = root.Add<eng::Node>("250");
    frame.localPosition = {0, -110, 0};
    // Opaque and without a drop shadow: it is the largest shape of the panel,
    // and the grid is drawn on it every frame.
    auto& card = Widgets::AddCard(frame, "Card", {680, 940});
    card.shadow = eng::Color::Clear();
    scrollRect = &frame.Add<eng::ScrollView>("ScrollRectPanel");
    scrollRect->size = {660, 910};
    grid = &scrollRect->content().Add<StageGrid>("GridLayoutPanel");
    grid->view = scrollRect;
    // The callback gets an index from 0, while node names, captions and SelectLv count from 1. The
    // click handler copies i because it runs long after this call has ended.
    grid->Build(kButtons, [this](eng::Node& row, int i) -> eng::Button& {
        auto& b = row.Add<eng::Button>("Stage" + std::to_string(i + 1));
        b.size = {112, 112};
        b.sprite = btnBg[0];
        b.CacheAsLayer(true);  // at rest each stage is one copy of its picture
        b.onClick.Subscribe([this, i] { SelectLv(i + 1); });
        auto& num = Widgets::AddLabel(b, "num", std::to_string(i + 1), Theme::bodySize + 4, Theme::paper,
                                      {110, 60}, true);
        num.localPosition = {0, 10, 0};
        auto& lock = Widgets::AddSprite(b, "suo", SelectSprites::lock, {40, 40});
        lock.localPosition = {34, -34, 0};
        // A stage its level file holds but the stage reader refused: it cannot be played.
        auto& unavailable =
            Widgets::AddLabel(b, "unavailable", "\u00D7", Theme::bodySize, Theme::inkSoft, {40, 40}, true);
        // Same corner as the lock. RefreshPanel shows at most one of the two.
        unavailable.localPosition = {34, -34, 0};
        auto& gift = Widgets::AddSprite(b, "reward", "Sprites/icon/reward", {76, 76});
        gift.localPosition = {0, 4, 0};
        auto& stars = b.Add<eng::Node>("star");
        stars.localPosition = {0, -32, 0};
        for (int k = 1; k <= 3; ++k) {
            auto& s = Widgets::AddSprite(stars, std::to_string(k) + "star", starGray, {30, 30});
            // k = 1, 2, 3 gives x = -30, 0, 30, with the middle star 4 lower.
            s.localPosition = {(k - 2) * 30.f, k == 2 ? -4.f : 0.f, 0};
        }
        lvBtns[i] = &b;
        return b;
    });
    emptyTip_ = &Widgets::AddLabel(frame, "emptyTip", "", Theme::bodySize, Theme::inkSoft, {560, 200});
    emptyTip_->wrap = true;
    emptyTip_->SetActive(false);
}

void Levels::OnEnter() {
    Show();
    RefreshPanel();
}

void Levels::OnExit() {
    Hide();
}

// Between the two ends the position falls evenly with c: for n = 200, c = 100 gives 1 - 83/165,
// about 0.50. The first 20 stages stay near the top, the last ones go to the bottom. Past both
// tests n is at least 40, so the divisor is at least 5.
float Levels::ScrollPositionFor(int c, int n) {
    if (c < 20) return 0.994f;
    if (n - c < 20) return 0;
    return 1.f - static_cast<float>(c - 17) / static_cast<float>(n - 35);
}

void Levels::RefreshPanel() {
    auto& gm = GameManager::Instance();
    const int model = gm.model();
    // The switch to the game leaves before the grid is touched, so it still holds what the last
    // full refresh gave it.
    if (Prefs::Store().GetInt(PlayerPre::GuideKey(model), 0) == 0 && IsSliding(ModeOf(model))) {
        gm.set_stage(1);
        PanelKit::SwitchTo(UIPanelType::Game);
        return;
    }
    const int count = StageRecord::StageCount(model);
    const int level = gm.level();
    // The tier picks btnBg[level] and the [level - 1] entries of the texts and totals below, so a
    // value outside 1 to 8 must stop here.
    if (count == 0 || level < 1 || level > 8) {
        eng::LogWarning("Levels: no stage grid for mode " + std::to_string(model) + " tier " +
                        std::to_string(level));
        return;
    }
    // A star table whose width differs from this mode's stage count does not fit the grid, so the
    // record is set again before the loop reads it.
    if (gm.stagesStarCounts.columns() != count) RootCalls::Get().SetModelRecord(model);
    const auto& texts = SysLanManager::Instance();
    modeText->text = texts.levelsName[level - 1];

    const int n = std::min<int>(static_cast<int>(gm.levelDatas().size()), kButtons);
    int c = 0;
    for (int i = 0; i < n; ++i) {
        eng::Button& b = *lvBtns[i];
        b.SetActive(true);
        // s is 0 to 3 stars for an open stage and 4 for a closed one. A stage beyond the table's
        // columns counts as closed.
        const int s = i < gm.stagesStarCounts.columns() ? gm.stagesStarCounts(level - 1, i) : 4;
        // Index 9 is stage 10, the first with a gift.
        const bool reward = (i + 1) % 10 == 0;
        eng::Node& stars = *b.Find("star");
        // Numbers on the grey face of a closed stage are ink, on a tier's colour
        // white. No text shadow: it would draw every number twice, and the
        // faces are deep enough for white to read on its own.
        auto* number = b.FindAs<eng::Label>("num");
        const bool usable = gm.levelDatas()[static_cast<size_t>(i)].has_value();
        number->color = s == 4 || !usable ? Theme::inkSoft : Theme::paper;
        number->shadow = eng::Color::Clear();
        PanelKit::SetActive(b, "unavailable", !usable);
        // Refused stages come before the closed and open cases: they keep their number on the grey
        // face, without lock or gift, and are not counted as the last open stage.
        if (!usable) {
            b.sprite = btnBg[0];
            stars.SetActive(false);
            PanelKit::SetActive(b, "suo", false);
            PanelKit::SetActive(b, "num", true);
            PanelKit::SetActive(b, "reward", false);
            continue;
        }
        if (s == 4) {
            b.sprite = btnBg[0];
            stars.SetActive(false);
            PanelKit::SetActive(b, "suo", !reward);
            PanelKit::SetActive(b, "num", !reward);
            PanelKit::SetActive(b, "reward", reward);
            continue;
        }
        b.sprite = btnBg[level];
        PanelKit::SetActive(b, "suo", false);
        stars.SetActive(true);
        for (int k = 1; k <= 3; ++k)
            PanelKit::SetSprite(stars, std::to_string(k) + "star", k <= s ? star : starGray);
        // An open tenth stage shows the gift in place of number and stars until it has a star.
        const bool gift = reward && s == 0;
        PanelKit::SetActive(b, "num", !gift);
        stars.SetActive(!gift);
        PanelKit::SetActive(b, "reward", gift);
        // Reached by open, readable stages only, so c ends as the index of the last one, or 0 if
        // there is none.
        c = i;
    }
    // Buttons are reused from tier to tier; a shorter tier hides the surplus, and the loop above
    // switches them on again for a longer one.
    for (int i = n; i < kButtons; ++i) lvBtns[i]->SetActive(false);
    lastOpenStage = c;

    // height belongs to 250 stages, so 200 stages get 200/250 of 6143, about 4914.
    gridSize = {640, static_cast<float>(n) / 250.f * height};
    grid->size = gridSize;
    grid->localPosition = {0, -gridSize.y / 2, 0};
    // The grid is centred on its node; the rows hang from the content's top.
    for (auto& child : grid->children()) child->localPosition = {0, gridSize.y / 2, 0};
    scrollRect->contentHeight = gridSize.y;
    // Stopped first, so that a scroll still under way does not carry the view off the position set
    // next.
    scrollRect->StopMovement();
    scrollRect->SetVerticalNormalizedPosition(ScrollPositionFor(c, n));

    emptyTip_->SetActive(n == 0);
    if (n == 0) {
        emptyTip_->text = (RootCalls::Get().language() == Language::Chinese)
                              ? "这个等级的关卡暂时无法读取。"
                              : "The stages of this tier could not be read.";
    }
    SelectHeader::SetTotals(*canvasGroup, gm.stagesPassCounts[level - 1], gm.levelsStar[level - 1], count);
}

void Levels::SelectLv(int lv) {
    auto& gm = GameManager::Instance();
    gm.set_ed(false);
    // -1 is the default handed in, so a stage without a stored value is closed and the tap ends
    // without a sound.
    if (PlayerPre::GetLvKey(gm.model(), gm.level(), lv, -1) == -1) return;
    const StageList& stages = gm.levelDatas();
    // The range test must stay ahead of the lookup, which indexes the list with lv - 1.
    if (lv < 1 || lv > static_cast<int>(stages.size()) || !stages[static_cast<size_t>(lv - 1)]) {
        eng::LogWarning("Levels: stage " + std::to_string(lv) + " of mode " + std::to_string(gm.model()) +
                        " tier " + std::to_string(gm.level()) +
                        " was refused by the level reader (its reason is logged above); it cannot be played");
        return;
    }
    PanelKit::ButtonSound();
    gm.set_stage(lv);
    PanelKit::SwitchTo(UIPanelType::Game);
}

void Levels::OnBackClick() {
    PanelKit::ButtonSound();
    PanelKit::SwitchTo(GameManager::Instance().mode() == Mode::Tiles ? UIPanelType::ModeMathSelect
                                                            : UIPanelType::ModeNorSelect);
}
