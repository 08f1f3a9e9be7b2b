#pragma once
// A fresh game for each menu test: an empty store in memory, English texts, an
// empty panel stack with the menu panels registered, a clock at zero, and an
// application root that writes down every sound, sound switch and ad-break
// request in the order they happen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Node.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/MenuPanels.h"
#include "ui/PanelRegistry.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"

class JournalRoot : public RootCalls {
public:
    explicit JournalRoot(std::vector<std::string>& journal) : journal_(journal) {}
    void PlaySound(const std::string& name, bool force) override {
        journal_.push_back("sound " + name + (force ? " forced" : ""));
    }
    void SetVoice(bool on) override {
        journal_.push_back(on ? "voice on" : "voice off");
        RootCalls::SetVoice(on);
    }
    void ShowADInter(const std::string& reason) override { journal_.push_back("ad " + reason); }
    void SubmitLeaderboard() override { journal_.push_back("leaderboard"); }

private:
    std::vector<std::string>& journal_;
};

// A stand-in for a panel the menus open but do not build (the in-game panel).
class PlainPanel : public BasePanel {
public:
    explicit PlainPanel(UIPanelType t) : BasePanel(t) {}
    void OnEnter() override { Show(); }
    void OnExit() override { Hide(); }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Prefs::SetStore(nullptr);
        eng::Frame::Reset();
        PlayPause::Main().Reset();
        UIManager::ResetForTests();
        PanelRegistry::ClearForTests();
        MenuPanels::Register();
        PanelRegistry::Register("UIPanel/Game",
                                [] { return std::make_unique<PlainPanel>(UIPanelType::Game); });
        SysLanManager::Instance().SetEN();
        GameManager::Instance().set_model(0);
        RootCalls::SetRoot(std::make_unique<JournalRoot>(journal));
    }
    void TearDown() override {
        UIManager::ResetForTests();
        eng::Frame::Reset();
        PlayPause::Main().Reset();
        RootCalls::SetRoot(nullptr);
        Prefs::SetStore(std::move(previous_));
    }

    template <class T = eng::Node>
    T* Node(const std::string& path) {
        auto* n = dynamic_cast<T*>(UIManager::Instance().CanvasTransform()->Find(path));
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    std::vector<std::string> TakeJournal() {
        auto j = journal;
        journal.clear();
        return j;
    }
    static std::vector<std::string> StackTypes() {
        std::vector<std::string> names;
        for (BasePanel* p : UIManager::Instance().Stack())
            names.emplace_back(UIPanelTypeName(p->GetUIPanelType()));
        return names;
    }

    std::vector<std::string> journal;
    using V = std::vector<std::string>;

private:
    std::unique_ptr<eng::Preferences> previous_;
};
