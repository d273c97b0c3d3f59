/*
 * Backs the picture generators' helpers: a Qt GUI application made on demand for text, image
 * saving that turns Qt's writer error into a message, and picture loading that hands back straight
 * 32-bit ARGB pixels.
 */
#include "art/art_common.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

namespace volcane::art {

namespace {

QString qtPath(const std::filesystem::path& file) {
  return QString::fromStdString(file.string());
}

}  // namespace

void ensureGuiApplication() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // Qt allows a single application object, so a non-GUI one already running means none is made and
  // fonts stay unavailable.
  if (QCoreApplication::instance()) return;  // a plain core application: leave it alone
  // Kept static because QGuiApplication holds on to argc and argv for its whole life; the
  // application itself is made once and never deleted.
  static int argc = 3;
  static char arg0[] = "volcane-art";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

bool saveImage(const QImage& image, const std::filesystem::path& file, const char* format,
               std::string* error) {
  QImageWriter writer(qtPath(file), format);
  if (image.isNull() || !writer.write(image)) {
    if (error)
      *error = "画像を書き込めません: " + file.string() + " (" +
               writer.errorString().toStdString() + ")";
    return false;
  }
  return true;
}

QImage loadPicture(const std::filesystem::path& file) {
  QImageReader reader(qtPath(file));
  QImage image = reader.read();
  if (image.isNull()) return image;
  // Only relabels the bytes as premultiplied without changing them, so the conversion below
  // divides each colour by its alpha.
  if (reader.format() == "ico" && image.format() == QImage::Format_ARGB32)
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace volcane::art
