#pragma once
// The script commands that play a stage through the real pointer path:
// hint-walk, drag-block INDEX ROW COL, solve-tiles, tap-tile NUMBER,
// expect-tiles NUMBERS..., expect-moves N
// (documented in docs/SCRIPTS.md).

class ScriptRunner;
class PlayDriver;

// `driver` must outlive the runner's run.
void AddPlayCommands(ScriptRunner& runner, PlayDriver& driver);
