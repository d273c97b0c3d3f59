// Building scenario data sets from their sources: the shared step of `volcane-sim build`
// and `qrndatae`.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace volcane {

// Checks every source first and prints its problems to `messages` as
// "FILE:LINE: field: message" (printProblems: at most MAX_PRINTED_PROBLEMS of a file, then
// the count of the rest); when any source has a problem, or two sources share a
// scenario number, nothing is written and the result is false. Otherwise writes each data set
// into outDir (created when missing), printing one line per data set to `progress` (when
// given), and returns true unless a write failed (the failure goes to `messages`).
bool buildScenarioSources(const std::vector<std::filesystem::path>& sources,
                          const std::filesystem::path& outDir, std::ostream& messages,
                          std::ostream* progress = nullptr);

// The *.toml files of a folder, in name order (empty when there are none or the folder
// cannot be read).
std::vector<std::filesystem::path> scenarioSourcesIn(const std::filesystem::path& dir);

}  // namespace volcane
