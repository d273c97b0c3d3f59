#include <fstream>
#include <random>

#include "career_fixture.h"
#include "files/registry.h"

using namespace volcane;
using volcane::careertest::ConfigDirTest;
using volcane::careertest::ScopedEnv;

namespace {

constexpr const char* KEY = ".default\\Software\\Morvenk\\hollex";

void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string readRaw(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

using RegistryTest = ConfigDirTest;

TEST_F(RegistryTest, WritesCreateTheFileAndReadBackUnderTheUserHiveOnly) {
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "");  // no file yet
  EXPECT_EQ(writeRegistryString(KEY, "Win", " 12"), YES);
  ASSERT_TRUE(std::filesystem::is_regular_file(file));

  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "12");  // blanks removed
  // Any hive name but HKEY_USERS reads the machine hive, where nothing was written.
  EXPECT_EQ(readRegistryString("HKEY_LOCAL_MACHINE", KEY, "Win"), "");
  EXPECT_EQ(readRegistryString("hkey_users", KEY, "Win"), "");
  // Key paths and value names match whatever the case of their ASCII letters.
  EXPECT_EQ(readRegistryString("HKEY_USERS", ".DEFAULT\\SOFTWARE\\morvenk\\HOLLEX", "WIN"),
            "12");
  EXPECT_EQ(readRegistryString("HKEY_USERS", "", "Win"), "");  // empty key path
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Lose"), "");
  EXPECT_EQ(readRegistryString("HKEY_USERS", ".default\\Software", "Win"), "");
}

TEST_F(RegistryTest, ValuesAreReplacedAndOtherValuesKept) {
  ASSERT_EQ(writeRegistryString(KEY, "Win", "1"), YES);
  ASSERT_EQ(writeRegistryString(KEY, "Other", "x"), YES);
  ASSERT_EQ(writeRegistryString("another\\key", "Win", "y"), YES);
  ASSERT_EQ(writeRegistryString(KEY, "WIN", "2"), YES);  // the same value, other case
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "2");
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Other"), "x");
  EXPECT_EQ(readRegistryString("HKEY_USERS", "another\\key", "Win"), "y");
  // An empty value reads as empty text, like a missing one.
  ASSERT_EQ(writeRegistryString(KEY, "Other", ""), YES);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Other"), "");
}

TEST_F(RegistryTest, TextsWithSpecialCharactersRoundTrip) {
  const std::vector<std::string> texts = {
      "准将",
      "line one\nline two\r\nthree",
      "a=b=c",
      "100% [sure]; really",
      "tab\there",
      "back\\slash",
      "ｶﾀｶﾅ and ＡＢＣ",
      "ア",  // 0x83 0x41: its second byte is the letter A and must not be case-folded
      std::string("nul\0inside", 10),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string name = "v" + std::to_string(i) + "=[;%\n";
    ASSERT_EQ(writeRegistryString("k=ey\\[odd];%\npath", name, texts[i]), YES) << i;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string name = "v" + std::to_string(i) + "=[;%\n";
    EXPECT_EQ(readRegistryString("HKEY_USERS", "k=ey\\[odd];%\npath", name), texts[i]) << i;
  }
  // ア is 0x83 0x41 and ヂ 0x83 0x61: a case-blind match must not take them for one name.
  ASSERT_EQ(writeRegistryString(KEY, "ア", "katakana a"), YES);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "ヂ"), "");
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "ア"), "katakana a");
  // Texts travel through code page 932: a character it lacks is stored as "?".
  ASSERT_EQ(writeRegistryString(KEY, "Emoji", "a😀b"), YES);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Emoji"), "a?b");
}

TEST(RegistryFormatTest, EveryByteRoundTripsThroughTheFileText) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  RegistryContents c;
  c.setValue(RegistryHive::Users, all, all, all);
  c.setValue(RegistryHive::LocalMachine, "", "", " blanks ");
  const std::string text = formatRegistry(c);
  // One item a line: no byte of a field can break a line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  const RegistryContents back = parseRegistry(text);
  const std::string* v = back.findValue(RegistryHive::Users, all, all);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, all);
  const std::string* m = back.findValue(RegistryHive::LocalMachine, "", "");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(*m, " blanks ");
}

TEST_F(RegistryTest, WritingLeavesNoTemporaryFileAndTheFileHoldsExactlyTheValues) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(writeRegistryString(KEY, "Win", std::to_string(i)), YES);
  EXPECT_EQ(configFiles(), std::vector<std::string>{REGISTRY_FILE_NAME});
  EXPECT_EQ(readRaw(file),
            "; volcane registry 1\n"
            "[HKEY_USERS\\.default\\Software\\Morvenk\\hollex]\n"
            "Win=4\n"
            "; end\n");
}

