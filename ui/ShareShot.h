#pragma once
// Share on the desktop: there is no share sheet, so the whole screen is
// photographed into the data folder ("Share.png"), the share text and the
// picture's path go to the clipboard, and a toast says where the picture is.
// Without a capture or a data folder the services' text share runs instead.

#include <filesystem>

namespace ShareShot {

// The file the picture goes to in `dataFolder`.
std::filesystem::path FileIn(const std::filesystem::path& dataFolder);

// Starts the share; the picture is taken from the next rendered frame.
void Share();

}  // namespace ShareShot
