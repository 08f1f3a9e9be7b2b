/*
 * Answers the browser tests' questions with JSON text built from the live game. A question goes to
 * the panel canvas, the scene root, the open game panel, the stored preferences or the frame
 * timings, and where nothing fits the answer is null. Node and guide positions are turned into
 * screen points first, so a test can aim its input with them. The timings come from a shared
 * sample list which the frame driver feeds after each step that ran and which the frame-times
 * question summarises.
 */
#include "app/WebProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "core/FifteenPatternTables.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Label.h"
#include "play/TilePlay.h"
#include "play/SlidingPlay.h"
#include "state/Prefs.h"
#include "ui/Game.h"
#include "ui/UIManager.h"

namespace {

nlohmann::json Point(eng::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

nlohmann::json GuideDrag() {
    // A cast from a null pointer gives null too, so no open panel and a panel of another type both
    // end in the null answer.
    auto* game = dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
    SlidingPlay* p = game && game->mnPlay && game->mnPlay->boardGO ? game->mnPlay : nullptr;
    // An x of -1 marks that no step is being guided; otherwise x picks the slider and y and z form
    // the target cell.
    if (!p || p->guideStep.x == -1) return nullptr;
    const HintStep s = p->guideStep;
    DirSlider* block = p->boardGO->SliderAt(s.x);
    if (!block) return nullptr;
    // The corner is a cell's top left and board y points up, so the centre lies half a cell right
    // and half a cell down: with gridSize 100 the offset is (50, -50).
    auto centre = [&](eng::Cell c) {
        const float g = p->boardGO->gridSize;
        return p->camera().BoardToScreen(p->boardGO->CellCorner(c) + eng::Vec2(g / 2, -g / 2));
    };
    // Both ends are cell centres, the start being that of the block's top-left cell, so the drag
    // spans the block's own displacement whatever its length.
    return {{"from", Point(centre(p->boardGO->TopLeftOf(*block)))},
            {"to", Point(centre(eng::Cell(s.y, s.z)))}};
}

nlohmann::json TileGuide() {
    auto* game = dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
    TilePlay* p = game ? game->m3play : nullptr;
    if (!p || !p->board || !p->guiding || !p->gameGuide.running()) return nullptr;
    // The guide names a tile by its index, not by its place in the list, so the list is searched;
    // no match falls through to null.
    for (NumberTile* t : p->board->sliders)
        if (t->index() == p->guideStep)
            return {{"tile", p->guideStep}, {"at", Point(eng::CanvasFrame::Main().LayoutToScreen(t->position().xy()))}};
    return nullptr;
}

// The first node called `name` that is on the screen, depth first.
eng::Node* ShownNamed(eng::Node& root, const std::string& name) {
    // The node is tested before its children, so of two shown nodes with the same name on one
    // branch the outer one wins.
    if (root.name == name && root.activeInHierarchy()) return &root;
    for (const auto& c : root.children())
        if (eng::Node* n = ShownNamed(*c, name)) return n;
    return nullptr;
}

struct FrameSample {
    float total;
    WindowGame::StepParts parts;
};
std::vector<FrameSample>& Samples() {
    static std::vector<FrameSample> samples;  // the last kKept frames
    return samples;
}
constexpr size_t kKept = 4096;

// Median, 99th percentile and maximum of one figure of the kept frames.
nlohmann::json Spread(std::vector<float> t) {
    // Needs at least one value, since size() - 1 would wrap on an empty list; FrameTimes returns
    // before calling it then. The index is cut down to a whole number: for 10 values the median is
    // t[5] and the 99th percentile t[9].
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[std::min(t.size() - 1, static_cast<size_t>(q * t.size()))]; };
    return {{"median", at(0.5)}, {"p99", at(0.99)}, {"max", t.back()}};
}

nlohmann::json Parts(const WindowGame::StepParts& p) {
    return {{"events", p.events}, {"update", p.update}, {"draw", p.draw}, {"present", p.present}};
}

// The whole step's spread, each part's, and the parts of the slowest frames:
// whether a slow frame is slow in one part every time or anywhere.
nlohmann::json FrameTimes() {
    const std::vector<FrameSample>& s = Samples();
    if (s.empty()) return nullptr;
    auto figure = [&](auto get) {
        std::vector<float> t;
        for (const FrameSample& f : s) t.push_back(get(f));
        return Spread(std::move(t));
    };
    nlohmann::json answer = figure([](const FrameSample& f) { return f.total; });
    answer["frames"] = s.size();
    answer["events"] = figure([](const FrameSample& f) { return f.parts.events; });
    answer["update"] = figure([](const FrameSample& f) { return f.parts.update; });
    answer["draw"] = figure([](const FrameSample& f) { return f.parts.draw; });
    answer["present"] = figure([](const FrameSample& f) { return f.parts.present; });
    // Sorted in a copy, because "order" below lists the samples as they were recorded.
    std::vector<FrameSample> slowest = s;
    // With fewer than five samples all of them are listed, and partial_sort never gets a middle
    // beyond the end.
    const size_t n = std::min<size_t>(5, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + n, slowest.end(),
                      [](const FrameSample& a, const FrameSample& b) { return a.total > b.total; });
    answer["slowest"] = nlohmann::json::array();
    for (size_t i = 0; i < n; ++i) answer["slowest"].push_back(Parts(slowest[i].parts));
    answer["order"] = nlohmann::json::array();
    // Rounded to a tenth of a millisecond: 16.68 becomes about 16.7.
    for (const FrameSample& f : s) answer["order"].push_back(std::round(f.total * 10) / 10);
    return answer;
}

}  // namespace

