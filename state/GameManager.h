#pragma once
// The game state: what is being played (mode, tier, stage, daily challenge),
// the level store (the stage records of the current tier, read from the level
// files) and the block templates of the current mode; the stage summary of the
// menus (state/StageSummary.h) and the run flags (state/RunFlags.h) are its
// parts. It is the play context the boards see (core/PlayContext.h) and passes
// their feedback requests on to the installed Feedback sink.
//
// The template lists are this object's own fields (it is a BlockTemplateSet):
// ReadSliderPrefabs reads the lists of both sliding modes once, and setting
// `model` to 1 or 2 makes that mode's lists current.

#include <array>
#include <cstdint>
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
#include "state/RunFlags.h"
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
    int model() const override { return _model; }
    void set_model(int v);
    void set_model(Mode mode) { set_model(Number(mode)); }
    int level() const override { return _level; }
    void set_level(int v) { _level = static_cast<uint8_t>(v); }
    int stage() const override { return _stage; }
    void set_stage(int v) { _stage = static_cast<uint8_t>(v); }
    bool ed() const override { return _ed; }
    void set_ed(bool v) { _ed = v; }
    // Stage 1 of tier 1 of a sliding mode: the stage the tutorial walks through.
    bool OnTutorialStage() const { return IsSliding(mode()) && _level == 1 && _stage == 1; }

    // Stage records of the current mode and tier; entry stage - 1, empty for a
    // stage the level file could not give.
    const StageList& levelDatas() const { return _levelDatas; }
    void set_levelDatas(StageList v) { _levelDatas = std::move(v); }
    const Level* CurrentLevel() const override;

    // The level file "LevelData/<mode>-<tier>.json", every stage checked against
    // the rules of its mode: a refused stage is an empty entry (logged), so the
    // others keep their numbers. nullopt (logged) when the file is missing or
    // unreadable as a whole, or the mode is not 1 or 2.
    std::optional<StageList> ReadLevelFile(int mode, int tier) const;
    // ReadLevelFile into levelDatas; on failure levelDatas is left empty.
    bool LoadLevelDatas(int mode, int tier);

    // Hints left; kept only in the store ("Tip"), written at once.
    int tipCount() const;
    void set_tipCount(int v);
    void AddTips(int n);  // held at the int limit rather than wrapping

    // ---- templates ----
    const BlockTemplateSet& Templates() const override { return *this; }
    // Reads "BlockTemplates.json" from the data folder. A missing or broken
    // file leaves every list empty (logged).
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
    uint8_t _model = 0;
    uint8_t _level = 0;
    uint8_t _stage = 0;
    bool _ed = false;
    StageList _levelDatas;
    int _playCount = 0;

    std::array<std::optional<BlockTemplateSet>, 2> modeTemplates_;  // modes 1 and 2 as read
    Feedback* feedback_;
};
