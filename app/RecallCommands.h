#pragma once
// Script commands that note a value now and compare with it later, for what a
// script cannot know in advance (a board dealt at random, a clock reading):
//   remember-key KEY        the stored value of KEY, as text
//   expect-same-key KEY     KEY holds what remember-key noted
//   remember-text NODE_PATH the text of a label
//   expect-same-text NODE_PATH
// Comparing with a value never noted is a script error (exit 2).

class ScriptRunner;

void AddRecallCommands(ScriptRunner& runner);
