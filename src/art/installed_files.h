// Every picture, sound and help file the game reads from its working directory, written in
// one go by the set-up program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace volcane::art {

// Writes the map pictures, ship pictures, title and version pictures, cursor, sounds and the
// help manual (from helpSourceDir) into dir. Stops at the first failure with its message.
bool writeInstalledArt(const std::filesystem::path& dir,
                       const std::filesystem::path& helpSourceDir, std::string* error);

// The names of the files writeInstalledArt lays out (the help pictures folder aside).
std::vector<std::string> installedArtFiles();

}  // namespace volcane::art