void NoteFrameTime(float ms, const WindowGame::StepParts& parts) {
    std::vector<FrameSample>& s = Samples();
    // Dropping half at once keeps the costly shift to one frame in 2048. At 4096 samples the
    // oldest 2048 go, so a full history holds between 2048 and 4096 frames.
    if (s.size() == kKept) s.erase(s.begin(), s.begin() + kKept / 2);
    s.push_back({ms, parts});
}

void ForgetFrameTimes() {
    Samples().clear();
}

std::string WebProbe(GameScene& scene, const std::string& what, const std::string& arg) {
    // Stays null for an unknown question or a failed lookup, and is then sent as the text "null".
    nlohmann::json answer = nullptr;
    if (what == "frame") {
        const eng::CanvasFrame& f = eng::CanvasFrame::Main();
        answer = {{"w", f.device.x}, {"h", f.device.y}};
    } else if (what == "node" || what == "named") {
        eng::Node* node = nullptr;
        if (what == "node") {
            // The panels are searched first, so a path or name found there hides the same one
            // elsewhere in the scene.
            node = scene.panelCanvas().Find(arg);
            if (!node) node = scene.sceneRoot().Find(arg);
        } else if (!(node = ShownNamed(scene.panelCanvas(), arg))) {
            node = ShownNamed(scene.sceneRoot(), arg);
        }
        if (node) {
            const eng::Vec2 at = eng::CanvasFrame::Main().LayoutToScreen(node->position().xy());
            answer = {{"x", at.x}, {"y", at.y}, {"active", node->activeInHierarchy()}};
            if (auto* label = dynamic_cast<eng::Label*>(node)) answer["text"] = label->text;
        }
    } else if (what == "top") {
        BasePanel* top = UIManager::Instance().GetTopPanel();
        answer = top ? std::string(UIPanelTypeName(top->GetUIPanelType())) : "None";
    } else if (what == "key") {
        // The HasKey test keeps a missing key (null) apart from a stored 0.
        if (Prefs::Store().HasKey(arg)) answer = Prefs::Store().GetInt(arg);
    } else if (what == "guide") {
        answer = GuideDrag();
    } else if (what == "tile-guide") {
        answer = TileGuide();
    } else if (what == "tile-tables") {
        answer = fifteen::Shared() != nullptr;
    } else if (what == "memory") {
        // The size comes in pages of 65536 bytes, so 256 pages give 16777216. The product is taken
        // as a double because 65536 pages would overflow 32 bits.
        answer = static_cast<double>(__builtin_wasm_memory_size(0)) * 65536;  // the game's whole heap, bytes
    } else if (what == "frame-times") {
        answer = FrameTimes();
        // Cleared only after the answer is built, so a reset still returns the figures it
        // discards.
        if (arg == "reset") ForgetFrameTimes();
    }
    return answer.dump();
}
