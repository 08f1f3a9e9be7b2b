#pragma once
// Registration of the selection panels (tier list, stage grid, board list,
// locked-tier notice), the result panels (stage result, number-tile result,
// reward) and the free-hint offer with the panel registry, and of their art
// with the sprite registry. Called once at start-up; calling again is harmless.

namespace SelectPanels {
void Register();
}
