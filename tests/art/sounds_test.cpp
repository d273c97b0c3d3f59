/*
 * Writes the six sound files into a per-process temporary folder and reads each back as raw bytes,
 * parsing the 44-byte WAVE header by hand. The checks cover header fields that must agree with
 * each other and with the file size, length, level, clipping and faded ends, and that no two files
 * are equal. Two further tests check that a second write gives the same bytes and that a file
 * blocking the folder gives an error naming a sound file.
 */
#include "art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Little-endian read; the top byte is cast to 32 bits before shifting by 24 so a byte of 0x80 or
// more does not overflow int. Bytes 2C 00 00 00 give 44.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

std::vector<std::uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("volcane_sounds_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::string error;
    ASSERT_TRUE(volcane::writeSounds(dir_, &error)) << error;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

const char* const kNames[] = {"billow2.wav", "bound3.wav", "canon3.wav", "crash3.wav", "ship2.wav", "sunk2a.wav"};

TEST_F(SoundFiles, EachIsAPlayablePcmWaveOfSensibleLengthAndLevel) {
  std::set<std::vector<std::uint8_t>> distinct;
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const auto b = readAll(dir_ / name);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(tag(b, 0), "RIFF");
    // The RIFF size counts everything after its own 8 bytes of tag and size field.
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    // A 16-byte fmt chunk puts the data tag at offset 36 and the samples at 44, the offsets read
    // below.
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1);  // PCM
    const unsigned channels = u16(b, 22), rate = u32(b, 24), bits = u16(b, 34);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(bits, 16u);
    // The byte rate must equal rate times frame size; at 22050 Hz, mono and 16 bits that is 44100.
    EXPECT_EQ(u32(b, 28), rate * channels * bits / 8);
    EXPECT_EQ(u16(b, 32), channels * bits / 8);
    EXPECT_EQ(tag(b, 36), "data");
    const std::uint32_t dataBytes = u32(b, 40);
    ASSERT_EQ(dataBytes, b.size() - 44);

    // Mono 16-bit means two bytes per sample, so 44100 data bytes at 22050 Hz last 2.0 seconds.
    const double seconds = static_cast<double>(dataBytes) / (rate * 2);
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 3.0);

    std::vector<int> s(dataBytes / 2);
    // The unsigned 16-bit value is reread as signed two's complement, so FFFF becomes -1.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(u16(b, 44 + 2 * i));
    int peak = 0, run = 0, longestFullRun = 0;
    for (int v : s) {
      peak = std::max(peak, std::abs(v));
      // A run counts consecutive samples at or above 32000 in magnitude; one such sample passes,
      // two in a row count as clipping.
      run = std::abs(v) >= 32000 ? run + 1 : 0;
      longestFullRun = std::max(longestFullRun, run);
    }
    EXPECT_LE(longestFullRun, 1) << "clipped";
    EXPECT_GE(peak, 20000) << "not brought up to level";
    // Faded at both ends, so starting and stopping does not click.
    EXPECT_LT(std::abs(s.front()), 500);
    EXPECT_LT(std::abs(s.back()), 500);
    distinct.insert(b);
  }
  // The set holds whole files, so its size equals the name count only if no two files are
  // byte-for-byte equal.
  EXPECT_EQ(distinct.size(), std::size(kNames));
}

TEST_F(SoundFiles, SetUpAlwaysWritesTheSameSamples) {
  // The second folder lies inside dir_, so TearDown removes it as well.
  const std::string other = (dir_ / "again").string();
  std::string error;
  ASSERT_TRUE(volcane::writeSounds(other, &error)) << error;
  for (const char* name : kNames) EXPECT_EQ(readAll(dir_ / name), readAll(fs::path(other) / name)) << name;
}

TEST(SoundFilesError, UnwritableFolderIsReportedByName) {
  // The name ends in the process id so that separate test processes do not share one blocking
  // file.
  const fs::path blocker = fs::temp_directory_path() / ("volcane_sounds_block_" + std::to_string(::getpid()));
  { std::ofstream(blocker) << "x"; }  // a file where the folder should be
  std::string error;
  EXPECT_FALSE(volcane::writeSounds(blocker, &error));
  // The error must name the first sound file in the list.
  EXPECT_NE(error.find("billow2.wav"), std::string::npos) << error;
  fs::remove(blocker);
}

}  // namespace
