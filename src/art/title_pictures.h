// The title picture qrntitle.bmp, the version window's picture speed007.bmp and the mouse
// cursor cusol.ico.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>

namespace volcane::art {

// The title picture fills the map view of the start-up size, 16 x 14 cells: 16 * 420 + 255
// by 14 * 360 + 165 twips, 465 x 347 pixels. The title is shown only before the first click,
// and the view is always 16 x 14 then; the map size is adapted to the screen only after that
// click.
constexpr int TITLE_WIDTH = 465;
constexpr int TITLE_HEIGHT = 347;
// The background of the version window: 6000 x 4500 twips.
constexpr int VERSION_WIDTH = 400;
constexpr int VERSION_HEIGHT = 300;
// The cursor is 32 x 32; its hot spot is the centre of the cross hairs.
constexpr int CURSOR_SIZE = 32;
constexpr int CURSOR_HOTSPOT_X = 15;
constexpr int CURSOR_HOTSPOT_Y = 15;

QImage titlePicture();
QImage versionPicture();
QImage cursorPicture();

// Each writes its file into dir (which must exist): qrntitle.bmp, speed007.bmp, cusol.ico.
bool writeTitlePicture(const std::filesystem::path& dir, std::string* error);
bool writeVersionPicture(const std::filesystem::path& dir, std::string* error);
bool writeCursor(const std::filesystem::path& dir, std::string* error);

}  // namespace volcane::art
