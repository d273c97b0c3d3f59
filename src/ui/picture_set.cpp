/*
 * Loads the numbered map pictures from a directory on demand and sizes them for the display scale.
 * load only records the directory, counts the files and clears the read and sized flags.
 * ensureRead decodes a file the first time it is needed, keeping its first image and any 64-pixel
 * image. ensureScaled then builds the pixmap for the current scale and caches its non-transparent
 * bounding box. load and setScale both raise revision_ and drop sized results, and every public
 * getter checks the number's range before touching the arrays.
 */
#include "ui/picture_set.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace volcane {

// The count only checks that each file exists, so a broken file is still counted and later shows
// as a placeholder; clearing read_ and sized_ makes the next query of any picture read from the
// new directory.
int PictureSet::load(const QString& directory) {
  directory_ = QDir(directory);
  ++revision_;
  read_.fill(false);
  sized_.fill(false);
  int found = 0;
  for (int n = 0; n < HEX_PICTURES; ++n) {
    originals_[n] = large_[n] = scaled_[n] = QPixmap();
    if (QFileInfo::exists(directory_.filePath(QStringLiteral("_hex%1.ico").arg(n)))) ++found;
  }
  return found;
}

void PictureSet::ensureRead(int n) const {
  if (read_[n]) return;
  // The flag is set before the read, so a file that fails to decode is not tried again on each
  // call; it stays a placeholder until load runs again.
  read_[n] = true;
  QImageReader reader(directory_.filePath(QStringLiteral("_hex%1.ico").arg(n)));
  const QImage image = reader.read();  // the first image: the 32-pixel picture
  // Cleared first so that a placeholder, or a file without a 64-pixel image, never keeps the large
  // picture of an earlier directory.
  large_[n] = QPixmap();
  if (image.isNull()) {
    originals_[n] = placeholder(n);
    missing_[n] = true;
    return;
  }
  originals_[n] = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  missing_[n] = false;
  // The 64-pixel drawing, when the file holds one.
  for (int i = 1; i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) break;
    const QImage more = reader.read();
    if (more.width() == 2 * PICTURE_PIXELS && more.height() == 2 * PICTURE_PIXELS) {
      large_[n] = QPixmap::fromImage(more.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      break;
    }
  }
}

void PictureSet::ensureScaled(int n) const {
  if (sized_[n]) return;
  ensureRead(n);
  sized_[n] = true;
  // At scale 1.5 with a large picture, side = lround(48.0) = 48, so the 64-pixel drawing is
  // smoothed down to 48; at 2.0 the side is 64, equal to its width, so it is used unchanged. Scale
  // 1 or below, or no large picture, goes through crisp from the 32-pixel original.
  if (scale_ > 1.0 && !large_[n].isNull()) {
    const int side = static_cast<int>(std::lround(PICTURE_PIXELS * scale_));
    scaled_[n] = side == large_[n].width()
                     ? large_[n]
                     : large_[n].scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    scaled_[n] = crisp(originals_[n], scale_);
  }
  // Measured on the scaled pixmap so the rectangle is in the coordinates that are drawn.
  shown_[n] = opaquePart(scaled_[n]);
}

// A pixmap without an alpha channel counts as wholly opaque. If no pixel has alpha, right stays -1
// and the result is empty. The two-corner QRect includes both corners, so pixels at x 3..10 give a
// width of 8.
QRect PictureSet::opaquePart(const QPixmap& pixmap) {
  if (pixmap.isNull()) return {};
  if (!pixmap.hasAlphaChannel()) return pixmap.rect();
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The exact comparison keeps the cache and the revision when the scale does not change; only sized
// results are dropped, and pictures already read are kept.
void PictureSet::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  ++revision_;
  sized_.fill(false);
  for (QPixmap& p : scaled_) p = QPixmap();
}

bool PictureSet::hasLargePicture(int number) const {
  if (number < 0 || number >= HEX_PICTURES) return false;
  ensureRead(number);
  return !large_[number].isNull();
}

const QPixmap& PictureSet::scaled(int number) const {
  if (number < 0 || number >= HEX_PICTURES) return empty_;
  ensureScaled(number);
  return scaled_[number];
}

QRect PictureSet::shownPart(int number) const {
  if (number < 0 || number >= HEX_PICTURES) return {};
  ensureScaled(number);
  return shown_[number];
}

bool PictureSet::isPlaceholder(int number) const {
  if (number < 0 || number >= HEX_PICTURES) return false;
  ensureRead(number);
  return missing_[number];
}

// Each side is rounded, so 32 pixels at 1.5 become 48, and sampling is nearest-neighbour.
QPixmap PictureSet::crisp(const QPixmap& source, double scale) {
  if (source.isNull() || scale == 1.0) return source;
  const int w = static_cast<int>(std::lround(source.width() * scale));
  const int h = static_cast<int>(std::lround(source.height() * scale));
  return source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A 32-pixel translucent square with an outline and the picture's number centred in it, so a
// missing file shows which number it stands for.
QPixmap PictureSet::placeholder(int number) {
  QImage image(PICTURE_PIXELS, PICTURE_PIXELS, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QColor(255, 0, 255));
  p.setBrush(QColor(96, 0, 96, 200));
  p.drawRect(4, 4, 23, 23);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QString::number(number));
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace volcane
