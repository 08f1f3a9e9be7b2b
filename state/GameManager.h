#pragma once
// The game state: what is being played (mode, tier, stage, daily challenge),
// the stage records of the current tier, the block templates of the current
// mode, and the run flags one part of the game writes and another reads. It is
// the play context the boards see (core/PlayContext.h) and passes their
// feedback requests on to the installed Feedback sink.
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
#include "core/PlayContext.h"
#include "core/StageValidator.h"
#include "state/BaseManager.h"
#include "state/Feedback.h"

class GameManager : public BaseManager, public PlayContext, public BlockTemplateSet {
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

    // ---- run flags ----
    int mnOpCount = 0;               // moves of the current mode-1/2 game (the HUD writes it)
    int edIndex = 0;                 // kept for the record; nothing reads it
    bool edM3V = true;               // the last number-tile daily challenge was won in time
    int rewardCount = 1;             // hints the reward panel grants
    bool inGuide = false;            // a guided walk-through is running
    float model3CompleteTime = 0.f;  // seconds of the last number-tile game, to 0.01
    float nPuzzleTimeCost = 0.f;     // the same, for the leaderboard log
    bool tragetPattern = false;      // number tiles show their target pattern before play

    // ---- stage summary of one sliding mode (the menus show it) ----
    // Invariant for the mode last loaded by SetModelRecord: stagesPassCounts[t]
    // counts the stages of tier t + 1 stored as 1..3, levelsStar[t] sums them.
    std::array<uint8_t, 2> modelStageCount{};   // stages per tier of modes 1 and 2: {200, 50} after OnInit
    std::array<uint8_t, 8> stagesPassCounts{};  // passed stages per tier of the loaded mode
    std::array<int, 8> levelsStar{};            // stars per tier of the loaded mode
    // Per tier (row) and stage (column): 0 open, 1..3 stars, 4 locked. Its
    // column count tells which mode is loaded (200: mode 1, 50: mode 2).
    Grid2D<uint8_t> stagesStarCounts;

    // Rebuilds the summary of mode 1 or 2 from the stored stage states (8 x 200
    // or 8 x 50 reads). Any other mode is logged and leaves the summary as it was.
    void SetModelRecord(int model);
    // The summary after a stage state was stored: the cell takes `state`; a
    // state of 1..3 counts the stage as passed (once) and moves the tier's stars
    // by the difference. A tier or stage outside the loaded summary is logged
    // and ignored.
    void SetStageRecord(int level, int stage, int state);
    // The daily challenge is on offer once all three modes were guided ("Guide"
    // 1..3 = 1) and while one of today's three ("EveryDay" 1..3) is still open.
    bool DailyChallenge() const;

    // Completed games since the last rating prompt.
    int playCount() const { return _playCount; }
    void set_playCount(int v) { _playCount = v; }
    // Sums over the tiers of the loaded mode; they have no setters (a summary
    // only follows the store).
    int passedStagesAmount() const;
    int modelStarAmount() const;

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
