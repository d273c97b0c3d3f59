// Writing a scenario data set, byte for byte, from its file image.
#pragma once

#include <filesystem>
#include <string>

#include "files/scenario_data.h"

namespace volcane {

// Writes every file of data set n into dir: the binary files at their exact sizes (16-bit
// little-endian words), the text files in code page 932 with CR LF, victory.dt and
// "map_" & n & ".txt" only when the data set has them (a stale copy left in dir from an
// earlier write is removed, so that it is not read as part of this set).
//
// Refuses (false, error says why) a number without a suffix, unit counts outside 0..51,
// port counts outside 0..20, a unitNames list whose length is not unitCount[0] +
// unitCount[1], more than MAX_SCRIPT_LINES victory lines or MAX_DESCRIPTION_LINES description
// lines, and text that has no code page 932
// form or holds a line break.
bool writeScenarioDataSet(const ScenarioData& data, const std::filesystem::path& dir,
                          int scenarioNo, std::string* error = nullptr);

}  // namespace volcane
