/*
 * Lists and writes every art file the game reads, calling each picture, sound and help writer in
 * turn.
 */
#include "art/installed_files.h"

#include "art/help_manual.h"
#include "art/map_pictures.h"
#include "art/ship_pictures.h"
#include "art/sounds.h"
#include "art/title_pictures.h"

namespace volcane::art {

// The && chain stops at the first writer that fails, which leaves its message in *error; the files
// after it are not written.
bool writeInstalledArt(const std::filesystem::path& dir,
                       const std::filesystem::path& helpSourceDir, std::string* error) {
  // The help manual renders its pictures from the map pictures, so those come first.
  return writeMapPictures(dir, error) && writeShipPictures(dir, error) &&
         writeTitlePicture(dir, error) && writeVersionPicture(dir, error) &&
         writeCursor(dir, error) && writeSounds(dir, error) &&
         writeHelpManual(dir, helpSourceDir, error);
}

std::vector<std::string> installedArtFiles() {
  std::vector<std::string> names;
  // One name per map picture number 0..115, in the same form that mapPictureFileName builds.
  for (int n = 0; n <= 115; ++n) names.push_back("_hex" + std::to_string(n) + ".ico");
  for (int n : shipPictureNumbers()) names.push_back("unit" + std::to_string(n) + ".bmp");
  for (const char* f : {"qrntitle.bmp", "speed007.bmp", "cusol.ico", "billow2.wav", "bound3.wav",
                        "canon3.wav", "crash3.wav", "ship2.wav", "sunk2a.wav", "qrnhelp2.html"})
    names.emplace_back(f);
  return names;
}

}  // namespace volcane::art
