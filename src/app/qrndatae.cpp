// qrndatae: lays out a working directory with every file the game reads. It builds every
// scenario source of the installed scenario folder into the directory given (or the
// current one).
//
// The scenario folder is, in this order: the environment variable VOLCANE_SCENARIO_SOURCES;
// the folder fixed when the program was built (VOLCANE_SCENARIO_SOURCE_DIR); the folder
// ../data/scenarios beside the program.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "files/scenario_build.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> candidateSourceDirs(const char* argv0) {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv("VOLCANE_SCENARIO_SOURCES"); env && *env) {
    dirs.emplace_back(env);
    return dirs;  // an explicit choice is not second-guessed
  }
#ifdef VOLCANE_SCENARIO_SOURCE_DIR
  dirs.emplace_back(VOLCANE_SCENARIO_SOURCE_DIR);
#endif
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) dirs.push_back(exe.parent_path() / ".." / "data" / "scenarios");
  return dirs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: qrndatae [DIR]\n";
    return 1;
  }
  const fs::path dir = argc > 1 ? argv[1] : ".";

  const auto candidates = candidateSourceDirs(argv[0]);
  fs::path sourceDir;
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) {
      sourceDir = c;
      break;
    }
  if (sourceDir.empty()) {
    std::cerr << "qrndatae: シナリオのソースフォルダが見つかりません。探した場所:\n";
    for (const auto& c : candidates) std::cerr << "  " << c.string() << "\n";
    std::cerr << "*.toml のあるフォルダを環境変数 VOLCANE_SCENARIO_SOURCES で指定してください\n";
    return 1;
  }
  const auto sources = volcane::scenarioSourcesIn(sourceDir);
  if (sources.empty()) {
    std::cerr << "qrndatae: " << sourceDir.string() << ": シナリオのソース (*.toml) がありません\n";
    return 1;
  }
  if (!volcane::buildScenarioSources(sources, dir, std::cerr, &std::cout)) {
    std::cerr << "qrndatae: 失敗しました（上のメッセージを見てください）\n";
    return 1;
  }
  std::cout << "qrndatae: シナリオ " << sources.size() << " 本を " << dir.string()
            << " に書き出しました\n";
  return 0;
}
