#include "app/GameScene.h"

#include "core/FifteenPatternTables.h"
#include "engine/base/Assets.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Frame.h"
#include "engine/base/Input.h"
#include "engine/base/Keyboard.h"
#include "engine/base/Log.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/StartupTimeline.h"
#include "engine/sdl/DataFolder.h"
#include "engine/sqlite/SqlitePreferences.h"
#include "services/Common.h"
#include "services/Services.h"
#include "state/DealRandom.h"
#include "state/GameClock.h"
#include "state/PlayPause.h"
#include "state/Prefs.h"
#include "ui/EveryDay.h"
#include "ui/Game.h"
#include "ui/MenuPanels.h"
#include "ui/SelectPanels.h"
#include "ui/ServiceOverlay.h"
#include "ui/UIManager.h"

GameScene::GameScene(const Options& o, std::shared_ptr<Platform> platform,
                     std::unique_ptr<eng::AudioDevice> audio, ScreenCapture* capture)
    : audio_(std::move(audio)) {
    if (o.assets) eng::Assets::SetRoot(*o.assets);
    if (o.date) GameClock::SetToday(*o.date);
    if (o.seed) DealRandom::Seed(*o.seed);
    eng::LogInfo("dealing seed " + std::to_string(DealRandom::CurrentSeed()) + ", today " +
                 GameClock::Today());

    // The store: <data dir>/prefs.db. Without a usable folder the game still
    // runs, on a store in memory, and says so.
    if (auto dir = eng::sdl::UserDataFolder(o.dataDir)) {
        dataDir_ = *dir;
        auto journal =
            std::make_unique<WriteJournal>(std::make_unique<eng::SqlitePreferences>(dataDir_ / "prefs.db"));
        journal_ = journal.get();
        Prefs::SetStore(std::move(journal));
        fifteen::SetCacheFile(dataDir_ / fifteen::CacheFileName(fifteen::SharedTableSet()));  // the 4 x 4 hint's tables
        for (const std::string& name : fifteen::RemoveOtherCaches(dataDir_, fifteen::SharedTableSet()))
            eng::LogInfo("removed " + name + ": the 4 x 4 hint now uses the other set of tables");
    } else {
        eng::LogError("no data folder: progress of this run is kept in memory only");
        auto journal =
            std::make_unique<WriteJournal>(std::make_unique<eng::MemoryPreferences>(eng::SaveProblem::NoFolder));
        journal_ = journal.get();
        Prefs::SetStore(std::move(journal));
    }

    eng::StartupTimeline::Mark("store open");
    if (!audio_) {
        auto silent = std::make_unique<eng::MemoryAudioDevice>();
        silent_ = silent.get();
        audio_ = std::move(silent);
    }

    // The scene: every panel under "UIPanels", the services' overlays above them.
    root_ = std::make_unique<eng::Node>("Scene");
    panels_ = &root_->Add<eng::Node>("UIPanels");
    // The diagnostic log sits over every panel, under the services' toast
    // that tells the player where the copy went.
    log_ = std::make_unique<LogOverlay>(root_->Add<eng::Node>("Diagnostics"), dataDir_);
    eng::Node& overlay = root_->Add<eng::Node>("ServiceOverlay");
    UIManager::Instance().SetCanvasTransform(panels_);
    router_ = std::make_unique<eng::UiRouter>(*root_);
    keyFocus_ = std::make_unique<KeyFocus>(root_->Add<eng::Node>("KeyFocus"), *router_);
    help_ = std::make_unique<HelpOverlay>(root_->Add<eng::Node>("HelpLayer"));  // above everything
    MenuPanels::Register();
    SelectPanels::Register();
    EveryDayPanel::Register();
    RegisterGamePanel();
    Game::dataFolder = dataDir_;  // the screenshot "Shot.png" goes there

    facade_ = std::make_unique<GameFacade>();
    GameFacade* facade = facade_.get();
    ServicesConfig config;
    config.ui = std::make_shared<ServiceOverlay>(overlay);
    config.dataDir = dataDir_;
    config.platform = std::move(platform);
    config.adNetwork = MakeAdNetwork(o.ads);
    config.store = []() -> eng::Preferences& { return Prefs::Store(); };
    config.chineseTexts = [facade] { return (facade->language() == Language::Chinese); };
    Services::Start(std::move(config));
    eng::StartupTimeline::Mark("panels registered, services");

    facade->SetPanels(&panelStack_);
    facade->showLogBtn = [log = log_.get()](bool visible) { log->ShowButton(visible); };
    facade->SetCapture(capture);
    facade->shotArea = Game::kBoardArea;  // the screenshot shows the board
    facade->SetAudioDevice(audio_.get());
    const bool chinese = o.lang ? *o.lang == "zh" : Common::DeviceIsChinese();
    facade->Awake(chinese);
    eng::StartupTimeline::Mark("first-launch set-up");
    facade->Start();
}

GameScene::~GameScene() {
    Quit();
    // Panels go before the nodes they were built into, the nodes before the
    // services and the sound device that their callbacks reach.
    UIManager::Instance().Shutdown();
    Services::Stop();
    eng::Frame::Reset();
    PlayPause::Main().Reset();
    help_.reset();
    keyFocus_.reset();
    router_.reset();
    log_.reset();
    root_.reset();
    facade_.reset();
    Prefs::SetStore(nullptr);
}

void GameScene::Pointer(const eng::PointerEvent& e) {
    if (e.phase == eng::PointerPhase::Down) keyFocus_->PointerPressed();
    router_->Route(e, eng::CanvasFrame::Main());
}

void GameScene::Wheel(eng::Vec2 screen, float notches) {
    KeyFocus::Wheel(*router_, eng::CanvasFrame::Main().ScreenToLayout(screen), notches);
}

void GameScene::Update(float dt) {
    eng::Input::Main().BeginFrame();
    eng::Frame::Step(dt);
    facade_->UpdateManager();
    // Writes that met another program's lock or a full disk are tried again
    // about once a second, without waiting for the lock.
    if (++framesSinceRetry_ >= 60) {
        framesSinceRetry_ = 0;
        if (Prefs::Store().UnsavedWrites() > 0) Prefs::Store().RetryUnsaved();
    }
    keyFocus_->Update();
    if (silent_ != nullptr) {
        silent_->Advance(dt);
        silent_->ClearCalls();  // nobody reads them here; a long run must not pile them up
    }
}

void GameScene::Draw(eng::Canvas& canvas) {
    eng::DrawCanvasScene(canvas, *root_);
}

void GameScene::WillEnterBackground() {
    Prefs::Store().Flush();
    Services::OnApplicationPause(true);
}

void GameScene::DidEnterForeground() {
    Services::OnApplicationPause(false);
}

void GameScene::Quit() {
    if (quit_) return;
    quit_ = true;
    facade_->DestroyManager();
    Prefs::Store().Flush();
    if (const size_t unsaved = Prefs::Store().UnsavedWrites(); unsaved > 0) {
        unsavedAtQuit_ = unsaved;
        eng::LogError(std::to_string(unsaved) + " changes to the progress could not be saved; goodbye");
    } else {
        eng::LogInfo("progress saved; goodbye");
    }
}

void GameScene::Key(std::string_view key, bool down, bool repeat) {
    eng::Keyboard::Main().Feed(key, down, repeat);
}
