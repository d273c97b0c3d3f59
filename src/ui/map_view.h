// The map area Picture1: the hex cells, ship icons, port icons and "E" marks of the map
// screen model, painted at their twip places. The window system keeps the pixels, and a sync
// asks it to repaint only the places whose look changed. When the view's origin moved, the
// pixels are first moved with it (QWidget::scroll), so a scroll draws only the cells that
// came into view or show something else; their terrain is copied from the terrain cache's
// bricks.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <utility>
#include <vector>

#include "screen/fire_trace_screen.h"
#include "screen/map_screen.h"
#include "ui/display_scale.h"
#include "ui/terrain_cache.h"

namespace volcane {

class PictureSet;

class MapView : public QWidget {
  Q_OBJECT

 public:
  MapView(const MapScreen& screen, const PictureSet& pictures, QWidget* parent = nullptr);

  // Follows the model: the places of the cells, icons and marks that look different since
  // the last sync are repainted. redrawAll repaints everything (new scale or new pictures).
  void sync(bool redrawAll = false);
  // The shell arcs and torpedo tracks drawn over the map (the main window's drawing layer);
  // nullptr: none. They stand at their places in the window while the map scrolls below
  // them; a sync repaints where they were and where they are.
  void setFireTraces(const FireTraceScreen* traces) { traces_ = traces; }

  // The selected ship (-1: none): its hex carries a marker over the map, at its icon's place
  // while the icon shows. Taken up by the next sync, which repaints the marker's old and new
  // places alone.
  void setSelectedShip(int unit) { selected_ = unit; }
  int selectedShip() const { return selected_; }

  // Cells the last sync found looking different (after moving the pixels with the origin).
  int cellsDrawnLastSync() const { return cellsDrawn_; }
  // The pixels the last sync moved the view by, (0, 0) when it moved none.
  QPoint lastScroll() const { return lastScroll_; }
  // True when the view can take its cells from the terrain cache at this scale.
  bool terrainCached() const { return cacheUsable_; }
  const TerrainCache& terrainCache() const { return cache_; }

  // Pixels for twips at the display scale. The display's scales are whole halves; their
  // pixels are worked out in whole numbers, rounding halves away from zero as lround does
  // (a scroll asks for thousands of them).
  int px(int twips) const {
    if (halves_ > 0) {
      const int q = (std::abs(twips) * halves_ + ui::TWIPS_PER_PIXEL) / (2 * ui::TWIPS_PER_PIXEL);
      return twips < 0 ? -q : q;
    }
    return pxAnyScale(twips);
  }
  void setScale(double scale);
  double scale() const { return scale_; }

  QRect cellRect(int n) const {
    const CellImage& c = screen_.cells[n];
    return QRect(px(c.left), px(c.top), cellSide_, cellSide_);
  }
  QRect iconRect(int left, int top) const { return QRect(px(left), px(top), cellSide_, cellSide_); }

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
  // What the window shows of one icon or mark, in pixels.
  struct Shown {
    QRect rect;              // empty: not shown
    int picture = NO_PICTURE;  // an icon's picture; marks have none
    std::uint64_t z = 0;
  };
  static constexpr int ITEMS = SCREEN_PORT_ICONS + SCREEN_UNIT_ICONS + SCREEN_END_MARKS;
  // Items in one list: ports, then ships, then marks (the order they were always painted in
  // when their z agrees).
  Shown itemNow(int k) const;
  int pxAnyScale(int twips) const;
  // A cell's place and picture as the model has them (an empty place: not shown).
  std::pair<QRect, int> cellNow(int n) const {
    const CellImage& c = screen_.cells[n];
    if (!c.visible || c.picture == NO_PICTURE) return {QRect(), NO_PICTURE};
    return {cellRect(n), c.picture};
  }
  QRect markRect(const EndMarkImage& m) const;
  // Where the selected ship's marker stands now (empty: none shown).
  QRect selectionNow() const;
  const QPixmap& selectionPicture();
  // Where the fire traces of the model lie in the view, with the width of their pen; empty
  // when there are none.
  QRect tracesRect() const;
  int tracePen() const { return std::max(1, px(ui::TWIPS_PER_PIXEL)); }
  void takeAll();
  // Places the view in the terrain cache after a sync. It is not used when the cells do not
  // stand where the cache's geometry puts them (a scale that is not a whole number of
  // halves).
  void frameCache(bool placesChanged);
  // Black, then every cell that meets `area`, later cells over earlier ones; the painter is
  // clipped to `area` already.
  void drawCells(QPainter& p, const QRect& area) const;
  // The cells of `area`: from the cache where it can serve them, else drawn.
  void paintTerrain(QPainter& p, const QRect& area);
  const QPixmap& markPicture();

  const MapScreen& screen_;
  const PictureSet& pictures_;
  const FireTraceScreen* traces_ = nullptr;
  double scale_ = 1.0;
  int halves_ = 2;  // the scale in halves when it is a whole number of them, else 0
  int cellSide_ = 0;  // px(CELL_SIZE)
  bool synced_ = false;
  std::uint64_t syncedTraces_ = 0;
  QRect traceBounds_;  // where the traces painted at the last sync lie
  int selected_ = -1;
  QRect selectionRect_;  // where the marker stood at the last sync
  QPixmap selectionPicture_;
  double selectionScale_ = 0;
  QSize syncedSize_;
  int originCol_ = 0, originRow_ = 0, syncedCols_ = 0, syncedRows_ = 0;
  // Each cell's place and picture as the window shows them (an empty place: not shown).
  std::array<QRect, SCREEN_CELLS> cellRects_{};
  std::array<int, SCREEN_CELLS> cellPictures_{};
  std::array<Shown, ITEMS> items_{};
  QPixmap markPicture_;
  double markScale_ = 0;
  int cellsDrawn_ = 0;
  std::vector<QRect> dirty_;  // a sync's places to paint again, kept for its room
  QPoint lastScroll_;
  TerrainCache cache_;
  bool cacheUsable_ = false;
  // After the pictures or the scale changed, the first paint draws straight into the window;
  // the paints that follow a change of the model fill the cache as they go.
  bool cacheFilling_ = false;
  QPoint viewToCache_;
  QRect servable_;  // the part of the view the cache can serve, in the view's pixels
  TerrainCache::Seen seen_;  // the cells' pictures as the cache looks them up
  std::vector<QRect> rowBounds_;  // what each row of cells covers
  // The last check that the cells stand where the cache's geometry puts them.
  int checkedParity_ = -1;
  TerrainCache::Grid checkedGrid_;
  bool placesFit_ = false;
};

// Mouse buttons as the rules count them.
int mouseButtonCode(Qt::MouseButton button);
int mouseButtonMask(Qt::MouseButtons buttons);

}  // namespace volcane
