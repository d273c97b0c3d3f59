// The map area Picture1: the hex cells, ship icons, port icons and "E" marks of the map
// screen model, painted at their twip places. Cells are kept in a backing picture in which
// only the cells a repaint path changed are drawn again, so a scroll does not repaint the
// whole map; the icons and marks are drawn over it in their stacking order.
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>

#include "screen/fire_trace_screen.h"
#include "screen/map_screen.h"

namespace volcane {

class PictureSet;

class MapView : public QWidget {
  Q_OBJECT

 public:
  MapView(const MapScreen& screen, const PictureSet& pictures, QWidget* parent = nullptr);

  // Follows the model: cells changed since the last sync are drawn again, icons and marks
  // placed again. redrawAll draws every cell (new scale or new pictures).
  void sync(bool redrawAll = false);
  // The shell arcs and torpedo tracks drawn over the map (the main window's drawing layer);
  // nullptr: none.
  void setFireTraces(const FireTraceScreen* traces) { traces_ = traces; }

  // Cells drawn by the last sync.
  int cellsDrawnLastSync() const { return cellsDrawn_; }

  // Pixels for twips at the display scale.
  int px(int twips) const;
  void setScale(double scale);
  double scale() const { return scale_; }

  QRect cellRect(int n) const;
  QRect iconRect(int left, int top) const;

  // What lies under a point, topmost first: a ship icon, else a port icon, else a cell.
  enum class HitKind { None, Cell, Unit, Port };
  struct Hit {
    HitKind kind = HitKind::None;
    int index = -1;
  };
  Hit hitTest(const QPoint& point) const;

 signals:
  // button / buttons: 1 left, 2 right, 4 middle (a mask for moves, 0 none pressed).
  void cellPressed(int n, int button);
  void cellMoved(int n, int buttons);
  void unitPressed(int unit, int button);
  void unitMoved(int unit, int buttons);
  void portPressed(int port, int button);
  void portMoved(int port, int buttons);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Draws again every cell that touches `area` into the backing picture, clipped to it.
  void drawCells(const QRegion& area);
  void ensureBacking();

  const MapScreen& screen_;
  const PictureSet& pictures_;
  const FireTraceScreen* traces_ = nullptr;
  double scale_ = 1.0;
  QPixmap backing_;
  std::uint64_t paintedRevision_ = 0;
  bool everPainted_ = false;
  std::array<QRect, SCREEN_CELLS> paintedCell_{};
  int cellsDrawn_ = 0;
};

// Mouse buttons as the rules count them.
int mouseButtonCode(Qt::MouseButton button);
int mouseButtonMask(Qt::MouseButtons buttons);

}  // namespace volcane
