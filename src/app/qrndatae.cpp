// qrndatae: lays out a working directory with every file the game reads: the scenario data
// sets built from their sources, the map pictures, the ship pictures, the title and version
// pictures, the cursor, the sounds and the help manual.
//
//   qrndatae [DIR]                       everything into DIR (the current directory by default)
//   qrndatae --contact-sheet FILE [DIR]  also one PNG showing every picture, for review
//   qrndatae --icons DIR                 only the game's desktop icon, as DIR/hicolor/NxN/apps/volcane.png
//
// The source folders (scenarios, help) are found, in this order: the environment variables
// VOLCANE_SCENARIO_SOURCES / VOLCANE_HELP_SOURCES; share/volcane/ beside the program's bin/
// folder, where an install puts them; the folders fixed when the program was built;
// data/scenarios and data/help in the folder above the program.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "art/contact_sheet.h"
#include "art/game_icon.h"
#include "art/installed_files.h"
#include "files/scenario_build.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> candidateDirs(const char* argv0, const char* envName, const char* builtIn,
                                    const char* besideProgram) {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv(envName); env && *env) {
    dirs.emplace_back(env);
    return dirs;  // an explicit choice is not second-guessed
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // An installed copy reads the sources installed with it, even when the tree it was built
  // from is still on the machine.
  if (!exe.empty())
    dirs.push_back(exe.parent_path() / ".." / "share" / "volcane" / besideProgram);
  if (builtIn && *builtIn) dirs.emplace_back(builtIn);
  if (!exe.empty()) dirs.push_back(exe.parent_path() / ".." / "data" / besideProgram);
  return dirs;
}

fs::path firstExisting(const std::vector<fs::path>& candidates, const char* what) {
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) return c;
  std::cerr << "qrndatae: " << what << "のソースフォルダが見つかりません。探した場所:\n";
  for (const auto& c : candidates) std::cerr << "  " << c.string() << "\n";
  return {};
}

#ifndef VOLCANE_SCENARIO_SOURCE_DIR
#define VOLCANE_SCENARIO_SOURCE_DIR ""
#endif
#ifndef VOLCANE_HELP_SOURCE_DIR
#define VOLCANE_HELP_SOURCE_DIR ""
#endif

// One step of the set-up: runs it and reports a failure with the step's own message.
template <typename Step>
bool run(Step&& step) {
  std::string error;
  if (step(&error)) return true;
  std::cerr << "qrndatae: " << error << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--icons") {
    if (args.size() != 2) {
      std::cerr << "usage: qrndatae --icons DIR\n";
      return 1;
    }
    return run([&](std::string* e) { return volcane::art::writeGameIcons(args[1], "volcane", e); })
               ? 0
               : 1;
  }
  fs::path contactSheet;
  if (!args.empty() && args[0] == "--contact-sheet") {
    if (args.size() < 2) {
      std::cerr << "usage: qrndatae [--contact-sheet FILE] [DIR]\n";
      return 1;
    }
    contactSheet = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
    std::cerr << "usage: qrndatae [--contact-sheet FILE] [DIR]\n";
    return 1;
  }
  const fs::path dir = args.empty() ? fs::path(".") : fs::path(args[0]);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::cerr << "qrndatae: " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  const fs::path scenarioDir = firstExisting(
      candidateDirs(argv[0], "VOLCANE_SCENARIO_SOURCES", VOLCANE_SCENARIO_SOURCE_DIR, "scenarios"),
      "シナリオ");
  const fs::path helpDir =
      firstExisting(candidateDirs(argv[0], "VOLCANE_HELP_SOURCES", VOLCANE_HELP_SOURCE_DIR, "help"),
                    "ヘルプ");
  if (scenarioDir.empty() || helpDir.empty()) return 1;

  const auto sources = volcane::scenarioSourcesIn(scenarioDir);
  if (sources.empty()) {
    std::cerr << "qrndatae: " << scenarioDir.string() << ": シナリオのソース (*.toml) がありません\n";
    return 1;
  }
  if (!volcane::buildScenarioSources(sources, dir, std::cerr, &std::cout)) {
    std::cerr << "qrndatae: 失敗しました（上のメッセージを見てください）\n";
    return 1;
  }

  using namespace volcane::art;
  if (!run([&](std::string* e) { return writeInstalledArt(dir, helpDir, e); })) return 1;
  if (!contactSheet.empty() &&
      !run([&](std::string* e) { return writeContactSheet(contactSheet, dir, e); }))
    return 1;

  std::cout << "qrndatae: シナリオ " << sources.size() << " 本と絵・音・ヘルプを " << dir.string()
            << " に書き出しました\n";
  return 0;
}
