#pragma once
// Registration of the menu panels (start menu, settings, pause, rating prompt)
// with the panel registry, and of the menu art with the sprite registry. The
// program calls it once at start-up, before the first panel opens; calling it
// again is harmless.

namespace MenuPanels {
void Register();
}
