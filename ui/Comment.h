#pragma once
// The rating prompt: accepting opens the store rating and the prompt never
// comes back ("Comment" = 1); declining just closes it.
//
// Nodes (under the panel root "Comment"): "Frame" with "Dim" and "BG", which holds "Stars",
// "tipText_E", "tipText_C", "commentBtn" (label "comment") and "noThxBtn"
// (label "noThx").

#include "engine/base/Label.h"
#include "ui/BasePanel.h"

class Comment : public BasePanel {
public:
    Comment() : BasePanel(UIPanelType::Comment) {}

    void OnEnter() override;
    void OnExit() override { Hide(); }
    void RefreshPanel() override;

    void OnCommentBtnClick();
    void OnNoThxBtnClick();

    eng::Label* tipText_E = nullptr;
    eng::Label* tipText_C = nullptr;
    eng::Label* comment = nullptr;
    eng::Label* noThx = nullptr;

protected:
    void BuildLayout(eng::FadeGroup& root) override;
};
