#pragma once
// The pause dialog over a running stage: resume, sound on and off, or home.
//
// Nodes (under the panel root "Pause"): "Frame" with "Dim" and "BG", which holds "Icon", "playBtn",
// "homeBtn" and "volumeBtn" (its picture "voiceImg").

#include "engine/base/Sprite.h"
#include "ui/BasePanel.h"

class Pause : public BasePanel {
public:
    Pause() : BasePanel(UIPanelType::Pause) {}

    void OnEnter() override;
    void OnExit() override { Hide(); }
    void RefreshPanel() override;

    void OnPlayBtnClick();
    void OnHomeBtnClick();
    void OnVolumeBtnClick();

    eng::Sprite* voiceImg = nullptr;

protected:
    void BuildLayout(eng::FadeGroup& root) override;
};
