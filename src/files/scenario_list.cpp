/*
 * Lists the installed scenarios by reading only the first line of each title file for numbers 2 to
 * 33 in order. A title file that is missing or unreadable ends the list, so a gap in the numbering
 * hides every later scenario. Each entry also records whether its description file is a regular
 * file.
 */
#include "files/scenario_list.h"

#include <system_error>

#include "files/scenario_files.h"

namespace volcane {

std::string scenarioTitle(const std::string& entry) {
  // Skip seven characters: a UTF-8 character is a lead byte and its continuation bytes.
  std::size_t i = 0;
  // An entry shorter than seven characters leaves i at the end, so the title is empty.
  for (int skipped = 0; skipped < 7 && i < entry.size(); ++skipped) {
    ++i;
    while (i < entry.size() && (static_cast<unsigned char>(entry[i]) & 0xC0) == 0x80) ++i;
  }
  return entry.substr(i);
}

std::vector<InstalledScenario> listInstalledScenarios(const std::filesystem::path& dir) {
  std::vector<InstalledScenario> list;
  for (int n = FIRST_LISTED_SCENARIO; n <= LAST_LISTED_SCENARIO; ++n) {
    const auto lines = readCp932Lines(dir / titleFileName(n), 1);
    if (!lines) break;
    InstalledScenario s;
    s.number = n;
    if (!lines->empty()) s.entry = lines->front();
    s.title = scenarioTitle(s.entry);
    std::error_code ec;
    s.hasDescription = std::filesystem::is_regular_file(dir / descriptionFileName(n), ec);
    list.push_back(std::move(s));
  }
  return list;
}

}  // namespace volcane
