/*
 * Shows the three daily challenges as gifts and starts the first one still open. The state is a
 * stored flag per challenge, 1 meaning open, which RefreshPanel and OnPlayBtnClick each scan from
 * 1 upwards, so the ringed gift is the one that gets played. OnEnter restarts the animations and
 * refreshes; OnExit sets edM3V, which ends the retry wording. Register supplies the done gifts,
 * the ring and the panel's factory.
 */
#include "ui/EveryDay.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Sprites.h"
#include "state/DailyDraw.h"
#include "state/DealRandom.h"
#include "state/GameClock.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/Game.h"
#include "ui/PanelKit.h"
#include "ui/PanelRegistry.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {

constexpr float kSlide = 800;    // the box comes in from this far left
constexpr float kGiftGap = 200;  // between the centres of two gifts
constexpr eng::Vec2 kGift{150, 150};

// Gift(2, true) gives "Sprites/icon/gift_02_k", a name that Register has to have drawn art for.
std::string Gift(int n, bool done) {
    return "Sprites/icon/gift_0" + std::to_string(n) + (done ? "_k" : "");
}

// A flag that was never stored reads as 0, so it counts as not open.
bool Open(int n) {
    return Prefs::Store().GetInt(PlayerPre::EveryDayKey(n), 0) == 1;
}

}  // namespace

void EveryDay::BuildLayout(eng::FadeGroup& root) {
    // Covers the whole 720 x 1280 layout and has no click handler, so a tap beside the card does
    // not close the panel.
    auto& dim = root.Add<eng::Button>("Dim");
    dim.size = {720, 1280};
    dim.color = Theme::dim;
    dim.pressedScale = 1;

    auto& box = Widgets::AddCard(root, "panel", {620, 760});
    box.localPosition = {0, 40, 0};
    panel = &box;
    heading_ = &Widgets::AddTitleRibbon(box, "heading", {440, 96});
    // heading_ is the label inside the ribbon, so its parent is what moves. 380 is half the card's
    // 760, which centres the ribbon on the top edge.
    heading_->parent()->localPosition = {0, 380, 0};

    title = &Widgets::AddLabel(box, "title", "", Theme::titleSize, Theme::dailyFace.bottom, {560, 90}, true);
    title->localPosition = {0, 270, 0};

    auto& gifts = box.Add<eng::Node>("Gifts");
    gifts.localPosition = {0, 80, 0};
    // Shares the parent node of the gifts, so RefreshPanel can copy a gift's localPosition to it
    // directly.
    curRing = &Widgets::AddSprite(gifts, "curRing", "Sprites/icon/dailyRing", {196, 196});
    for (int n = 1; n <= 3; ++n) {
        auto& g = Widgets::AddSprite(gifts, "gift" + std::to_string(n), Gift(n, false), kGift);
        // Gifts 1, 2 and 3 sit at x = -200, 0 and 200. Challenge numbers start at 1, the array at
        // 0.
        g.localPosition = {(n - 2) * kGiftGap, 0, 0};
        challenges[n - 1] = &g;
        std::string plus = "+";
        plus += std::to_string(n);
        auto& worth = Widgets::AddLabel(g, "worth", plus, Theme::captionSize, Theme::ink, {120, 40}, true);
        worth.localPosition = {0, -104, 0};
    }

    tip = &Widgets::AddLabel(box, "tip", "", Theme::bodySize, Theme::ink, {540, 110});
    tip->wrap = true;
    tip->localPosition = {0, -130, 0};

    playBtn = &Widgets::AddModeButton(box, "playBtn", Theme::dailyFace, {360, 110});
    playBtn->localPosition = {0, -280, 0};
    playBtn->onClick.Subscribe([this] { OnPlayBtnClick(); });

    closeBtn = &Widgets::AddIconButton(box, "closeBtn", "Sprites/icon/close", 80);
    closeBtn->localPosition = {290, 360, 0};
    closeBtn->onClick.Subscribe([this] { OnCloseClick(); });
}

void EveryDay::OnEnter() {
    Show();
    // The pulse loops without end, so the old one is stopped before a new one starts on the same
    // ring. Alpha is then reset, since the old fade may have stopped halfway.
    if (tweener) tweener->Kill();
    curRing->alpha = 1;
    tweener = eng::Tweens::FadeTo(*curRing, 0, 1.f)
                  ->SetEase(eng::Ease::InOutSine)
                  ->SetLoops(-1, eng::LoopType::Yoyo);
    if (slide_) slide_->Kill();
    // From rest the box starts at x = -800. The target of the slide is the absolute 0, so it ends
    // in the centre even if an earlier slide was cut short.
    panel->localPosition.x -= kSlide;
    slide_ = eng::Tweens::LocalMoveX(*panel, 0, 0.4f);
    PlayPause::Main().Run();
    RefreshPanel();
}

void EveryDay::OnExit() {
    Hide();
    GameManager::Instance().edM3V = true;
}

