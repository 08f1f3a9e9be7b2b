/*
 * Lets a test drive the services without a real device, advert network or wall clock. A test
 * adjusts the doubles, calls StartServices() to hand them over, triggers service code, steps
 * frames to let timers run, and then reads what the doubles recorded. The doubles are shared
 * pointers, so the test and the services see the same objects, and switches such as browser can be
 * flipped after the start.
 */
#pragma once
// A started services layer over a scripted network, a recording platform and a recording
// overlay, with the frame clock reset. Frames are stepped at 1/60 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/Preferences.h"
#include "services/Services.h"

// The bool switches set what each call returns, and a refused call leaves no record. A test
// therefore sees successful requests in the lists and has to look for refusals elsewhere, such as
// in the log.
struct RecordingPlatform : Platform {
    bool browser = true;
    bool clipboard = true;
    bool haptics = true;
    bool ownStore = false;
    std::string channel = "desktop";
    std::string locale = "en_US";
    std::vector<std::string> opened;
    std::vector<std::string> copied;
    std::vector<std::vector<int>> vibrations;
    int storeOpens = 0;

    bool OpenUrl(const std::string& url) override {
        if (browser) opened.push_back(url);
        return browser;
    }
    bool OpenOwnAppStore() override {
        // The bool adds 1 or 0, so a refused request is not counted.
        storeOpens += ownStore;
        return ownStore;
    }
    bool SetClipboard(const std::string& text) override {
        if (clipboard) copied.push_back(text);
        return clipboard;
    }
    bool Vibrate(const std::vector<int>& pattern, int repeat) override {
        // The repeat value becomes the last element of the stored pattern: {1, 20} with repeat -1
        // is kept as {1, 20, -1}.
        if (haptics) vibrations.push_back(pattern), vibrations.back().push_back(repeat);
        return haptics;
    }
    std::string ChannelName() override { return channel; }
    bool IsSDKEnable() override { return true; }
    std::string DeviceLocale() override { return locale; }
};

struct RecordingUi : ServiceUi {
    bool adBreak = false;
    bool loading = false;
    std::vector<std::string> tips;
    void SetAdBreakVisible(bool visible) override { adBreak = visible; }
    void SetLoadingVisible(bool visible) override { loading = visible; }
    void PopTip(const std::string& tip) override { tips.push_back(tip); }
};

class ServicesTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>();
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    std::shared_ptr<RecordingUi> ui;  // set before StartServices() to have overlays
    eng::MemoryPreferences store;

    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override {
        // The configuration holds a lambda that refers to this fixture's store, so the services
        // are stopped while the fixture still exists.
        Services::Stop();
        eng::Frame::Reset();
    }

    void StartServices(ServicesConfig config = {}) {
        // These four fields replace whatever the caller set; the rest of the configuration passes
        // through. Replacing a double later needs another call here.
        config.platform = platform;
        config.adNetwork = network;
        config.ui = ui;
        config.store = [this]() -> eng::Preferences& { return store; };
        Services::Start(std::move(config));
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Frame::Step(1.f / 60);
    }
};
