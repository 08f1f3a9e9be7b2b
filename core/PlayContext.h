#pragma once
// What the boards need from the game around them: the current selection and
// stage record, the block templates, and the feedback requests. core/ declares
// it; state/ implements it on GameManager and GameFacade, so the boards never
// include anything above core/. Whoever builds a board hands it its context
// (Board::SetPlayContext): the play areas the game's, tests and tools their own.

#include <string>

#include "core/BlockTemplate.h"
#include "core/Level.h"
#include "core/Mode.h"

class PlayContext {
public:
    virtual ~PlayContext() = default;

    virtual int model() const = 0;  // the mode's number: 1 unblock, 2 escape, 3 number tiles
    Mode mode() const { return ModeOf(model()); }
    virtual int level() const = 0;  // tier 1..8 (mode 3: level 1..8)
    virtual int stage() const = 0;  // counted from 1
    virtual bool ed() const = 0;    // the current game is a daily challenge

    // The record of the current stage: element stage - 1 of the loaded level
    // array, or nullptr when there is none.
    virtual const Level* CurrentLevel() const = 0;
    virtual const BlockTemplateSet& Templates() const = 0;

    virtual void Vibrate(int amplitude) = 0;                        // 1 a block lands, 2 a finished game
    virtual void PlaySound(const std::string& soundName, bool force) = 0;
};
