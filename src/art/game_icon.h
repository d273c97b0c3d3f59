// The game's own icon for the desktop menu and the window: a battleship firing on a hex of
// night sea. Drawn from shapes, so every size is sharp.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace volcane::art {

// The sizes a desktop's icon theme looks for, in pixels.
const std::vector<int>& gameIconSizes();

// The icon at `pixels` x `pixels`, transparent around the hex.
QImage gameIcon(int pixels);

// Writes the icon at every size into dir as an icon theme folder:
// dir/hicolor/NxN/apps/<name>.png. On failure returns false and names the file in *error.
bool writeGameIcons(const std::filesystem::path& dir, const std::string& name,
                    std::string* error);

}  // namespace volcane::art
