// The help manual installed beside the game: qrnhelp2.html and the pictures it shows in
// help/, drawn from the map picture set so the manual shows exactly what the map shows.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace volcane::art {

// One picture of the manual: the file under help/ and the map picture it shows.
struct helpPicture {
  std::string fileName;  // e.g. "sea.png"
  int mapPictureNo;      // 0..115
  int background = 0;    // the cell it is shown on (an icon over the sea), 0 for none
};

// Every single map picture the manual shows.
const std::vector<helpPicture>& helpPictures();

// A small piece of sea with land, a port, ships of both sides, a contact, smoke and a
// splash, as the manual's first picture of the map (help/sample_map.png).
QImage helpSampleMap(const std::filesystem::path& installDir);

// Copies qrnhelp2.html from sourceDir (the folder holding the manual's source) into dir
// and draws the pictures it uses into dir/help/. The map pictures come from the picture
// set itself or, where that is not built in, from the _hexN.ico files already in dir.
// On failure returns false and describes the first problem in *error.
bool writeHelpManual(const std::filesystem::path& dir, const std::filesystem::path& sourceDir,
                     std::string* error);

}  // namespace volcane::art
