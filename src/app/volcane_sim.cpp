// volcane-sim: the game without a window, for scenario authors and for measuring.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "files/scenario_build.h"
#include "files/scenario_source.h"

namespace {

using namespace volcane;

// Checks every file and prints every problem; true when all are clean.
bool checkFiles(const std::vector<std::string>& files, std::vector<ScenarioSource>* sources) {
  std::size_t problems = 0, ships = 0;
  for (const auto& file : files) {
    ScenarioSource src = readScenarioSource(file);
    const auto found = checkScenarioSource(src);
    for (const auto& p : found) std::cout << formatProblem(p) << "\n";
    problems += found.size();
    ships += src.ships.size();
    if (sources) sources->push_back(std::move(src));
  }
  if (problems > 0) {
    std::cout << files.size() << " ファイルに問題が " << problems << " 件あります\n";
    return false;
  }
  std::cout << "OK: " << files.size() << " ファイル、艦 " << ships << " 隻、問題はありません\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"ヴォルカネ headless tool"};
  app.require_subcommand(1);

  std::vector<std::string> checkInputs;
  CLI::App* check = app.add_subcommand("check", "check scenario sources and print every problem");
  check->add_option("FILE", checkInputs, "scenario source (.toml)")->required()->check(CLI::ExistingFile);

  CLI::App* build = app.add_subcommand("build", "check scenario sources and write their data sets");
  std::vector<std::string> buildInputs;
  std::string outDir;
  build->add_option("FILE", buildInputs, "scenario source (.toml)")->required()->check(CLI::ExistingFile);
  build->add_option("--out,-o", outDir, "directory to write the data sets into")->required();

  CLI11_PARSE(app, argc, argv);

  if (*check) return checkFiles(checkInputs, nullptr) ? 0 : 1;
  if (*build) {
    std::vector<std::filesystem::path> files(buildInputs.begin(), buildInputs.end());
    return buildScenarioSources(files, outDir, std::cout, &std::cout) ? 0 : 1;
  }
  return 0;
}
