/*
 * Shows one frame of a ship's picture strip in a small tool window. follow() reloads the strip
 * only when the model names a different picture, places the window at the model's offset from the
 * main window's top-left corner, and repaints at once. paintEvent draws frameImage(), which cuts
 * the current frame from the strip, or uses a placeholder when the strip is null, and stretches it
 * to the window.
 */
#include "ui/anime_window.h"

#include <QPainter>

#include <algorithm>

#include <cmath>
#include <string>

#include "ui/display_scale.h"
#include "ui/picture_set.h"

namespace volcane::ui {

AnimeWindow::AnimeWindow(QWidget* mainWindow, const gameState& gs, std::filesystem::path dir)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), gs_(gs), main_(mainWindow),
      dir_(std::move(dir)) {
  setObjectName("FormAnime");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(twipsSize(ANIME_WINDOW_WIDTH, ANIME_WINDOW_HEIGHT));
}

int AnimeWindow::frameTop(int frame) {
  // Rounded to the nearest pixel row; for example, frame 2 gives 2 × 1686.562 / 15 ≈ 224.9, so row
  // 225.
  return static_cast<int>(std::nearbyint(frame * ANIME_FRAME_STEP / TWIPS_PER_PIXEL));
}

void AnimeWindow::follow() {
  const FormAnimeScreen& anime = gs_.screen.shell.formAnime;
  setFixedSize(twipsSize(ANIME_WINDOW_WIDTH, ANIME_WINDOW_HEIGHT));
  // loaded_ starts at -1, so the first call loads a strip. A file that fails to load is not
  // retried until the picture number changes.
  if (anime.picture != loaded_) {
    loaded_ = anime.picture;
    const std::string file = "unit" + std::to_string(anime.picture) + ".bmp";
    strip_ = QImage(QString::fromStdString((dir_ / file).string()));
  }
  QPoint origin = main_ != nullptr ? main_->frameGeometry().topLeft() : QPoint();
  move(origin + QPoint(twips(anime.x), twips(anime.y)));
  repaint();
}

QImage AnimeWindow::frameImage() const {
  const FormAnimeScreen& anime = gs_.screen.shell.formAnime;
  // The window shows the top-left 152 x 112 pixels of the frame.
  const int w = ANIME_WINDOW_WIDTH / TWIPS_PER_PIXEL, h = ANIME_WINDOW_HEIGHT / TWIPS_PER_PIXEL;
  QImage frame;
  if (!strip_.isNull()) {
    // A frame number outside 0..ANIME_FRAMES-1 is clamped to the nearest end frame.
    frame = strip_.copy(0, frameTop(std::clamp(anime.frame, 0, ANIME_FRAMES - 1)), w, h);
  } else {
    frame = PictureSet::placeholder(anime.picture).toImage().scaled(w, h);
  }
  return frame.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void AnimeWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, frameImage());
}

}  // namespace volcane::ui
