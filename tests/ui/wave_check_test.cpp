// Damaged wave files: the check that keeps them from the sound library, byte by byte, and the
// host's real sound path (the sound module and its players) going on past every kind of them
// and closing its players afterwards.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art/sounds.h"
#include "ui/qt_host.h"
#include "ui/wave_check.h"

namespace volcane {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putU32(Bytes& b, std::uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.reserve(a.size() + b.size());
  for (std::uint8_t v : b) a.push_back(v);
  return a;
}

// A chunk with its pad byte after an odd-sized body; `size` overrides the size written.
Bytes chunk(const char* tag, const Bytes& body, long long size = -1) {
  Bytes b;
  putTag(b, tag);
  putU32(b, size >= 0 ? static_cast<std::uint32_t>(size) : static_cast<std::uint32_t>(body.size()));
  b = b + body;
  if (body.size() % 2 != 0) b.push_back(0);
  return b;
}

struct Format {
  std::uint32_t tag = 1, channels = 1, rate = 8000, bits = 8;
  long long blockAlign = -1, byteRate = -1;  // -1: as the figures above give them
  std::size_t bytes = 16;                    // the body's length: cut shorter, or longer with zeros
};

Bytes fmtBody(const Format& f) {
  const std::uint32_t frame = f.channels * f.bits / 8;
  Bytes b;
  putU16(b, f.tag);
  putU16(b, f.channels);
  putU32(b, f.rate);
  putU32(b, f.byteRate >= 0 ? static_cast<std::uint32_t>(f.byteRate) : f.rate * frame);
  putU16(b, f.blockAlign >= 0 ? static_cast<std::uint32_t>(f.blockAlign) : frame);
  putU16(b, f.bits);
  b.resize(f.bytes, 0);
  return b;
}

// "RIFF", the size of what follows (or `size`), "WAVE" and the chunks.
Bytes riff(const Bytes& chunks, long long size = -1) {
  Bytes b;
  putTag(b, "RIFF");
  putU32(b, size >= 0 ? static_cast<std::uint32_t>(size) : static_cast<std::uint32_t>(chunks.size() + 4));
  putTag(b, "WAVE");
  return b + chunks;
}

Bytes silence8(std::size_t n) { return Bytes(n, 0x80); }

// The smallest good file: 8-bit mono at 8000 samples a second, 64 samples of silence.
Bytes goodWave() { return riff(chunk("fmt ", fmtBody({})) + chunk("data", silence8(64))); }

Bytes withTag(Bytes b, std::size_t at, const char* tag) {
  std::copy(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
  return b;
}

Bytes firstBytes(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

// Bytes of no format at all, the same on every run.
Bytes noise(std::size_t n) {
  Bytes b(n);
  std::uint32_t x = 12345;
  for (auto& v : b) {
    x = x * 1664525u + 1013904223u;
    v = static_cast<std::uint8_t>(x >> 24);
  }
  return b;
}

struct WaveCase {
  const char* what;
  Bytes bytes;
};

// Files the sound players cannot play to their end: the damage the game meets in a working
// directory, each of them hanging the sound library when it got there.
std::vector<WaveCase> damagedFiles() {
  const Bytes good = goodWave();
  return {
      {"empty", {}},
      {"the RIFF header alone", firstBytes(good, 12)},
      {"the headers without the sound", firstBytes(good, 44)},
      {"cut short inside the sound", firstBytes(good, 60)},
      {"a big-endian RIFX header", withTag(good, 0, "RIFX")},
      {"random bytes", noise(300)},
      {"a data size past the end", riff(chunk("fmt ", fmtBody({}))) + chunk("data", silence8(64), 0xFFFFFF00)},
      {"a fmt size past the end", riff(chunk("fmt ", fmtBody({}), 0xFFFFFFF0) + chunk("data", silence8(64)))},
      {"16-bit sound of an odd number of bytes", riff(chunk("fmt ", fmtBody({.bits = 16})) + chunk("data", Bytes(127, 0)))},
      {"an empty sound behind another chunk",
       riff(chunk("LIST", Bytes(40, 'x')) + chunk("fmt ", fmtBody({})) + chunk("data", {}))},
  };
}

TEST(WaveCheck, DamagedFilesAreRefused) {
  for (const WaveCase& c : damagedFiles()) EXPECT_FALSE(playableWave(c.bytes)) << c.what;
}

TEST(WaveCheck, TheGamesOwnSoundsPass) {
  for (const generatedSound& sound : generateSounds())
    EXPECT_TRUE(playableWave(waveFileBytes(sound.samples))) << sound.fileName;
}

TEST(WaveCheck, FilesByTheirHeadersAndChunks) {
  const Bytes good = goodWave();
  const Bytes fmt = chunk("fmt ", fmtBody({}));
  const Bytes data = chunk("data", silence8(64));
  const std::vector<std::pair<WaveCase, bool>> cases = {
      {{"8-bit mono", good}, true},
      {{"16-bit stereo at 44100", riff(chunk("fmt ", fmtBody({.channels = 2, .rate = 44100, .bits = 16})) +
                                       chunk("data", Bytes(400, 0)))},
       true},
      {{"the highest rate", riff(chunk("fmt ", fmtBody({.rate = 48000})) + data)}, true},
      {{"a fmt chunk of 18 bytes", riff(chunk("fmt ", fmtBody({.bytes = 18})) + data)}, true},
      {{"other chunks of even size first", riff(chunk("LIST", Bytes(26, 'x')) + fmt + chunk("fact", Bytes(4, 0)) + data)},
       true},
      {{"an odd number of 8-bit samples, padded", riff(fmt + chunk("data", silence8(63)))}, true},
      {{"one sample", riff(fmt + chunk("data", silence8(1)))}, true},
      {{"anything after the sound", good + noise(20)}, true},
      {{"a RIFF size beyond the file", riff(fmt + data, 0x7FFFFFF0)}, true},

      {{"a WAVE tag that is not", withTag(good, 8, "WAVX")}, false},
      {{"no fmt chunk", riff(data)}, false},
      {{"no data chunk", riff(fmt)}, false},
      {{"the data before the fmt chunk", riff(data + fmt)}, false},
      {{"a fmt chunk of 14 bytes", riff(chunk("fmt ", fmtBody({.bytes = 14})) + data)}, false},
      {{"floating-point samples", riff(chunk("fmt ", fmtBody({.tag = 3, .bits = 32})) + chunk("data", Bytes(64, 0)))},
       false},
      {{"the extensible format tag", riff(chunk("fmt ", fmtBody({.tag = 0xFFFE, .bytes = 40})) + data)}, false},
      {{"24-bit samples", riff(chunk("fmt ", fmtBody({.bits = 24})) + chunk("data", Bytes(66, 0)))}, false},
      {{"no channels", riff(chunk("fmt ", fmtBody({.channels = 0})) + data)}, false},
      {{"six channels", riff(chunk("fmt ", fmtBody({.channels = 6, .bits = 16})) + chunk("data", Bytes(120, 0)))},
       false},
      {{"a rate of 0", riff(chunk("fmt ", fmtBody({.rate = 0})) + data)}, false},
      {{"a rate below 8000", riff(chunk("fmt ", fmtBody({.rate = 7999})) + data)}, false},
      {{"a rate above 48000", riff(chunk("fmt ", fmtBody({.rate = 96000})) + data)}, false},
      {{"a block size that is not the frame's", riff(chunk("fmt ", fmtBody({.bits = 16, .blockAlign = 1})) + data)},
       false},
      {{"a byte rate that is not the rate's", riff(chunk("fmt ", fmtBody({.byteRate = 4000})) + data)}, false},
      {{"a data size of 0", riff(fmt + chunk("data", {}))}, false},
      {{"a data chunk reaching past the RIFF size", riff(fmt + data, 4 + 24 + 8 + 32)}, false},
      {{"a RIFF size smaller than its header", riff(fmt + data, 2)}, false},
      {{"a chunk size of 0xFFFFFFFF", riff(chunk("LIST", Bytes(8, 0), 0xFFFFFFFF) + fmt + data)}, false},
      {{"an odd-sized chunk before the fmt chunk", riff(chunk("LIST", Bytes(3, 'x')) + fmt + data)}, false},
      {{"an odd-sized chunk between fmt and data", riff(fmt + chunk("junk", Bytes(5, 'x')) + data)}, false},
      {{"an odd-sized chunk written without its pad byte",
        riff(firstBytes(chunk("LIST", Bytes(3, 'x')), 11) + fmt + data)},
       false},
      {{"a chunk header cut short", firstBytes(good, 16)}, false},
      {{"longer than the longest sound", [&] {
          Bytes b = good;
          b.resize(MAX_SOUND_FILE_BYTES + 1, 0);
          return b;
        }()},
       false},
  };
  for (const auto& [c, playable] : cases) EXPECT_EQ(playableWave(c.bytes), playable) << c.what;
}

// Ends the test program with a failure when the code it watches has not come back in time:
// a wait inside the sound library cannot be interrupted from the window thread, and a hung
// test would stop the whole run.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, const char* what)
      : thread_([this, limit, what] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (woken_.wait_for(lock, limit, [this] { return done_; })) return;
          std::fprintf(stderr, "FAILED: %s has not come back in %lld s; the sound library hangs\n", what,
                       static_cast<long long>(limit.count()));
          std::fflush(stderr);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;  // last: starts once the members above are made
};

void writeFile(const QString& path, const Bytes& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A short sound as the game writes its own.
Bytes gameWave(std::size_t samples) { return waveFileBytes(std::vector<std::int16_t>(samples, 0)); }

// Through the real host and sound module: a damaged canon3.wav takes no player, as if it
// were missing; the good sounds around it go to the players in turn, every player is given
// another sound (where a damaged file left in a player made the sound library wait for
// ever), and closing the players at the end returns too.
TEST(DamagedSoundFiles, AreSkippedAndTheSoundsAroundThemPlayOn) {
  const Watchdog watchdog(std::chrono::seconds(60), "playing damaged sound files");
  for (const WaveCase& c : damagedFiles()) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("canon3.wav"), c.bytes);
    writeFile(dir.filePath("crash3.wav"), gameWave(2205));
    QtHost host;
    host.setWorkingDirectory(dir.path());
    host.playSound("canon3.wav");
    EXPECT_EQ(host.soundsStarted(), 0);
    EXPECT_EQ(host.nextSoundPlayer(), 0);
    for (int i = 0; i < 2 * SOUND_PLAYERS; ++i) {
      host.playSound(i % 2 == 0 ? "canon3.wav" : "crash3.wav");
      QTest::qWait(10);  // the sound library loads in the background meanwhile
    }
    EXPECT_TRUE(host.soundModuleLoaded());
    EXPECT_EQ(host.soundsStarted(), SOUND_PLAYERS);
    EXPECT_EQ(host.nextSoundPlayer(), 0);
  }
}

// The file is checked again when it changes while the game runs: a mended file plays, a file
// damaged after it played is skipped.
TEST(DamagedSoundFiles, AFileIsCheckedAgainWhenItChanges) {
  const Watchdog watchdog(std::chrono::seconds(60), "playing a sound file that changes");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("canon3.wav");
  QtHost host;
  host.setWorkingDirectory(dir.path());
  writeFile(path, firstBytes(gameWave(2205), 44));
  host.playSound("canon3.wav");
  EXPECT_EQ(host.soundsStarted(), 0);
  writeFile(path, gameWave(2205));
  host.playSound("canon3.wav");
  host.playSound("canon3.wav");
  EXPECT_EQ(host.soundsStarted(), 2);
  writeFile(path, firstBytes(gameWave(2205), 1000));
  host.playSound("canon3.wav");
  EXPECT_EQ(host.soundsStarted(), 2);
}

}  // namespace
}  // namespace volcane
