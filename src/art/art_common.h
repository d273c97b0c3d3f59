// Small helpers shared by the picture generators: saving with an error text, a Qt GUI
// application for text drawing, and a fixed-seed random sequence.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>

namespace volcane::art {

// Makes sure a QGuiApplication exists, so that fonts can be used. Without one, a headless
// application (the offscreen platform) is created once and kept until the program ends.
// Pictures without text need none.
void ensureGuiApplication();

// Writes `image` to `file` in the given Qt image format ("bmp", "png", "ico"). On failure
// returns false and puts a message naming the file into *error (when error is not null).
bool saveImage(const QImage& image, const std::filesystem::path& file, const char* format,
               std::string* error);

// Reads a picture file written by saveImage. Qt's icon reader hands back 32-bit pixels whose
// colours it has already multiplied by their alpha while labelling them as straight; this
// undoes that, so that the colours of half-transparent edge pixels come back as written.
// Returns a null image when the file cannot be read.
QImage loadPicture(const std::filesystem::path& file);

// A small linear congruential sequence: the same numbers on every platform and compiler
// (the standard library's distributions are not portable).
class FixedRandom {
 public:
  explicit FixedRandom(std::uint32_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

}  // namespace volcane::art
