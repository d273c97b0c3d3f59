// The layering of src/: scripts/check-layers.sh passes on the project itself, and fails,
// naming the file and the include, on a tree where a folder includes one above it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int status = -1;
  std::string output;
};

// Runs the script with bash on the given root and merges stderr into the captured output, so
// failures can be matched against the script's messages. The status stays -1 when popen fails or
// the script does not exit normally; otherwise it is the script's exit code.
CheckRun checkLayers(const fs::path& root) {
  const std::string command = std::string("bash '") + VOLCANE_SOURCE_DIR +
                              "/scripts/check-layers.sh' '" + root.string() + "' 2>&1";
  CheckRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// Missing parent folders are created first, because the planted files sit in folders that do not
// exist yet.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test's name, so each test gets its own
    // tree; any leftover from an earlier run is removed before planting.
    root = fs::temp_directory_path() /
           ("volcane-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // In the planted tree, each folder includes only folders listed before it in the README's
    // table, so the check should pass as planted.
    write(root / "README.md",
          "## Layout\n\n| folder | what it holds |\n|---|---|\n"
          "| `src/state/` | the state |\n| `src/map/` | the map |\n| `src/game/` | a game |\n");
    write(root / "src/state/state.h", "#pragma once\n#include <vector>\n");
    write(root / "src/map/map.h", "#pragma once\n#include \"state/state.h\"\n");
    write(root / "src/game/game.cpp", "#include \"map/map.h\"\n#include \"state/state.h\"\n");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST(Layers, TheProjectsIncludesOnlyGoDown) {
  const CheckRun run = checkLayers(VOLCANE_SOURCE_DIR);
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(PlantedTree, IncludesDownwardPass) {
  const CheckRun run = checkLayers(root);
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(PlantedTree, AnIncludeOfAHigherFolderFailsNamingFileAndInclude) {
  // The climbing include sits on the third line, after a blank line, with spaces around the hash
  // and a trailing comment, so the check must still find it and report that line.
  write(root / "src/map/drawing.cpp",
        "#include \"map/map.h\"\n\n  #  include \"game/game.h\"  // the climb\n");
  const CheckRun run = checkLayers(root);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("src/map/drawing.cpp:3:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"game/game.h\""), std::string::npos) << run.output;
}

TEST_F(PlantedTree, AFolderTheTableDoesNotListFails) {
  write(root / "src/extra/extra.h", "#pragma once\n");
  const CheckRun run = checkLayers(root);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("src/extra/"), std::string::npos) << run.output;
}

}  // namespace
