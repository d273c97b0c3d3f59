#include "ui/picture_set.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace volcane {

int PictureSet::load(const QString& directory) {
  int found = 0;
  const QDir dir(directory);
  for (int n = 0; n < HEX_PICTURES; ++n) {
    QImage image;
    const QString file = dir.filePath(QStringLiteral("_hex%1.ico").arg(n));
    if (image.load(file) && !image.isNull()) {
      originals_[n] = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      missing_[n] = false;
      ++found;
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
    scaled_[n] = originals_[n].isNull() ? QPixmap() : crisp(originals_[n], scale);
  }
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
