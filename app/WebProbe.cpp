#include "app/WebProbe.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Label.h"
#include "play/Model3Play.h"
#include "play/ModelNorPlay.h"
#include "state/Prefs.h"
#include "ui/Game.h"
#include "ui/UIManager.h"

namespace {

nlohmann::json Point(eng::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

nlohmann::json GuideDrag() {
    auto* game = dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
    ModelNorPlay* p = game && game->mnPlay && game->mnPlay->boardGO ? game->mnPlay : nullptr;
    if (!p || p->guideStep.x == -1) return nullptr;
    const HintStep s = p->guideStep;
    DirSlider* block = p->boardGO->SliderAt(s.x);
    if (!block) return nullptr;
    auto centre = [&](eng::Cell c) {
        const float g = p->boardGO->gridSize;
        return p->camera().BoardToScreen(p->boardGO->CellCorner(c) + eng::Vec2(g / 2, -g / 2));
    };
    return {{"from", Point(centre(block->LeftUp()))}, {"to", Point(centre(eng::Cell(s.y, s.z)))}};
}

nlohmann::json TileGuide() {
    auto* game = dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
    Model3Play* p = game ? game->m3play : nullptr;
    if (!p || !p->board || !p->guiding || !p->gameGuide.running()) return nullptr;
    for (NumberTile* t : p->board->sliders)
        if (t->index() == p->guideStep)
            return {{"tile", p->guideStep}, {"at", Point(eng::CanvasFrame::Main().LayoutToScreen(t->position().xy()))}};
    return nullptr;
}

std::vector<float>& Times() {
    static std::vector<float> times;  // milliseconds, the last kKept frames
    return times;
}
constexpr size_t kKept = 4096;

nlohmann::json FrameTimes() {
    std::vector<float> t = Times();
    if (t.empty()) return nullptr;
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[std::min(t.size() - 1, static_cast<size_t>(q * t.size()))]; };
    return {{"frames", t.size()}, {"median", at(0.5)}, {"p99", at(0.99)}, {"max", t.back()}};
}

}  // namespace

void NoteFrameTime(float ms) {
    std::vector<float>& t = Times();
    if (t.size() == kKept) t.erase(t.begin(), t.begin() + kKept / 2);
    t.push_back(ms);
}

void ForgetFrameTimes() {
    Times().clear();
}

std::string WebProbe(GameScene& scene, const std::string& what, const std::string& arg) {
    nlohmann::json answer = nullptr;
    if (what == "frame") {
        const eng::CanvasFrame& f = eng::CanvasFrame::Main();
        answer = {{"w", f.device.x}, {"h", f.device.y}};
    } else if (what == "node") {
        eng::Node* node = scene.panelCanvas().Find(arg);
        if (!node) node = scene.sceneRoot().Find(arg);
        if (node) {
            const eng::Vec2 at = eng::CanvasFrame::Main().LayoutToScreen(node->position().xy());
            answer = {{"x", at.x}, {"y", at.y}, {"active", node->activeInHierarchy()}};
            if (auto* label = dynamic_cast<eng::Label*>(node)) answer["text"] = label->text;
        }
    } else if (what == "top") {
        BasePanel* top = UIManager::Instance().GetTopPanel();
        answer = top ? std::string(UIPanelTypeName(top->GetUIPanelType())) : "None";
    } else if (what == "key") {
        if (Prefs::Store().HasKey(arg)) answer = Prefs::Store().GetInt(arg);
    } else if (what == "guide") {
        answer = GuideDrag();
    } else if (what == "tile-guide") {
        answer = TileGuide();
    } else if (what == "memory") {
        answer = static_cast<double>(__builtin_wasm_memory_size(0)) * 65536;  // the game's whole heap, bytes
    } else if (what == "frame-times") {
        answer = FrameTimes();
        if (arg == "reset") ForgetFrameTimes();
    }
    return answer.dump();
}
