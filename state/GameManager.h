#pragma once
// The game state, made of parts: the selection (state/Selection.h: mode,
// tier, stage, daily challenge), the level store (state/LevelStore.h: the
// level files and block templates as read), the stage summary of the menus
// (state/StageSummary.h) and the run flags (state/RunFlags.h). It forwards
// the selection and the level store's calls that most of the game makes. It
// is the play context the boards see (core/PlayContext.h) and passes their
// feedback requests on to the installed Feedback sink.
//
// The current mode's template lists are this object's own fields (it is a
// BlockTemplateSet): setting `model` to a sliding mode makes that mode's
// lists, as the level store read them, current.

#include <optional>
#include <string>
#include <string_view>

#include "core/BlockTemplate.h"
#include "core/Grid2D.h"
#include "core/Mode.h"
#include "core/PlayContext.h"
#include "core/StageValidator.h"
#include "state/BaseManager.h"
#include "state/Feedback.h"
#include "state/LevelStore.h"
#include "state/RunFlags.h"
#include "state/Selection.h"
#include "state/StageSummary.h"

class GameManager : public BaseManager,
                    public PlayContext,
                    public BlockTemplateSet,
                    public StageSummary,
                    public RunFlags {
public:
    // The process-wide instance, made on first use; it becomes the boards'
    // play context unless one is installed already.
    static GameManager& Instance();

    // Reads the block templates and fixes the stage counts (200 and 50).
    void OnInit() override;

    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // ---- selection ----
    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }
    int model() const override { return selection_.model(); }
    void set_model(int v);
    void set_model(Mode mode) { set_model(Number(mode)); }
    int level() const override { return selection_.level(); }
    void set_level(int v) { selection_.set_level(v); }
    int stage() const override { return selection_.stage(); }
    void set_stage(int v) { selection_.set_stage(v); }
    bool ed() const override { return selection_.ed(); }
    void set_ed(bool v) { selection_.set_ed(v); }
    bool OnTutorialStage() const { return selection_.OnTutorialStage(); }

    // ---- level store ----
    LevelStore& levelStore() { return levels_; }
    const LevelStore& levelStore() const { return levels_; }
    const StageList& levelDatas() const { return levels_.levelDatas(); }
    void set_levelDatas(StageList v) { levels_.set_levelDatas(std::move(v)); }
    // The record of the selected stage of the loaded tier, or nullptr.
    const Level* CurrentLevel() const override { return levels_.StageRecord(stage()); }
    std::optional<StageList> ReadLevelFile(int mode, int tier) const { return levels_.ReadLevelFile(mode, tier); }
    bool LoadLevelDatas(int mode, int tier) { return levels_.LoadLevelDatas(mode, tier); }

    // Hints left; kept only in the store ("Tip"), written at once.
    int tipCount() const;
    void set_tipCount(int v);
    void AddTips(int n);  // held at the int limit rather than wrapping

    // ---- templates ----
    const BlockTemplateSet& Templates() const override { return *this; }
    // The level store reads "BlockTemplates.json" (a missing or broken file
    // leaves every list empty, logged), and the selected mode's lists become current.
    void ReadSliderPrefabs();
    // The same from the file's text; false when it gives none (logged).
    bool LoadTemplates(std::string_view text);

    // ---- feedback ----
    void Vibrate(int amplitude) override;
    void PlaySound(const std::string& soundName, bool force) override;
    // The sink is not owned; nullptr puts the logging stand-in back.
    void SetFeedback(Feedback* sink);

    // The daily challenge is on offer once all three modes were guided ("Guide"
    // 1..3 = 1) and while one of today's three ("EveryDay" 1..3) is still open.
    bool DailyChallenge() const;

    // Completed games since the last rating prompt.
    int playCount() const { return _playCount; }
    void set_playCount(int v) { _playCount = v; }

private:
    // The selected mode's lists as read, or none.
    void UseTemplatesOfMode();

    Selection selection_;
    LevelStore levels_;
    int _playCount = 0;
    Feedback* feedback_;
};
