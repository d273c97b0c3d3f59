#include "ui/picture_set.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace volcane {

int PictureSet::load(const QString& directory) {
  int found = 0;
  const QDir dir(directory);
  for (int n = 0; n < HEX_PICTURES; ++n) {
    const QString file = dir.filePath(QStringLiteral("_hex%1.ico").arg(n));
    QImageReader reader(file);
    QImage image = reader.read();  // the first image: the 32-pixel picture
    large_[n] = QPixmap();
    if (!image.isNull()) {
      originals_[n] = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      missing_[n] = false;
      ++found;
      // The 64-pixel drawing, when the file holds one.
      for (int i = 1; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i)) break;
        const QImage more = reader.read();
        if (more.width() == 2 * PICTURE_PIXELS && more.height() == 2 * PICTURE_PIXELS) {
          large_[n] = QPixmap::fromImage(more.convertToFormat(QImage::Format_ARGB32_Premultiplied));
          break;
        }
      }
    } else {
      originals_[n] = placeholder(n);
      missing_[n] = true;
    }
  }
  setScale(scale_);
  return found;
}

void PictureSet::setScale(double scale) {
  scale_ = scale;
  for (int n = 0; n < HEX_PICTURES; ++n) {
    if (originals_[n].isNull()) {
      scaled_[n] = QPixmap();
    } else if (scale > 1.0 && !large_[n].isNull()) {
      const int side = static_cast<int>(std::lround(PICTURE_PIXELS * scale));
      scaled_[n] = side == large_[n].width()
                       ? large_[n]
                       : large_[n].scaled(side, side, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    } else {
      scaled_[n] = crisp(originals_[n], scale);
    }
  }
}

bool PictureSet::hasLargePicture(int number) const {
  return number >= 0 && number < HEX_PICTURES && !large_[number].isNull();
}

const QPixmap& PictureSet::scaled(int number) const {
  if (number < 0 || number >= HEX_PICTURES) return empty_;
  return scaled_[number];
}

bool PictureSet::isPlaceholder(int number) const {
  return number >= 0 && number < HEX_PICTURES && missing_[number];
}

QPixmap PictureSet::crisp(const QPixmap& source, double scale) {
  if (source.isNull() || scale == 1.0) return source;
  const int w = static_cast<int>(std::lround(source.width() * scale));
  const int h = static_cast<int>(std::lround(source.height() * scale));
  return source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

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
