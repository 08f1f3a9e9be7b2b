/*
 * Shows a snapshot of the recent log in a dialog and copies it out. Open fills lines_, sizes the
 * scroll content and shows the dialog; LinesView holds a reference to that same vector and paints
 * the part in view. Copy works on the snapshot too, so what is copied is what is on show, and
 * lines logged meanwhile wait for the next Open. The captions start empty and are filled by
 * Retell, which ShowButton and Open call.
 */
#include "ui/LogOverlay.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Graphic.h"
#include "engine/base/Log.h"
#include "services/Common.h"
#include "services/Services.h"
#include "ui/RootCalls.h"
#include "ui/Widgets.h"

namespace {

constexpr eng::Vec2 kBox{660, 1060};
constexpr eng::Vec2 kView{600, 760};
// Used both to place the lines and to size the scroll content, so the two stay in step.
constexpr float kLineHeight = 30;
constexpr float kTextSize = 20;

bool Chinese() {
    return RootCalls::Get().language() == Language::Chinese;
}

}  // namespace

// Draws only the lines inside the scroll view's window, so a few hundred lines
// cost what a screenful costs. Lines longer than the view are cut at its edge
// (the copy keeps them whole).
class LinesView : public eng::Graphic {
public:
    // Keeps references, not copies: the scroll view and the vector must outlive this node. Open
    // assigns into the same vector, so the reference stays good.
    LinesView(eng::ScrollView& view, const std::vector<std::string>& lines)
        : eng::Graphic("Lines"), view_(view), lines_(lines) {
        color = eng::Color::Clear();
        // Lets a touch on the text go to the scroll view behind it.
        raycastTarget = false;
    }

    void Draw(eng::Canvas& canvas) override {
        const float top = view_.scrollY();
        const auto first = static_cast<size_t>(std::max(0.f, top / kLineHeight - 1));
        const auto last = static_cast<size_t>((top + view_.size.y) / kLineHeight + 1);
        const eng::TextStyle style{kTextSize, Theme::ink, false};
        for (size_t i = first; i < lines_.size() && i <= last; ++i) {
            const float y = -(static_cast<float>(i) + 1) * kLineHeight;
            canvas.DrawText(lines_[i], eng::Rect{-kView.x / 2 + 8, y, kView.x - 16, kLineHeight}, style,
                            eng::TextAlign::Left);
        }
    }

    uint64_t ContentKey() const override {
        // The scroll counts in sixteenths of a unit and the line count sits from bit 40 up, so
        // either one changes the key.
        return static_cast<uint64_t>(view_.scrollY() * 16) ^ (lines_.size() << 40);
    }

private:
    eng::ScrollView& view_;
    const std::vector<std::string>& lines_;
};

LogOverlay::LogOverlay(eng::Node& layer, std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {
    logBtn = &Widgets::AddTextButton(layer, "logBtn", "", Theme::quietFace, {300, 72}, Theme::ink);
    logBtn->localPosition = {0, -560, 0};
    btnText_ = logBtn->FindAs<eng::Label>("Text");
    logBtn->onClick.Subscribe([this] {
        RootCalls::Get().PlaySound("button", true);
        Open();
    });
    logBtn->SetActive(false);

    auto d = Widgets::AddDialog(layer, "LogOverlay", kBox);
    overlay = d.root;
    title_ = &Widgets::AddTitleRibbon(*d.box, "Title", {420, 84});
    // The ribbon is the label's parent; moving that takes the caption along and centres it on the
    // box's top edge.
    title_->parent()->localPosition = {0, kBox.y / 2, 0};

    scroll = &d.box->Add<eng::ScrollView>("Scroll");
    scroll->size = kView;
    scroll->localPosition = {0, 0, 0};
    scroll->color = eng::Rgb(0xF3F4FB);
    view_ = &scroll->content().Add<LinesView>(*scroll, lines_);
    view_->name = "Lines";

    status_ = &Widgets::AddLabel(*d.box, "Status", "", kTextSize - 2, Theme::ink, {600, 40});
    // 30 above the upper edge of the scroll view, at y = 410.
    status_->localPosition = {0, kView.y / 2 + 30, 0};

    auto& copy = Widgets::AddTextButton(*d.box, "copyBtn", "", Theme::primaryFace, {280, 96});
    copy.localPosition = {0, -450, 0};
    copyText_ = copy.FindAs<eng::Label>("Text");
    copy.onClick.Subscribe([this] {
        RootCalls::Get().PlaySound("button", true);
        Copy();
    });
    auto& close = Widgets::AddIconButton(*d.box, "closeBtn", "Sprites/icon/close", 84);
    close.localPosition = {kBox.x / 2 - 30, kBox.y / 2 - 30, 0};
    close.onClick.Subscribe([this] {
        RootCalls::Get().PlaySound("button", true);
        Close();
    });
    overlay->SetActive(false);
}

LogOverlay::~LogOverlay() = default;

void LogOverlay::Retell() {
    const bool zh = Chinese();
    btnText_->text = zh ? "诊断日志" : "Diagnostic log";
    title_->text = zh ? "诊断日志" : "Diagnostic log";
    copyText_->text = zh ? "复制" : "Copy";
}

void LogOverlay::ShowButton(bool visible) {
    Retell();
    logBtn->SetActive(visible);
}

void LogOverlay::Open() {
    lines_ = eng::RecentLines();
    status_->text.clear();
    Retell();
    // Half a line is left free under the last one: 100 lines give 3015. The height must be set
    // before the scroll position, which is a fraction of it.
    scroll->contentHeight = static_cast<float>(lines_.size()) * kLineHeight + kLineHeight / 2;
    view_->size = {kView.x, scroll->contentHeight};
    // Newest lines are what a bug report needs: start at the bottom.
    scroll->SetVerticalNormalizedPosition(0);
    overlay->SetActive(true);
    overlay->Show(true);
    Widgets::PopIn(*overlay->Find("BG"));
}

void LogOverlay::Close() {
    overlay->SetActive(false);
}

bool LogOverlay::IsOpen() const {
    // Also false while a parent node is inactive, even if the dialog itself was left open.
    return overlay->activeInHierarchy();
}

void LogOverlay::Copy() {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    const bool zh = Chinese();
    const bool copied = Services::GetPlatform().SetClipboard(text);
    bool saved = false;
    std::filesystem::path file;
    // Clipboard and file are tried independently, so one can fail without stopping the other. An
    // empty folder means no file is written.
    if (!dataFolder_.empty()) {
        file = dataFolder_ / kFileName;
        // Replaces the file of an earlier copy; binary mode keeps the line ends as plain "\n" on
        // every platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        saved = static_cast<bool>(out);
    }
    // The toast is one short line; the dialog names the file in full.
    std::string tip;
    if (copied && saved)
        tip = zh ? "已复制并保存" : "Copied and saved";
    else if (copied)
        tip = zh ? "日志已复制" : "Log copied";
    else if (saved)
        tip = zh ? "没有剪贴板，日志已保存" : "No clipboard: log saved";
    else
        tip = zh ? "无法复制或保存日志" : "Could not copy or save the log";
    // Cleared when nothing was saved, so the path of an earlier copy does not linger.
    status_->text = saved ? (zh ? "已保存：" : "Saved: ") + file.string() : std::string();
    // This entry goes to the log after the text was gathered, so it is not part of this copy.
    eng::LogInfo("diagnostic log: " + std::to_string(lines_.size()) + " lines" + (copied ? ", copied" : "") +
                 (saved ? ", saved to " + file.string() : ""));
    Toast::PopTip(tip);
}
