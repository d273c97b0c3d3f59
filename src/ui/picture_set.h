// The map pictures _hex0.ico .. _hex115.ico of the working directory, sized for the display.
// A file holds the 32-pixel picture and, from the set-up program, the same picture drawn at
// 64 pixels: 1× shows the first, 2× the second as it is, 1.5× the second reduced smoothly.
// A file with only the small picture is scaled with nearest-neighbour sampling so it stays
// crisp. A picture whose file is missing or broken is replaced by a visible placeholder,
// never by a crash. Each picture is read and sized the first time it is asked for, so the
// program starts without reading the pictures a title screen does not show.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>

namespace volcane {

constexpr int HEX_PICTURES = 116;
constexpr int PICTURE_PIXELS = 32;

class PictureSet {
 public:
  // Takes the pictures from `directory` from now on (each read at its first use); returns
  // the number of picture files there.
  int load(const QString& directory);
  void setScale(double scale);
  double scale() const { return scale_; }
  // Changes whenever the pictures or their size may have changed.
  int revision() const { return revision_; }

  // The picture scaled for the display; an empty pixmap for NO_PICTURE or a number outside
  // the set.
  const QPixmap& scaled(int number) const;
  // The part of the scaled picture that is not wholly transparent: drawing only it over
  // something gives the same pixels as drawing the whole picture (empty when nothing shows).
  // A ship's picture is a narrow band across its square.
  QRect shownPart(int number) const;
  bool isPlaceholder(int number) const;
  // True when picture `number` came with its 64-pixel drawing.
  bool hasLargePicture(int number) const;

  // Any image scaled by a factor without smoothing.
  static QPixmap crisp(const QPixmap& source, double scale);
  // The placeholder of a missing picture, showing its number.
  static QPixmap placeholder(int number);
  // The smallest rectangle holding every pixel of `pixmap` that is not wholly transparent.
  static QRect opaquePart(const QPixmap& pixmap);

 private:
  // Reads picture `number` if it has not been read, and sizes it if it has not been sized.
  void ensureRead(int number) const;
  void ensureScaled(int number) const;

  QDir directory_;
  mutable std::array<bool, HEX_PICTURES> read_{};
  mutable std::array<bool, HEX_PICTURES> sized_{};
  mutable std::array<QPixmap, HEX_PICTURES> originals_{};
  mutable std::array<QPixmap, HEX_PICTURES> large_{};  // the 64-pixel picture, when the file has one
  mutable std::array<QPixmap, HEX_PICTURES> scaled_{};
  mutable std::array<QRect, HEX_PICTURES> shown_{};
  mutable std::array<bool, HEX_PICTURES> missing_{};
  double scale_ = 1.0;
  int revision_ = 0;
  QPixmap empty_;
};

}  // namespace volcane
