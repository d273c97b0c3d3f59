#include "ui/wave_check.h"

#include <algorithm>
#include <cstring>

namespace volcane {

namespace {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::uint32_t LOWEST_RATE = 8000, HIGHEST_RATE = 48000;
constexpr std::size_t CHUNK_HEADER_BYTES = 8, FMT_BYTES = 16;

std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(u16At(b, at)) | (static_cast<std::uint32_t>(u16At(b, at + 2)) << 16);
}

bool tagAt(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The bytes in a sample frame when the "fmt " body at `at` describes a format the players
// take, else 0.
std::uint32_t frameBytesOfFormat(std::span<const std::uint8_t> b, std::size_t at) {
  const std::uint16_t format = u16At(b, at), channels = u16At(b, at + 2);
  const std::uint32_t rate = u32At(b, at + 4), byteRate = u32At(b, at + 8);
  const std::uint16_t blockAlign = u16At(b, at + 12), bits = u16At(b, at + 14);
  if (format != WAVE_FORMAT_PCM) return 0;
  if (channels != 1 && channels != 2) return 0;
  if (bits != 8 && bits != 16) return 0;
  if (rate < LOWEST_RATE || rate > HIGHEST_RATE) return 0;
  const std::uint32_t frame = channels * (bits / 8u);
  if (blockAlign != frame || byteRate != rate * frame) return 0;
  return frame;
}

}  // namespace

bool playableWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || bytes.size() > MAX_SOUND_FILE_BYTES) return false;
  if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return false;
  // The chunks end at the file's end or where the RIFF size says, whichever comes first
  // (sizes are 32-bit and the file far smaller than size_t, so the sums cannot wrap).
  const std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + u32At(bytes, 4));
  std::uint32_t frameBytes = 0;  // set by the "fmt " chunk
  // Every step moves on by at least a chunk header, so the walk ends within the file.
  for (std::size_t at = 12; at + CHUNK_HEADER_BYTES <= end;) {
    const std::size_t body = at + CHUNK_HEADER_BYTES;
    const std::size_t size = u32At(bytes, at + 4);
    if (size > end - body) return false;  // reaches past the file or the RIFF size
    if (tagAt(bytes, at, "data")) {
      // The sound itself: after the format, whole frames, at least one.
      return frameBytes > 0 && size >= frameBytes && size % frameBytes == 0;
    }
    if (size % 2 != 0) return false;  // its pad byte would be read as the next chunk
    if (tagAt(bytes, at, "fmt ") && frameBytes == 0) {
      if (size < FMT_BYTES) return false;
      frameBytes = frameBytesOfFormat(bytes, body);
      if (frameBytes == 0) return false;
    }
    at = body + size;
  }
  return false;  // no data chunk
}

}  // namespace volcane
