/*
 * Builds a hidden key-help card once, then only swaps its texts and visibility. The constructor
 * lays out a pair of labels for each entry of a static bilingual table, and opening the card fills
 * them by index in the language asked for. The keyboard's intercept runs every key press through
 * one handler, which opens the card on a help key and lets other keys pass until it is up. Opening
 * holds a pause reason that closing or destruction gives back, so the two must stay paired.
 */
#include "ui/HelpOverlay.h"

#include "state/PlayPause.h"
#include "ui/RootCalls.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {

// A heading uses only the key texts. Its description strings are empty, yet it still gets both
// labels, so one index fits the table and both label lists.
struct Row {
    const char* keyEn;
    const char* doesEn;
    const char* keyZh;
    const char* doesZh;
    bool heading = false;
};

// Every key of the game; the README's controls list the same.
const Row kRows[] = {
    {"Menus and dialogs", "", "菜单与对话框", "", true},
    {"Arrows, Tab", "move the focus ring", "方向键、Tab", "移动焦点框"},
    {"Return, Space", "press the ringed button", "回车、空格", "按下焦点框中的按钮"},
    {"Escape", "back, or close the dialog", "Esc", "返回，或关闭对话框"},
    {"PgUp, PgDn, wheel", "scroll a list", "翻页键、滚轮", "滚动列表"},
    {"UNBLOCK and ESCAPE", "", "UNBLOCK 与 ESCAPE", "", true},
    {"Tab, Shift+Tab", "pick the next / previous block", "Tab、Shift+Tab", "选择下一个/上一个方块"},
    {"1 … 9, 0", "pick a block (1: escape block)", "1 … 9、0", "选方块（1 为出口方块）"},
    {"Arrows", "slide the ringed block one cell", "方向键", "把选中的方块滑动一格"},
    {"H", "hint", "H", "提示"},
    {"ZUVEDA", "", "ZUVEDA", "", true},
    {"Arrows", "slide a tile that way into the gap", "方向键", "把数字块朝该方向滑入空格"},
    {"Return", "start from the ready screen", "回车", "在准备界面开始"},
    {"In a stage", "", "关卡中", "", true},
    {"Ctrl+Z", "undo", "Ctrl+Z", "撤销"},
    {"R", "restart", "R", "重新开始"},
    {"P", "pause", "P", "暂停"},
    {"F12", "screenshot", "F12", "截图"},
    {"Anywhere", "", "任何时候", "", true},
    {"F1, ?", "this help", "F1、?", "本帮助"},
    {"F11", "fullscreen on / off", "F11", "全屏开关"},
};

constexpr float kBoxW = 680, kBoxH = 1180;
constexpr float kRowH = 44, kHeadingGap = 10;
constexpr float kKeyW = 250, kDoesW = 360;

}  // namespace

HelpOverlay::HelpOverlay(eng::Node& parent) {
    Widgets::Dialog d = Widgets::AddDialog(parent, "Help", {kBoxW, kBoxH});
    root_ = d.root;
    d.dim->onClick.Subscribe([this] { Hide(); });
    Widgets::AddRibbon(*d.box, {360, 80}).localPosition = {0, kBoxH / 2 - 60, 0};
    title_ = &Widgets::AddLabel(*d.box, "Title", "", Theme::bodySize + 4, Theme::paper, {340, 80}, true);
    title_->localPosition = {0, kBoxH / 2 - 60, 0};

    auto& rows = d.box->Add<eng::Node>("Rows");
    // Row centres start at 590 - 128 = 462 and step down by 44, plus 10 before each heading but
    // the first. With 21 rows and four such gaps the last centre is -458 and its lower edge -480.
    // The footer starts at -525, so one more plain row fits before kBoxH has to grow.
    float y = kBoxH / 2 - 128;
    int i = 0;
    for (const Row& r : kRows) {
        if (r.heading && i > 0) y -= kHeadingGap;
        auto& key = Widgets::AddLabel(rows, "Key" + std::to_string(i), "", Theme::captionSize - 2,
                                      r.heading ? Theme::iconGlyph : Theme::ink, {kKeyW, kRowH}, true);
        key.align = eng::TextAlign::Left;
        key.localPosition = {-kBoxW / 2 + 30 + kKeyW / 2, y, 0};
        auto& does = Widgets::AddLabel(rows, "Does" + std::to_string(i), "", Theme::captionSize - 2, Theme::ink,
                                       {kDoesW, kRowH});
        does.align = eng::TextAlign::Left;
        does.localPosition = {kBoxW / 2 - 30 - kDoesW / 2, y, 0};
        // A heading spans both columns: 250 + 360 = 610 wide. Its centre moves to -340 + 30 + 305
        // = -5, which keeps its left edge at -310 like the keys below.
        if (r.heading) {
            key.size.x = kKeyW + kDoesW;
            key.localPosition.x = -kBoxW / 2 + 30 + key.size.x / 2;
        }
        keys_.push_back(&key);
        does_.push_back(&does);
        y -= kRowH;
        ++i;
    }
    footer_ = &Widgets::AddLabel(*d.box, "Footer", "", Theme::captionSize, Theme::inkSoft, {kBoxW - 60, 50});
    footer_->localPosition = {0, -kBoxH / 2 + 40, 0};
    root_->Show(false);
    root_->SetActive(false);
    eng::Keyboard::Main().intercept = [this](const eng::KeyPress& k) { return OnKey(k); };
}

HelpOverlay::~HelpOverlay() {
    // The handler captures this, so it must be detached before the object goes.
    eng::Keyboard::Main().intercept = nullptr;
    if (shown_) PlayPause::Main().Release(PauseReason::KeyHelp);
}

bool HelpOverlay::IsHelpKey(const eng::KeyPress& key) {
    return eng::Keyboard::Is(key, "F1") || eng::Keyboard::Is(key, "?") ||
           (key.shift && eng::Keyboard::Is(key, "/"));
}

bool HelpOverlay::OnKey(const eng::KeyPress& key) {
    if (shown_) {
        // A repeat is swallowed without closing; otherwise holding F1 would shut the card it has
        // just opened.
        if (!key.repeat) Hide();
        return true;
    }
    if (!IsHelpKey(key) || key.repeat) return false;
    // The language is read at each opening, so no refresh is needed when it changes.
    Show(RootCalls::Get().language() == Language::Chinese);
    return true;
}

void HelpOverlay::Show(bool chinese) {
    title_->text = chinese ? "按键" : "Keys";
    footer_->text = chinese ? "按任意键或点击关闭" : "Any key or a click closes this";
    for (size_t i = 0; i < std::size(kRows); ++i) {
        keys_[i]->text = chinese ? kRows[i].keyZh : kRows[i].keyEn;
        does_[i]->text = chinese ? kRows[i].doesZh : kRows[i].doesEn;
    }
    root_->SetActive(true);
    root_->Show(true);
    shown_ = true;
    PlayPause::Main().Hold(PauseReason::KeyHelp);  // the number-tile clock waits while the player reads
}

void HelpOverlay::Hide() {
    root_->Show(false);
    root_->SetActive(false);
    shown_ = false;
    PlayPause::Main().Release(PauseReason::KeyHelp);
}
