#pragma once
// What the browser tests ask the game on the page, as JSON answers to
// Module.blockawayProbe(what, arg) (engine/web). Screen points are the
// canvas's pixels with the origin at the bottom left, as the touch handlers
// get them; the tests turn them into CSS pixels with the canvas's size.
//
//   frame            {"w":…, "h":…}   the canvas's size in pixels
//   node PATH        {"x":…, "y":…, "active":…} the node's position, or null
//   named NAME       the same of the first node called NAME on the screen
//   top              "Game"           the panel in front ("None": no panel)
//   key KEY          42               a stored whole number, or null
//   guide            {"from":[x,y], "to":[x,y]} the drag the tutorial's guide
//                                     asks for now, or null
//   tile-guide       {"tile":n, "at":[x,y]} the tile the number-tile hint's
//                    walk-through asks to tap now, or null
//   tile-tables      true once the 4 x 4 hint's tables are there
//   memory           the bytes of the game's WebAssembly memory
//   frame-times [reset]  {"frames", "median", "p99", "max"} milliseconds the
//                        game's steps took, the same spread for each part
//                        ("events", "update", "draw", "present") and the
//                        parts of the five slowest ("slowest"); then
//                        forgotten with "reset"

#include <string>

#include "app/WindowGame.h"

class GameScene;

// Notes how long one step of the game took, in all and in its parts.
void NoteFrameTime(float ms, const WindowGame::StepParts& parts);

// Answers one question; an unknown one gets null.
std::string WebProbe(GameScene& scene, const std::string& what, const std::string& arg);