TEST_F(RegistryTest, AFailedWriteReportsNoAndLeavesNothingBehind) {
  // The configuration folder cannot be made: a plain file stands where it should be.
  writeRaw(root / "config", "not a folder");
  EXPECT_EQ(writeRegistryString(KEY, "Win", "1"), NO);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "");

  // Without any configuration folder nothing is written and nothing read.
  ScopedEnv own(CONFIG_DIR_VARIABLE, nullptr);
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  EXPECT_TRUE(registryFile().empty());
  EXPECT_EQ(writeRegistryString(KEY, "Win", "1"), NO);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "");
}

TEST_F(RegistryTest, DamagedFilesReadAsNoValuesAndAreReplacedByTheNextWrite) {
  ASSERT_EQ(writeRegistryString(KEY, "Win", " 12"), YES);
  const std::string good = readRaw(file);

  // Every cut of the file reads either as the whole value or as none, never as a part.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::string got = [&] {
      writeRaw(file, good.substr(0, n));
      return readRegistryString("HKEY_USERS", KEY, "Win");
    }();
    EXPECT_TRUE(got.empty() || got == "12") << "cut at " << n << ": " << got;
  }

  std::mt19937 random(7);
  std::string noise(4000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::vector<std::string> damaged = {
      "",
      "\n\n\n",
      noise,
      "Win= 12\n",                                   // no first or last line
      "; volcane registry 1\n[HKEY_USERS\\.default\\Software\\Morvenk\\hollex]\nWin= 12\n",
      good + std::string(REGISTRY_FILE_LIMIT, 'x'),  // too large to be ours
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    writeRaw(file, damaged[i]);
    EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "") << i;
  }
  // A folder where the file should be.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "");
  std::filesystem::remove(file);

  // Over a damaged file the next write starts afresh.
  writeRaw(file, noise);
  ASSERT_EQ(writeRegistryString(KEY, "Win", "3"), YES);
  EXPECT_EQ(readRegistryString("HKEY_USERS", KEY, "Win"), "3");
}

TEST(RegistryFormatTest, DamagedLinesAreSkippedAndTheRestKept) {
  const RegistryContents c = parseRegistry(
      "; volcane registry 1\r\n"
      "Stray=before any key\n"
      "[HKEY_USERS\\a]\n"
      "Good=1\n"
      "Bad=%G0\n"
      "Cut=%4\n"
      "no equals sign\n"
      "Bare=]\n"
      "[HKEY_CURRENT_USER\\b]\n"
      "Lost=2\n"
      "[HKEY_USERS\\c\n"
      "AlsoLost=3\n"
      "[HKEY_LOCAL_MACHINE\\a]\n"
      "Good=%E5%87%86\r\n"
      "; end\r\n");
  ASSERT_NE(c.findValue(RegistryHive::Users, "a", "Good"), nullptr);
  EXPECT_EQ(*c.findValue(RegistryHive::Users, "a", "Good"), "1");
  EXPECT_EQ(*c.findValue(RegistryHive::LocalMachine, "a", "Good"), "\xE5\x87\x86");
  for (const char* name : {"Stray", "Bad", "Cut", "no equals sign", "Bare", "Lost", "AlsoLost"})
    EXPECT_EQ(c.findValue(RegistryHive::Users, "a", name), nullptr) << name;
  EXPECT_EQ(c.findKey(RegistryHive::Users, "b"), nullptr);
  EXPECT_EQ(c.findKey(RegistryHive::Users, "c"), nullptr);
}

TEST(RegistryPlaceTest, TheOwnVariableThenXdgThenHome) {
  ScopedEnv own(CONFIG_DIR_VARIABLE, "/tmp/own");
  ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
  ScopedEnv home("HOME", "/tmp/home");
  EXPECT_EQ(registryFile(), std::filesystem::path("/tmp/own/registry.ini"));
  {
    ScopedEnv off(CONFIG_DIR_VARIABLE, "");
    EXPECT_EQ(registryFile(), std::filesystem::path("/tmp/xdg/volcane/registry.ini"));
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/xdg");  // ignored, as XDG asks
    EXPECT_EQ(registryFile(), std::filesystem::path("/tmp/home/.config/volcane/registry.ini"));
  }
}
