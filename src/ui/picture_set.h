// The map pictures _hex0.ico .. _hex115.ico of the working directory, sized for the display.
// A file holds the 32-pixel picture and, from the set-up program, the same picture drawn at
// 64 pixels: 1× shows the first, 2× the second as it is, 1.5× the second reduced smoothly.
// A file with only the small picture is scaled with nearest-neighbour sampling so it stays
// crisp. A picture whose file is missing or broken is replaced by a visible placeholder,
// never by a crash.
#pragma once

#include <QPixmap>
#include <QString>

#include <array>

namespace volcane {

constexpr int HEX_PICTURES = 116;
constexpr int PICTURE_PIXELS = 32;

class PictureSet {
 public:
  // Loads every picture from `directory`; returns the number found.
  int load(const QString& directory);
  void setScale(double scale);
  double scale() const { return scale_; }

  // The picture scaled for the display; an empty pixmap for NO_PICTURE or a number outside
  // the set.
  const QPixmap& scaled(int number) const;
  bool isPlaceholder(int number) const;
  // True when picture `number` came with its 64-pixel drawing.
  bool hasLargePicture(int number) const;

  // Any image scaled by a factor without smoothing.
  static QPixmap crisp(const QPixmap& source, double scale);
  // The placeholder of a missing picture, showing its number.
  static QPixmap placeholder(int number);

 private:
  std::array<QPixmap, HEX_PICTURES> originals_{};
  std::array<QPixmap, HEX_PICTURES> large_{};  // the 64-pixel picture, when the file has one
  std::array<QPixmap, HEX_PICTURES> scaled_{};
  std::array<bool, HEX_PICTURES> missing_{};
  double scale_ = 1.0;
  QPixmap empty_;
};

}  // namespace volcane
