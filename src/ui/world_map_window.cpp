/*
 * Shows the world map in a fixed-size, always-on-top tool window. Its single child,
 * WorldMapPicture, draws the map pixels from gs.screen.map.worldMap scaled by scale_. Mouse
 * presses, drags and releases on the picture are turned into map pixel coordinates and passed to
 * the world map rules, each followed by rulesCalled. sync() follows the model: it rebuilds the
 * image when changedAt moves, places the window, and shows or hides it.
 */
#include "ui/world_map_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "map/world_map.h"
#include "screen/map_screen.h"
#include "ui/display_scale.h"
#include "ui/game_dialog.h"
#include "ui/map_view.h"

namespace volcane {

// WmapPicture: the pixels of the world map, scaled without smoothing.
class WorldMapPicture : public QWidget {
 public:
  explicit WorldMapPicture(WorldMapWindow& owner) : QWidget(&owner), owner_(owner) {
    setObjectName("WmapPicture");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void refreshImage() {
    const WorldMapScreen& wm = owner_.gs_.screen.map.worldMap;
    // Rather than comparing pixels, the image is rebuilt only on the first call or when the
    // model's changedAt differs from the one last painted.
    if (!image_.isNull() && wm.changedAt == paintedAt_) return;
    image_ = QImage(WORLD_MAP_WIDTH, WORLD_MAP_HEIGHT, QImage::Format_RGB32);
    for (int y = 0; y < WORLD_MAP_HEIGHT; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
      for (int x = 0; x < WORLD_MAP_WIDTH; ++x) {
        const int code = wm.pixels[y][x];
        // Codes at or above WORLD_MAP_CODES are painted in the WORLD_MAP_NAVY colour instead of
        // indexing past the table.
        const ScreenRgb c = WORLD_MAP_COLOURS[code < WORLD_MAP_CODES ? code : WORLD_MAP_NAVY];
        line[x] = qRgb(c.r, c.g, c.b);
      }
    }
    paintedAt_ = wm.changedAt;
    update();
  }

  // Pointer position in world map pixels.
  QPoint mapPixel(const QPointF& p) const {
    const double s = owner_.scale_;
    // floor, not truncation, so a point left of or above the map gives -1 rather than 0: at scale
    // 1.5, x = -0.3 gives -0.2, floored to -1.
    return QPoint(static_cast<int>(std::floor(p.x() / s)), static_cast<int>(std::floor(p.y() / s)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.fillRect(rect(), Qt::black);
    p.drawImage(QRect(0, 0, static_cast<int>(std::lround(WORLD_MAP_WIDTH * owner_.scale_)),
                      static_cast<int>(std::lround(WORLD_MAP_HEIGHT * owner_.scale_))),
                image_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint p = mapPixel(e->position());
    worldMapMouseDown(owner_.gs_, mouseButtonCode(e->button()), p.x(), p.y());
    emit owner_.rulesCalled();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Mouse tracking delivers moves with no button held; they reach the rules only while the model
    // says a drag is under way.
    if (!owner_.gs_.screen.map.worldMap.dragging) return;
    const QPoint p = mapPixel(e->position());
    worldMapMouseMove(owner_.gs_, p.x(), p.y());
    emit owner_.rulesCalled();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    worldMapMouseUp(owner_.gs_);
    emit owner_.rulesCalled();
  }

 private:
  WorldMapWindow& owner_;
  QImage image_;
  std::uint64_t paintedAt_ = 0;
};

WorldMapWindow::WorldMapWindow(gameState& gs, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      gs_(gs),
      picture_(new WorldMapPicture(*this)) {
  setObjectName("WmapForm");
  setWindowTitle(QString::fromUtf8(WORLD_MAP_CAPTION));
  setCursor(ui::gameCursor());
  setScale(ui::displayScale());
}

QWidget* WorldMapWindow::picture() const { return picture_; }

void WorldMapWindow::setScale(double scale) {
  scale_ = scale;
  // The window is exactly the scaled map: at scale 1.5, a 200-pixel-wide map would make a
  // 300-pixel-wide window.
  const QSize size(static_cast<int>(std::lround(WORLD_MAP_WIDTH * scale)),
                   static_cast<int>(std::lround(WORLD_MAP_HEIGHT * scale)));
  picture_->setGeometry(QRect(QPoint(0, 0), size));
  setFixedSize(size);
  picture_->update();
}

void WorldMapWindow::sync() {
  const MapScreen& map = gs_.screen.map;
  picture_->refreshImage();
  const int left = ui::twips(map.layout.worldMapLeft);
  const int top = ui::twips(map.layout.worldMapTop);
  // Moved only when the model's position changes, so a place the player drags the window to is
  // kept until the rules set a new one.
  if (left != placedLeft_ || top != placedTop_) {
    move(left, top);
    placedLeft_ = left;
    placedTop_ = top;
  }
  if (map.worldMap.visible && !isVisible()) {
    show();
    raise();
  } else if (!map.worldMap.visible && isVisible()) {
    hide();
  }
}

void WorldMapWindow::closeEvent(QCloseEvent* event) {
  worldMapClosed(gs_);
  event->accept();
  emit rulesCalled();
}

}  // namespace volcane
