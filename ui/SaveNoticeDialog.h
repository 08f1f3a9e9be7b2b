#pragma once
// The start menu's notice that progress cannot be saved, and why. The start
// menu shows it once a run, the first time it finds the store unable to keep
// writes; OK (or a tap on the dimmed backdrop) closes it.
//
// Nodes (under the start menu's root):
//   saveNotice          the dialog; "BG" box with "Ribbon/Title", "Reason", "Effect"
//   saveNotice/BG/okBtn

#include "engine/base/Label.h"
#include "engine/base/Node.h"
#include "state/SaveNotice.h"

class SaveNoticeDialog {
public:
    void Build(eng::Node& root);
    // Shows the notice for `problem` the first time it is called with a problem; later calls do nothing.
    void ShowOnce(eng::SaveProblem problem, bool chinese);
    bool shown() const { return shown_; }

private:
    void Close();
    eng::Node* root_ = nullptr;
    eng::Node* box_ = nullptr;
    eng::Label *title_ = nullptr, *reason_ = nullptr, *effect_ = nullptr, *okText_ = nullptr;
    bool shown_ = false;
};