void EveryDay::RefreshPanel() {
    const auto& lan = SysLanManager::Instance();
    heading_->text = lan.dailyChallenge;
    curRing->SetActive(false);
    // k becomes the index of the first open gift, or stays 3 if none is open. With flags 0, 1, 1,
    // gift 1 is drawn done, gift 2 sets k = 1 and takes the ring, and gift 3 is past k and drawn
    // plain.
    int k = 3;
    for (int n = 1; n <= 3; ++n) {
        const bool before = n - 1 < k;
        const bool open = Open(n);
        if (before && open) {
            k = n - 1;
            curRing->SetActive(true);
            curRing->localPosition = challenges[n - 1]->localPosition;
        }
        challenges[n - 1]->SetSprite(Gift(n, before && !open));
    }
    eng::Label* playText = playBtn->FindAs<eng::Label>("Text");
    playText->text = k == 0 ? lan.startChallenge : lan.ctnChallenge;

    // The third challenge is open and edM3V is still false: show the retry texts, at index 4. The
    // title is switched on here because an earlier refresh with k == 0 may have hidden it.
    if (k == 2 && !GameManager::Instance().edM3V) {
        title->SetActive(true);
        title->text = lan.DailyTitle(4);
        tip->text = lan.DailyTip(4);
        playText->text = lan.retryChallenge;
        RootCalls::Get().PlaySound("over", true);
        return;
    }
    title->SetActive(k != 0);
    title->text = lan.DailyTitle(k);
    tip->text = lan.DailyTip(k);
    if (k == 3) playText->text = lan.exist;
    // With all three done the play button is the way out, so the close button is hidden.
    closeBtn->SetActive(k != 3);
}

void EveryDay::OnPlayBtnClick() {
    PanelKit::ButtonSound();
    GameCommands::ClearGameData();
    for (int n = 1; n <= 3; ++n)
        if (Open(n)) {
            StartChallenge(n);
            return;
        }
    // Reached only when no challenge is open: the panel closes, and the start menu is brought up
    // unless it is already on top.
    auto& ui = UIManager::Instance();
    ui.PopPanel();
    if (BasePanel* top = ui.GetTopPanel(); !top || top->GetUIPanelType() != UIPanelType::GameStart)
        ui.SwitchPanel(UIPanelType::GameStart);
    RootCalls::Get().ShowADInter("Click Daily Challenge UI Exist Button");
}

void EveryDay::OnCloseClick() {
    RootCalls::Get().PlaySound("button", true);
    auto& ui = UIManager::Instance();
    // Pops only if this panel is in front; otherwise some other panel would be closed.
    if (ui.GetTopPanel() == this) ui.PopPanel();
    if (BasePanel* top = ui.GetTopPanel(); top && top->GetUIPanelType() == UIPanelType::Game)
        ui.SwitchPanel(UIPanelType::GameStart);
}

void EveryDay::StartChallenge(int n) {
    const std::string day = today ? today() : GameClock::Today();
    // Started before any panel changes, so a failure can return with this panel still showing.
    if (!DailyDraw::Start(n, day, DealRandom::Engine())) {
        eng::LogWarning("EveryDay: challenge " + std::to_string(n) + " could not start; the panel stays");
        return;
    }
    auto& ui = UIManager::Instance();
    if (ui.GetTopPanel() == this) ui.PopPanel();
    ui.SwitchPanel(UIPanelType::Game);
}

namespace EveryDayPanel {

void Register() {
    using eng::Canvas, eng::Color, eng::Rect, eng::Rgb, eng::Vec2;
    // A done gift: its box greyed out with a green tick over it.
    for (int n = 1; n <= 3; ++n) {
        const std::string open = Gift(n, false);
        // The drawing function runs later, so it holds its own copy of the name; the plain gift is
        // looked up only when drawn.
        eng::Sprites::Register(Gift(n, true),
                               {[open](Canvas& c, Rect box, Color t) {
                                    eng::Sprites::Draw(open, c, box, eng::Tinted(Rgb(0xB8BCCC, 150), t));
                                    const Vec2 m = box.Center();
                                    const float r = box.w * 0.26f;
                                    c.FillCircle(m, r, eng::Tinted(Rgb(0x2FB884), t));
                                    // Measured from the badge radius: a box 120 wide gives r =
                                    // 31.2, and the tick goes down to 12.48 below the centre, then
                                    // up to 12.48 above it.
                                    const std::array<Vec2, 3> tick{Vec2{m.x - r * 0.5f, m.y},
                                                                   Vec2{m.x - r * 0.1f, m.y - r * 0.4f},
                                                                   Vec2{m.x + r * 0.55f, m.y + r * 0.4f}};
                                    c.Polyline(tick, r * 0.22f, eng::Tinted(Rgb(0xFFFFFF), t));
                                },
                                {120, 120}});
    }
    eng::Sprites::Register(
        "Sprites/icon/dailyRing",
        {[](Canvas& c, Rect box, Color t) {
             // At the full 196 width r is 98, so the two circles have radii of 88.2 and about
             // 76.4.
             const float r = box.w / 2;
             c.StrokeCircle(box.Center(), r * 0.9f, r * 0.12f, eng::Tinted(Theme::dailyFace.bottom, t));
             c.StrokeCircle(box.Center(), r * 0.78f, r * 0.05f, eng::Tinted(Theme::dailyFace.top, t));
         },
         {196, 196}});
    PanelRegistry::Register("UIPanel/EveryDay", [] { return std::make_unique<EveryDay>(); });
}

}  // namespace EveryDayPanel
