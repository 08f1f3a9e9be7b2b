#pragma once
// Board: the base of the game's boards (UNBLOCK, ESCAPE, ZUVEDA). It holds the
// grid layout and the victory notice, and owns the
// scene container "SliderCanvas" in which the pieces live. Board space is the
// canvas's frame: x right, y up, rows growing towards smaller y.

#include <vector>

#include "core/Grid2D.h"
#include "core/PlayContext.h"
#include "core/Slider.h"
#include "core/SliderUndoRecord.h"
#include "engine/base/Event.h"
#include "engine/base/Node.h"

class Board : public eng::Node {
public:
    Board();
    ~Board() override = default;

    eng::Event<> victoryEvent;  // raised by AnnounceVictory() when the stage is won

    float sliderSize = 2.56f;                 // a cell's size in board units before scaling
    float sliderScal = 0.7f;                  // the scale of the pieces
    float sliderSpace = 0.1f;                 // the gap between cells
    float gridSize = 0;                       // the pitch blocks move and snap by: sliderScal x 2.56
    eng::Vec2 startPos;                       // top-left corner of the grid
    eng::Vec2 leftTopPod;                     // the same point: the origin of block positions
    Grid2D<eng::Vec2> gridPos;                // top-left corner of each cell
    eng::Node* sliderCanvas = nullptr;        // child "SliderCanvas": the pieces' container

    // Placeholders the boards override.
    virtual void InitBoard(int size, float sliderSize_, float space) {}
    virtual void ClickSlider(Slider& slider) {}
    virtual bool CheckVictory() { return true; }
    virtual bool Undo(const SliderUndoRecord& record) { return false; }  // true: accepted

    void AnnounceVictory() { victoryEvent.Invoke(); }

    // The game around the board: the stage record it builds, the block
    // templates and the feedback. Given by whoever builds the board, before
    // SetBoardSize; without one the board builds no stage from it and its
    // feedback does nothing.
    void SetPlayContext(PlayContext* context) { context_ = context; }
    PlayContext* playContext() const { return context_; }

protected:
    // Feedback through the play context; without one nothing happens.
    void Vibrate(int amplitude) const;
    void PlaySound(const std::string& soundName, bool force) const;

private:
    PlayContext* context_ = nullptr;
};
