/*
 * Draws text inside a graphic's box, laying it out again only when something the layout depends on
 * has changed. Draw asks Layout for placed runs, Layout compares CurrentKey with the key of its
 * last result, and all shadows are painted before any text, so no shadow covers a neighbouring
 * run.
 */
#include "engine/base/Label.h"

#include "engine/base/LayerCache.h"
#include "engine/base/RichText.h"

namespace eng {

Label::Label(std::string name, std::string t) : Graphic(std::move(name)), text(std::move(t)) {
    size = {300, 60};
}

Label::Key Label::CurrentKey(Canvas& canvas) const {
    // The scale is part of the key, so a change of view or transform scale brings a new layout
    // even with the same text.
    float scale = (canvas.View() * canvas.Transform()).MeanScale();
    return {text, fontSize, lineSpacing, scale, bold, wrap, richText, align, valign, size, color};
}

const TextLayoutResult& Label::Layout(Canvas& canvas) {
    Key k = CurrentKey(canvas);
    if (laidOut_ && k == key_) return layout_;
    TextStyle base{fontSize, color, bold};
    std::vector<TextRun> runs;
    if (richText)
        runs = ParseRichText(text, base);
    else if (!text.empty())
        runs.push_back({text, color, fontSize, bold});
    TextLayoutOptions o;
    o.box = LocalRect();
    o.align = align;
    o.valign = valign;
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    layout_ = LayoutText(canvas, runs, o);
    key_ = std::move(k);
    laidOut_ = true;
    return layout_;
}

void Label::Draw(Canvas& canvas) {
    if (text.empty()) return;
    const TextLayoutResult& l = Layout(canvas);
    if (shadow.a > 0) {
        for (const PlacedRun& r : l.runs) {
            TextStyle s = r.style;
            // The shadow follows each run's own alpha, passed as a factor: 128 gives about 0.5.
            s.color = Fade(shadow, r.style.color.a / 255.f);
            canvas.DrawText(r.text, r.baseline + shadowOffset, s);
        }
    }
    for (const PlacedRun& r : l.runs) canvas.DrawText(r.text, r.baseline, r.style);
}

uint64_t Label::ContentKey() const {
    uint64_t h = MixKey(MixKey(MixKey(0, std::string_view(text)), fontSize), lineSpacing);
    // Each flag has its own bit, so bold alone is 8 and wrap with richText is 6.
    h = MixKey(h, (uint64_t(bold) << 3) | (uint64_t(wrap) << 2) | (uint64_t(richText) << 1));
    h = MixKey(MixKey(h, static_cast<uint64_t>(align)), static_cast<uint64_t>(valign));
    h = MixKey(
        h, (uint64_t(shadow.r) << 24) | (uint64_t(shadow.g) << 16) | (uint64_t(shadow.b) << 8) | shadow.a);
    return MixKey(MixKey(h, shadowOffset.x), shadowOffset.y);
}

}  // namespace eng
