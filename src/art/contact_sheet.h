// Proof pictures of the generated art, for people rather than for the game: a contact sheet
// of every map picture and ship picture, and a piece of map composed the way the game lays
// out its cells.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace volcane::art {

// Every map picture 0..115 enlarged with its number, then every unitN.bmp found in dataDir
// (in the order of N), scaled down, with its file name. Writes a PNG.
bool writeContactSheet(const std::filesystem::path& pngFile,
                       const std::filesystem::path& dataDir, std::string* error);

// A few rows of map at the real cell pitch (sea, searched sea, shallows, land with a port,
// smoke, splash, a wreck, ships of both sides), cells painted rows then columns and icons on
// top, as the game does. The image holds the map at its real size and beside it twice
// enlarged.
QImage tiledPreview();
bool writeTiledPreview(const std::filesystem::path& pngFile, std::string* error);

// Composes cells at the game's pitch: pictures[r][c] is drawn at left c * 28 + (r mod 2) * 14,
// top r * 24, rows then columns, over a transparent background.
QImage composeCells(const std::vector<std::vector<int>>& pictures);

}  // namespace volcane::art
