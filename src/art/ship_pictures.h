// The ship pictures unitN.bmp: the information window shows the top of one, the firing and
// sinking animation runs through its four frames. Every picture is painted by code, always
// the same pixels for the same number.
#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace volcane {

// A strip is 2400 x 7200 twips (160 x 480 pixels at 15 twips to a pixel): four frames
// stacked from the top, 1686.562 twips apart. The animation window is 2280 x 1680 twips,
// so of each frame only the top-left 152 x 112 pixels are ever seen.
constexpr int SHIP_PICTURE_WIDTH = 160;
constexpr int SHIP_PICTURE_HEIGHT = 480;
constexpr int SHIP_PICTURE_FRAMES = 4;
constexpr int SHIP_FRAME_SHOWN_WIDTH = 152;
constexpr int SHIP_FRAME_SHOWN_HEIGHT = 112;
constexpr double SHIP_FRAME_STEP_TWIPS = 1686.562;

// Top pixel row of frame k (0..3) in the strip: round(k x 1686.562 / 15).
int shipFrameTop(int frame);

// Picture numbers with an installed file: 81 and 83..88 (side 0: 80 + ship type), 91 and
// 93..98 (side 1: 90 + ship type), 0 and 1 (each side's stand-in warship), 257 and 258
// (each side's stand-in merchant hull for auxiliary cruisers and transports), 255 (a ship
// going down) and 256 (the information window's stand-in).
std::vector<int> shipPictureNumbers();

// The strip of picture n, 160 x 480 in RGB32; a null image for a number without a picture.
QImage shipPicture(int n);

// Writes every picture of shipPictureNumbers() into dir as "unit<n>.bmp" (24-bit BMP).
// Needs no application object. On failure returns false and, when error is given, puts a
// message naming the file there.
bool writeShipPictures(const std::filesystem::path& dir, std::string* error);

}  // namespace volcane
