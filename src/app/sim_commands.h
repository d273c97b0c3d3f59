// The subcommands of volcane-sim that live in files of their own, and what they share.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace volcane {

// A directory holding the scenario data sets: the one given, or the scenario sources built
// into a fresh temporary directory (owned: the caller removes it when done).
bool dataDirFor(const std::string& given, std::filesystem::path* dir, bool* owned);

// The scenarios to play: the one asked for (when not 0), else every scenario the data
// directory holds, in number order.
std::vector<int> scenariosToPlay(const std::filesystem::path& dataDir, int asked);

// The threads to play on: the number asked for, or one per core when none was.
int jobsOrEveryCore(int asked);

// `batch` and `soak`: each adds its subcommand to app; when the command line chooses it,
// running it leaves the program's exit code in *exitCode.
void addBatchCommand(CLI::App& app, int* exitCode);
void addSoakCommand(CLI::App& app, int* exitCode);

}  // namespace volcane
