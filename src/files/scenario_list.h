// The installed scenarios: the title files "map" & n & ".ttl" for n = 2 upward.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace volcane {

struct InstalledScenario {
  int number = 0;               // scenario number; list index = number - 2
  std::string entry;            // first line of the title file: the list line
  std::string title;            // the entry from its 8th character on (characters, not bytes)
  bool hasDescription = false;  // "map_" & n & ".txt" exists
};

// Scenarios 2, 3, ... up to 33 found in dir, stopping at the first number without a title
// file. An empty title file gives an empty entry.
std::vector<InstalledScenario> listInstalledScenarios(const std::filesystem::path& dir = ".");

// The title part of a list entry: its characters from the 8th on.
std::string scenarioTitle(const std::string& entry);

}  // namespace volcane
