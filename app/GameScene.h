#pragma once
// The game assembled: the player's store in the data folder, the services, the
// scene with its panel canvas, the application root and the UI pointer
// routing. The backends (window, headless) own one, feed it pointer events and
// lifecycle reports, step it once per frame and draw it.
//
//   Update(dt):  eng::Input takes the pointer events of the frame, then
//                eng::Frame::Step (clock, delayed calls and routines, the
//                touch dispatchers, tweens), then the root's per-frame hook,
//                then the silent sound device's clock.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Options.h"
#include "app/WriteJournal.h"
#include "engine/base/Audio.h"
#include "engine/base/Canvas.h"
#include "engine/base/Node.h"
#include "engine/base/Pointer.h"
#include "engine/base/UiInput.h"
#include "services/Platform.h"
#include "state/GameFacade.h"
#include "ui/LogOverlay.h"
#include "ui/HelpOverlay.h"
#include "ui/KeyFocus.h"
#include "ui/PanelStack.h"

class GameScene {
public:
    // `audio` null: a silent device that still keeps the players' time.
    GameScene(const Options& options, std::shared_ptr<Platform> platform,
              std::unique_ptr<eng::AudioDevice> audio, ScreenCapture* capture);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void Pointer(const eng::PointerEvent& e);  // UI first, the play area for the rest
    // The mouse wheel over `screen` (pixels, origin bottom-left): `notches` up (+) or down (-)
    // scroll the scroll view under it.
    void Wheel(eng::Vec2 screen, float notches);
    // A key change (SDL key names: "Escape", "Z", "Left Ctrl"); the panel in front answers.
    void Key(std::string_view key, bool down, bool repeat = false);
    void Update(float dt);
    void Draw(eng::Canvas& canvas);

    void WillEnterBackground();  // progress flushed, then the services' background rule
    void DidEnterForeground();
    void Quit();  // progress flushed, managers ended
    // Writes that were still not on disk when the game quit (the store was
    // held, full or read-only); 0 before Quit and when all was saved.
    size_t unsavedAtQuit() const { return unsavedAtQuit_; }

    eng::Node& panelCanvas() { return *panels_; }  // "UIPanels"
    eng::Node& sceneRoot() { return *root_; }       // "Scene": the panels and the overlays above them
    eng::UiRouter& router() { return *router_; }
    KeyFocus& keyFocus() { return *keyFocus_; }
    HelpOverlay& help() { return *help_; }
    GameFacade& facade() { return *facade_; }
    // The store's journal; null when the store could not be made on disk.
    const WriteJournal* journal() const { return journal_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    WriteJournal* journal_ = nullptr;  // owned by Prefs::Store()
    std::unique_ptr<eng::AudioDevice> audio_;
    eng::MemoryAudioDevice* silent_ = nullptr;  // audio_ when no real output exists
    std::unique_ptr<eng::Node> root_;
    eng::Node* panels_ = nullptr;
    PanelStack panelStack_;
    std::unique_ptr<GameFacade> facade_;
    std::unique_ptr<LogOverlay> log_;
    std::unique_ptr<eng::UiRouter> router_;
    std::unique_ptr<KeyFocus> keyFocus_;
    std::unique_ptr<HelpOverlay> help_;
    bool quit_ = false;
    int framesSinceRetry_ = 0;
    size_t unsavedAtQuit_ = 0;
};
