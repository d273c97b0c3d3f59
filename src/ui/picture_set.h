// The map pictures _hex0.ico .. _hex115.ico of the working directory, scaled for the display
// with nearest-neighbour sampling so the 32-pixel pictures stay crisp. A picture whose file is
// missing or broken is replaced by a visible placeholder, never by a crash.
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

  // Any image scaled by a factor without smoothing.
  static QPixmap crisp(const QPixmap& source, double scale);
  // The placeholder of a missing picture, showing its number.
  static QPixmap placeholder(int number);

 private:
  std::array<QPixmap, HEX_PICTURES> originals_{};
  std::array<QPixmap, HEX_PICTURES> scaled_{};
  std::array<bool, HEX_PICTURES> missing_{};
  double scale_ = 1.0;
  QPixmap empty_;
};

}  // namespace volcane
