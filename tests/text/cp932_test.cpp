#include <gtest/gtest.h>

#include "text/cp932.h"

using namespace volcane;

TEST(Cp932, RoundTripsJapaneseAndHalfWidthKatakana) {
  const std::string text = "ﾌｧｲﾙ(&F) 戦艦 大和 ～①";
  auto bytes = toCp932(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(fromCp932(*bytes), text);
  EXPECT_EQ(*toCp932("ｱ"), "\xB1");          // half-width katakana is one byte
  EXPECT_EQ(*toCp932("大"), "\x91\xE5");      // kanji are two
  EXPECT_EQ(cp932Length("大和 "), 5u);
}

TEST(Cp932, UnconvertibleTextIsReportedAndDamagedBytesStillRead) {
  EXPECT_FALSE(toCp932("🚢"));
  EXPECT_FALSE(cp932Length("한국"));
  // A lone lead byte and an undefined byte: readable, marked with U+FFFD.
  const std::string read = fromCp932("A\x81");
  EXPECT_EQ(read.substr(0, 1), "A");
  EXPECT_NE(read.find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_FALSE(fromCp932(std::string("\xFF\xFE\x80\xA0", 4)).empty());
}

TEST(Cp932, ByteCutsDropDanglingHalves) {
  const std::string s = *toCp932("A大和B");  // bytes: A 91 E5 98 61 B
  const struct { size_t first, count; const char* want; } cases[] = {
      {1, 6, "A大和B"},
      {1, 2, "A"},       // ends inside 大: its lead byte is dropped
      {1, 3, "A大"},
      {3, 4, "和B"},     // starts on the trail byte of 大: dropped
      {2, 2, "大"},
      {7, 3, ""},
      {0, 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fromCp932(cutCp932Bytes(s, c.first, c.count)), c.want) << c.first << "," << c.count;
}

TEST(Cp932, NameLineFields) {
  // Name padded to 15 bytes, a 4-byte field, the class from byte 20.
  const std::string line = "大和           0001大和型戦艦";
  EXPECT_EQ(shipNameField(line), "大和           ");
  EXPECT_EQ(shipHiddenField(line), "0001");
  EXPECT_EQ(shipClassField(line), "大和型戦艦");
  EXPECT_EQ(shortName(line), "大和 ");
  // A line shorter than 20 bytes has no class.
  EXPECT_EQ(shipClassField("Short line"), "");
  EXPECT_EQ(shortName("無名"), "");
  // A two-byte character across byte 15/16 is dropped from the name, not split.
  const std::string across = "ＡＢＣＤＥＦＧＨ   クラス";  // 8 full-width letters: bytes 1..16
  EXPECT_EQ(shipNameField(across), "ＡＢＣＤＥＦＧ");
  EXPECT_EQ(shipHiddenField(across), "   ");  // bytes 17..19 after the dropped trail byte
  EXPECT_EQ(shipClassField(across), "クラス");
}
