// The manual's picture program plays its scenes in the real window to the end and writes
// every picture; the manual shows exactly the pictures the program takes, and each of them
// is in the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE = VOLCANE_SOURCE_DIR;
const fs::path BINARY = VOLCANE_BINARY_DIR;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The screen pictures the manual's pages show ("help/screen_*.png").
std::set<std::string> picturesInManual() {
  const std::string html = readFile(SOURCE / "data/help/qrnhelp2.html");
  // A plain search: the compiler's sanitizer build warns inside the standard regex code.
  const std::string lead = "src=\"help/screen_";
  std::set<std::string> names;
  for (auto at = html.find(lead); at != std::string::npos; at = html.find(lead, at + 1)) {
    const auto start = at + lead.size() - std::string("screen_").size();
    const auto end = html.find('"', start);
    if (end == std::string::npos) break;
    const std::string name = html.substr(start, end - start);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.insert(name);
  }
  return names;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(ManualPictures, ProgramWritesEveryPictureTheManualShows) {
  const fs::path program = BINARY / "volcane_manual_pictures";
  const fs::path setup = BINARY / "qrndatae";
  if (!fs::exists(program) || !fs::exists(setup)) GTEST_SKIP() << "the picture program is not built";

  const fs::path tmp = fs::temp_directory_path() / ("volcane-pictures-test-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  ASSERT_EQ(std::system((quoted(setup) + " " + quoted(tmp / "work") + " >/dev/null").c_str()), 0);
  const std::string run = "XDG_CONFIG_HOME=" + quoted(tmp / "config") + " QT_QPA_PLATFORM=offscreen " +
                          quoted(program) + " " + quoted(tmp / "work") + " " + quoted(tmp / "out") +
                          " >" + quoted(tmp / "log") + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << readFile(tmp / "log");

  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(tmp / "out")) {
    const std::string name = entry.path().filename().string();
    written.insert(name);
    const std::string bytes = readFile(entry.path());
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    EXPECT_GT(bytes.size(), 10000u) << name << ": too small to show the game";
  }
  EXPECT_EQ(written, picturesInManual());
  fs::remove_all(tmp);
}

TEST(ManualPictures, EveryPictureTheManualShowsIsInTheSourceTree) {
  const std::set<std::string> shown = picturesInManual();
  EXPECT_GE(shown.size(), 5u);
  for (const std::string& name : shown)
    EXPECT_TRUE(fs::exists(SOURCE / "data/help/screens" / name)) << name;
}

}  // namespace
