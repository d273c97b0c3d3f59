/*
 * Writes the help manual into a fresh temporary folder for each test, from the source tree's
 * data/help, and reads back qrnhelp2.html as one string. The tests then check the written HTML:
 * start and end tags nest properly, every picture it shows exists and loads, every in-page link
 * finds its anchor, and every scenario in data/scenarios is named by its title. A last test, with
 * no fixture, checks that a failed write reports the manual's file name.
 */
#include "art/help_manual.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the bytes come back unchanged, which keeps regex offsets true to the
// file.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HelpManual : public ::testing::Test {
 protected:
  // One QGuiApplication serves the whole suite and is made only if none exists yet; argc and argv
  // are static because Qt needs them to stay valid for as long as the application lives.
  static void SetUpTestSuite() {
    if (!QGuiApplication::instance()) {
      static int argc = 1;
      static char name[] = "test_art";
      static char* argv[] = {name, nullptr};
      static QGuiApplication app(argc, argv);
    }
  }
  void SetUp() override {
    // The process id in the name keeps test binaries running at once from writing into the same
    // folder.
    dir_ = fs::temp_directory_path() / ("volcane_help_" + std::to_string(::getpid()));
    // Clearing first means files left by an earlier run cannot make the checks pass.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string error;
    ASSERT_TRUE(volcane::art::writeHelpManual(dir_, fs::path(VOLCANE_SOURCE_DIR) / "data" / "help", &error))
        << error;
    html_ = readText(dir_ / "qrnhelp2.html");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string html_;
};

TEST_F(HelpManual, TagsAreBalanced) {
  const std::set<std::string> empty = {"img", "meta", "br", "hr"};
  // Group 1 holds the slash of an end tag and group 2 the tag name; declarations such as
  // <!DOCTYPE> do not match because a letter must follow the optional slash.
  const std::regex tag(R"(<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>)");
  std::vector<std::string> open;
  for (auto it = std::sregex_iterator(html_.begin(), html_.end(), tag); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[2];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Void elements have no end tag, so they never go on the stack.
    if (empty.count(name)) continue;
    if ((*it)[1] == "/") {
      ASSERT_FALSE(open.empty()) << "</" << name << "> closes nothing";
      // The innermost open tag must be the one being closed, so <b><i></b> fails here.
      ASSERT_EQ(open.back(), name) << "</" << name << "> closes <" << open.back() << "> at offset " << it->position();
      open.pop_back();
    } else {
      open.push_back(name);
    }
  }
  // The message, and so open.back(), is evaluated only when the check fails, that is when the
  // stack is not empty.
  EXPECT_TRUE(open.empty()) << "<" << open.back() << "> never closed";
}

TEST_F(HelpManual, EveryPictureAndAnchorExists) {
  const std::regex img(R"re(<img[^>]*src="([^"]+)")re");
  int pictures = 0;
  for (auto it = std::sregex_iterator(html_.begin(), html_.end(), img); it != std::sregex_iterator(); ++it) {
    // Picture paths are taken as relative to the folder the manual was written into.
    const fs::path file = dir_ / (*it)[1].str();
    ASSERT_TRUE(fs::exists(file)) << file;
    const QImage image(QString::fromStdString(file.string()));
    EXPECT_FALSE(image.isNull()) << file;
    ++pictures;
  }
  EXPECT_GT(pictures, 10);

  std::set<std::string> anchors;
  // A link target may be named either by a name attribute or by an id attribute.
  const std::regex name(R"re((?:name|id)="([^"]+)")re");
  for (auto it = std::sregex_iterator(html_.begin(), html_.end(), name); it != std::sregex_iterator(); ++it)
    anchors.insert((*it)[1]);
  const std::regex href(R"re(href="#([^"]+)")re");
  int links = 0;
  // The link count goes up in the loop header, so every href="#..." is counted whether or not its
  // anchor is found.
  for (auto it = std::sregex_iterator(html_.begin(), html_.end(), href); it != std::sregex_iterator(); ++it, ++links)
    EXPECT_TRUE(anchors.count((*it)[1])) << "#" << (*it)[1];
  EXPECT_GT(links, 10);
}

// The manual introduces every delivered scenario by the title the scenario list shows.
TEST_F(HelpManual, NamesEveryDeliveredScenario) {
  // The capture stops at the first space or quote, so only the title's first word has to appear in
  // the manual.
  const std::regex titleLine(R"re(^title = "([^ "]+))re");
  int scenarios = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios")) {
    if (entry.path().extension() != ".toml") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, titleLine)) {
        EXPECT_NE(html_.find(m[1].str()), std::string::npos) << m[1];
        ++scenarios;
        // Only the first title line of each scenario file is used.
        break;
      }
    }
  }
  EXPECT_GE(scenarios, 5);
}

TEST(HelpManualError, MissingSourceIsReportedByName) {
  const fs::path dir = fs::temp_directory_path() / ("volcane_help_err_" + std::to_string(::getpid()));
  std::string error;
  // The folder is never created and the source does not exist, so the write must fail.
  EXPECT_FALSE(volcane::art::writeHelpManual(dir, dir / "nowhere", &error));
  EXPECT_NE(error.find("qrnhelp2.html"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
