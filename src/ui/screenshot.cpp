/*
 * Builds one picture of the game's open windows: each top-level window grabs itself and is drawn
 * at its screen position over a dark fill. windowsOver picks and orders the windows, placeOf gives
 * each its rectangle with room for a drawn caption bar, and screenshot paints them back to front,
 * so later ones cover earlier ones.
 */
#include "ui/screenshot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "ui/display_scale.h"

namespace volcane::ui {

namespace {

constexpr int MARGIN = 8;

// The caption bar's height for a window at the player's display scale.
int captionHeight() { return static_cast<int>(20 * displayScale()); }

struct Shot {
  QWidget* window;
  bool caption;  // pop-up menus have none
};

// The windows to draw, back to front: the main window, the tool windows, the modal window,
// the pop-up menus.
std::vector<Shot> windowsOver(QWidget& main) {
  std::vector<Shot> shots{{&main, true}};
  std::vector<Shot> popups;
  QWidget* modal = QApplication::activeModalWidget();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The main and modal windows get fixed places in the order, so they are skipped here, as are
    // hidden and empty windows.
    if (w == &main || w == modal || !w->isVisible() || w->size().isEmpty()) continue;
    if (w->windowType() == Qt::Popup) popups.push_back({w, false});
    else if (w->windowType() != Qt::Desktop) shots.push_back({w, true});
  }
  // The modal window goes above every tool window and below the pop-ups.
  if (modal != nullptr && modal != &main && modal->isVisible()) shots.push_back({modal, true});
  shots.insert(shots.end(), popups.begin(), popups.end());
  return shots;
}

QRect placeOf(const Shot& s) {
  QRect r(s.window->pos(), s.window->size());
  // A captioned window grows upward by the bar's height.
  if (s.caption) r.setTop(r.top() - captionHeight());
  return r;
}

}  // namespace

QImage screenshot(QWidget& main) {
  const std::vector<Shot> shots = windowsOver(main);
  QRect all;
  for (const Shot& s : shots) all |= placeOf(s);
  // The union of all places plus 8 pixels on each side; the translate below maps its top left to
  // 0,0.
  all.adjust(-MARGIN, -MARGIN, MARGIN, MARGIN);

  QImage image(all.size(), QImage::Format_RGB32);
  image.fill(QColor(58, 64, 72));
  QPainter p(&image);
  p.translate(-all.topLeft());
  QFont font = QApplication::font();
  // Three fifths of the bar, at least 10 pixels: a 20-pixel bar gives 12.
  font.setPixelSize(std::max(10, captionHeight() * 3 / 5));
  font.setBold(true);
  p.setFont(font);
  for (const Shot& s : shots) {
    const QRect place = placeOf(s);
    if (s.caption) {
      const QRect bar(place.topLeft(), QSize(place.width(), captionHeight()));
      p.fillRect(bar, QColor(16, 36, 106));
      p.setPen(Qt::white);
      // The title is cut with an ellipsis to fit 6 pixels inside each end of the bar.
      p.drawText(bar.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                 QFontMetrics(font).elidedText(s.window->windowTitle(), Qt::ElideRight,
                                               bar.width() - 12));
    }
    p.drawPixmap(s.window->pos(), s.window->grab());
    p.setPen(QColor(20, 20, 20));
    p.drawRect(place.adjusted(0, 0, -1, -1));
  }
  p.end();
  return image;
}

bool saveScreenshot(QWidget& main, const QString& file) {
  // Always PNG, whatever the file's suffix; save gives false when writing fails.
  return screenshot(main).save(file, "PNG");
}

}  // namespace volcane::ui
