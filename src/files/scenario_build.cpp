/*
 * Turns scenario sources into data sets in two passes. The first reads and checks every source,
 * comparing scenario numbers among the sources that pass. Only when no problem at all was found
 * does the second pass make the output folder and compile and write each source.
 */
#include "files/scenario_build.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>

#include "files/scenario_source.h"
#include "files/scenario_writer.h"

namespace volcane {

bool buildScenarioSources(const std::vector<std::filesystem::path>& sources,
                          const std::filesystem::path& outDir, std::ostream& messages,
                          std::ostream* progress) {
  std::vector<ScenarioSource> read;
  std::size_t problems = 0;
  std::map<long long, std::string> numbers;
  for (const auto& path : sources) {
    // Sources are kept so the write pass reuses them instead of reading the files again.
    read.push_back(readScenarioSource(path));
    const ScenarioSource& src = read.back();
    auto found = checkScenarioSource(src);
    if (found.empty()) {
      // Only sources without problems claim a number. A clash is charged to the later file and
      // names the file that claimed the number first.
      auto [it, fresh] = numbers.emplace(src.number, src.file);
      if (!fresh)
        found.push_back({src.file, src.numberLine, "number",
                         "シナリオ番号 " + std::to_string(src.number) + " は " + it->second +
                             " でも使われています"});
    }
    printProblems(messages, found);
    problems += found.size();
  }
  if (problems > 0) {
    messages << "問題が " << problems << " 件あります。何も書き出していません\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // is_directory also catches a path that is already there but is not a folder.
  if (ec || !std::filesystem::is_directory(outDir)) {
    messages << outDir.string() << ": フォルダを作れません"
             << (ec ? ": " + ec.message() : std::string()) << "\n";
    return false;
  }
  bool ok = true;
  for (const auto& src : read) {
    std::string error;
    if (!writeScenarioDataSet(compileScenario(src), outDir, static_cast<int>(src.number), &error)) {
      messages << src.file << ": シナリオ " << src.number << " を " << outDir.string()
               << " に書き出せませんでした: " << error << "\n";
      ok = false;
      // A failed write does not stop the other data sets; it only makes the result false.
      continue;
    }
    if (progress)
      *progress << src.file << ": シナリオ " << src.number << " を書き出しました（艦 "
                << src.ships.size() << " 隻）\n";
  }
  return ok;
}

std::vector<std::filesystem::path> scenarioSourcesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // An error opening or stepping through the folder ends the walk, keeping what was found so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".toml" && it->is_regular_file(ec)) out.push_back(it->path());
  // Directory order is unspecified, so the result is sorted.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace volcane
