// Whether a wave file can go to the sound players. A damaged wave file must never reach the
// sound library: its loader waits for the rest of a sample that never comes (an empty file, a
// header without its sound, a file cut short, a big-endian or otherwise wrong header), and the
// next sound on that player, or closing the game, then waits for the loader for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace volcane {

// The longest wave file the game plays: far more than any short sound effect needs (about a
// minute and a half of 16-bit stereo at 48 kHz). Longer files are not read.
constexpr std::size_t MAX_SOUND_FILE_BYTES = std::size_t{16} << 20;

// True when `bytes` are a whole wave file the sound players play to its end:
// - "RIFF", a size, "WAVE", then chunks (a four-letter name, a 32-bit little-endian size, the
//   body, a pad byte after an odd-sized body), none reaching past the file or the RIFF size;
// - a "fmt " chunk of plain PCM with 1 or 2 channels of 8 or 16 bits at 8000 to 48000
//   samples a second, its block size and byte rate agreeing with those figures;
// - after it a "data" chunk of at least one whole sample frame, a whole number of frames.
// No odd-sized chunk may come before the data: the sound library skips such a chunk
// without its pad byte and would read the next chunk from the wrong place. What follows
// the data chunk is not looked at. At most MAX_SOUND_FILE_BYTES.
bool playableWave(std::span<const std::uint8_t> bytes);

}  // namespace volcane
