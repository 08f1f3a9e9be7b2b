#pragma once
// Whether play is stopped, and why. The one writer of the main clock's time
// scale: it is 0 while any reason holds and 1 when none does, so everything
// that runs on game time (the number-tile clock, tweens, delayed calls)
// stands still while a dialog or a card is over the board.
//
//   reason        held by
//   ------------  ------------------------------------------------------------
//   Covered       the in-game panel's OnPause: a panel or one of its dialogs
//                 over the board
//   HintSolving   the solving overlay of a long number-tile hint search; its
//                 answer lets go of it
//   TilesReady    the number-tile ready screen (target pattern shown)
//   KeyHelp       the key help card; only its closing lets go of it
//
// Run() is how the game's flow says "play runs now" (the in-game panel's
// OnResume and retry, a result card sliding in, the guide's arrow, a press
// that moves a piece): it lets go of every reason but the key help card,
// which sits above every panel and outlives them.

namespace eng {
class Clock;
}

enum class PauseReason : unsigned { Covered = 1, HintSolving = 2, TilesReady = 4, KeyHelp = 8 };

class PlayPause {
public:
    static PlayPause& Main();  // the one over eng::Clock::Main()
    explicit PlayPause(eng::Clock& clock) : clock_(&clock) {}

    void Hold(PauseReason r);
    void Release(PauseReason r);
    void Run();
    // No reason held, the clock at normal speed (a new scene, a test's SetUp).
    void Reset();

    bool paused() const { return held_ != 0; }
    bool holds(PauseReason r) const { return (held_ & static_cast<unsigned>(r)) != 0; }

private:
    void Apply();

    eng::Clock* clock_;
    unsigned held_ = 0;
};
