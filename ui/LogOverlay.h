#pragma once
// The diagnostic log: the small "logBtn" that the settings panel shows while it
// is open, and the "LogOverlay" dialog it opens over everything, with the last
// lines of the game's log (eng::RecentLines), a copy button and a close button.
// Copying puts the lines on the clipboard and also writes them to
// "diagnostic-log.txt" in the data folder, so a player can attach them to a bug
// report even where there is no clipboard; a toast says which of the two worked.
//
// The program hands ShowButton to the application root, which the settings
// panel asks to show and hide the button.
//
// Node paths (under the layer it is built in): "logBtn", "LogOverlay",
// "LogOverlay/BG/Lines", "LogOverlay/BG/copyBtn", "LogOverlay/BG/closeBtn".

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/ScrollView.h"

class LogOverlay {
public:
    // Builds the button and the dialog, both hidden, under `layer` (not owned;
    // it must outlive the overlay). The copy goes to `dataFolder` (none: no file).
    LogOverlay(eng::Node& layer, std::filesystem::path dataFolder);
    ~LogOverlay();
    LogOverlay(const LogOverlay&) = delete;
    LogOverlay& operator=(const LogOverlay&) = delete;

    void ShowButton(bool visible);
    void Open();   // takes the log as it is now
    void Close();
    void Copy();
    bool IsOpen() const;

    // The lines the overlay shows, oldest first (what Copy copies).
    const std::vector<std::string>& lines() const { return lines_; }
    static constexpr const char* kFileName = "diagnostic-log.txt";

    eng::Button* logBtn = nullptr;
    eng::FadeGroup* overlay = nullptr;
    eng::ScrollView* scroll = nullptr;

private:
    void Retell();  // captions in the current language

    std::filesystem::path dataFolder_;
    std::vector<std::string> lines_;
    eng::Label* title_ = nullptr;
    eng::Label* btnText_ = nullptr;
    eng::Label* copyText_ = nullptr;
    eng::Label* status_ = nullptr;  // where the last copy was saved
    class LinesView* view_ = nullptr;
};
