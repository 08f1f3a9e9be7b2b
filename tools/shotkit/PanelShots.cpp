/*
 * Drives the game's panels without a window and saves pictures of them. Clicks and shots work on
 * the same UIManager instance, so a picture shows whatever the clicks before it led to. A caller
 * tests ok() after construction, then alternates Click and Shot.
 */
#include "tools/shotkit/PanelShots.h"

#include <iostream>

#include "engine/base/Button.h"
#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Toggle.h"
#include "tools/shotkit/PanelOverlaps.h"
#include "ui/RequiredAssets.h"
#include "ui/UIManager.h"

PanelShots::PanelShots(std::string tool, int argc, char** argv)
    : tool_(std::move(tool)), out_(argc > 1 ? argv[1] : "docs/screens") {
    // Without the panel table every picture would be an empty sky.
    if (auto missing = MissingRequiredAsset()) {
        std::cerr << tool_ << ": the game data is incomplete: " << *missing
                  << " is missing (set BLOCKAWAY_ASSETS to the game data folder)\n";
        // screen_ was already constructed before this body ran, so ok() needs this flag to report
        // the missing data.
        dataFound_ = false;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(out_, ec);
    if (ec) std::cerr << tool_ << ": cannot make " << out_.string() << ": " << ec.message() << "\n";
    if (!screen_.ok()) std::cerr << tool_ << ": no offscreen screen\n";
}

bool PanelShots::Shot(const std::string& name, float settle) {
    // The clock runs before the drawing, so a click made just before is seen with its animations
    // advanced.
    eng::Frame::Run(settle);
    screen_.BeginFrame(eng::Rgb(0x20183F));
    eng::DrawScene(screen_.canvas(), *UIManager::Instance().CanvasTransform());
    screen_.EndFrame();
    const std::filesystem::path file = out_ / (name + ".png");
    bool ok = screen_.Screenshot(file);
    std::cout << (ok ? "wrote " : "FAILED ") << file.string() << "\n";
    // A result panel in front is laid out so that none of its elements overlap.
    BasePanel* top = UIManager::Instance().GetTopPanel();
    const bool result = top && (top->GetUIPanelType() == UIPanelType::GameOver ||
                                top->GetUIPanelType() == UIPanelType::Mode3Over);
    if (result && top->canvasGroup)
        for (const std::string& fault : PanelOverlaps::Find(*top->canvasGroup)) {
            std::cout << "OVERLAP " << name << ": " << fault << "\n";
            // The picture has been written by now; a layout fault still makes the shot count as
            // failed.
            ok = false;
        }
    return ok;
}

// A cast of a null node gives null, so a wrong path ends in the same message as a node that is
// neither button nor toggle.
void PanelShots::Click(const std::string& path) const {
    eng::Node* node = UIManager::Instance().CanvasTransform()->Find(path);
    if (auto* button = dynamic_cast<eng::Button*>(node))
        button->Click();
    else if (auto* toggle = dynamic_cast<eng::Toggle*>(node))
        toggle->SetIsOn(true);
    else
        std::cerr << tool_ << ": no button " << path << "\n";
}
