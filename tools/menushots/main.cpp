// blockaway-menushots OUT_DIR: opens the menu panels one after another in a
// headless screen and writes a PNG of each (start menu in English and Chinese,
// the contact panel, settings and its language window, the pause and rating
// prompts), so the look can be checked without a window.

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "engine/base/Button.h"
#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Toggle.h"
#include "engine/headless/HeadlessScreen.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/MenuPanels.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"

namespace {

eng::Node* Find(const std::string& path) {
    return UIManager::Instance().CanvasTransform()->Find(path);
}

void Click(const std::string& path) {
    if (auto* b = dynamic_cast<eng::Button*>(Find(path))) {
        b->Click();
    } else if (auto* t = dynamic_cast<eng::Toggle*>(Find(path))) {
        t->SetIsOn(true);
    } else {
        std::cerr << "menushots: no button " << path << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : "docs/screens";
    std::filesystem::create_directories(out);
    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) {
        std::cerr << "menushots: no offscreen screen\n";
        return 1;
    }
    MenuPanels::Register();
    auto& store = Prefs::Store();
    // A player some way in: progress on every mode and the daily challenge open.
    for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::GuideKey(n), 1);
    for (int s = 1; s <= 200; ++s) PlayerPre::SetLvKey(1, 1, s, 3);
    for (int s = 1; s <= 50; ++s) PlayerPre::SetLvKey(2, 1, s, 2), PlayerPre::SetLvKey(2, 2, s, 1);
    PlayerPre::SetBestTime(1, 21.5f);
    PlayerPre::SetVoiceState(1);

    auto shot = [&](const std::string& name) {
        eng::Frame::Run(2.5f);  // every entry animation has ended
        screen.BeginFrame(eng::Rgb(0x20183F));
        eng::DrawScene(screen.canvas(), *UIManager::Instance().CanvasTransform());
        screen.EndFrame();
        bool ok = screen.Screenshot(out / (name + ".png"));
        std::cout << (ok ? "wrote " : "FAILED ") << (out / (name + ".png")).string() << "\n";
        return ok;
    };
    bool ok = true;
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStart);
    ok &= shot("start_en");
    Click("GameStart/BottomBar/contactUsBtn");
    ok &= shot("contact_en");
    Click("GameStart/contactPanel/BG/closeBtn");
    Click("GameStart/settingBtn");
    ok &= shot("settings_en");
    Click("Setting/languageBtn");
    ok &= shot("language_en");
    Click("Setting/sysLanWin/BG/Toggle_1");
    ok &= shot("language_zh");
    Click("Setting/sysLanWin/BG/closeBtn");
    ok &= shot("settings_zh");
    Click("Setting/backBtn");
    ok &= shot("start_zh");
    Click("GameStart/BottomBar/contactUsBtn");
    ok &= shot("contact_zh");
    Click("GameStart/contactPanel/BG/closeBtn");
    ui.PushPanel(UIPanelType::Pause);
    ok &= shot("pause");
    ui.PopPanel();
    ui.PushPanel(UIPanelType::Comment);
    ok &= shot("comment_zh");
    ui.PopPanel();
    RootCalls::Get().SetSysLanguage(0);
    ui.PushPanel(UIPanelType::Comment);
    ok &= shot("comment_en");
    return ok ? 0 : 1;
}
