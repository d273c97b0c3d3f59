#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "map/map_layout.h"
#include "map/viewport.h"
#include "ui/display_scale.h"
#include "ui/picture_set.h"

namespace volcane {

int mouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MOUSE_LEFT;
    case Qt::RightButton: return MOUSE_RIGHT;
    case Qt::MiddleButton: return MOUSE_MIDDLE;
    default: return 0;
  }
}

int mouseButtonMask(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= MOUSE_LEFT;
  if (buttons & Qt::RightButton) mask |= MOUSE_RIGHT;
  if (buttons & Qt::MiddleButton) mask |= MOUSE_MIDDLE;
  return mask;
}

MapView::MapView(const MapScreen& screen, const PictureSet& pictures, QWidget* parent)
    : QWidget(parent), screen_(screen), pictures_(pictures) {
  setObjectName("Picture1");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  cellSide_ = px(CELL_SIZE);
}

int MapView::pxAnyScale(int twips) const {
  return static_cast<int>(std::lround(twips * scale_ / ui::TWIPS_PER_PIXEL));
}

void MapView::setScale(double scale) {
  scale_ = scale;
  const double halves = scale * 2;
  halves_ = halves == std::floor(halves) && halves >= 1 && halves <= 16 ? static_cast<int>(halves) : 0;
  cellSide_ = px(CELL_SIZE);
  sync(true);
}

namespace {

// Whether two rectangles share a pixel: QRect::intersects, inline, as the paint asks it for
// every icon and rectangle of a step.
inline bool overlaps(const QRect& a, const QRect& b) {
  return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() &&
         a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The places to paint again as a few rectangles covering them: each place widened to a grid
// of small tiles, the tiles joined into runs along each tile row, and the runs of following
// rows joined into one rectangle while they start and end within `slack` of each other (the
// half-cell step of alternate hex rows). A little more is painted than changed, but each
// rectangle is painted with a plain rectangular clip, which the painter does far faster than
// the ragged outline of the hexes themselves.
QRegion coverOf(const std::vector<QRect>& places, QSize size, int slack) {
  constexpr int TILE = 8;
  const int across = (size.width() + TILE - 1) / TILE, down = (size.height() + TILE - 1) / TILE;
  if (across <= 0 || down <= 0) return {};
  // The working tables keep their room from call to call (one set per thread).
  thread_local std::vector<std::uint8_t> marked;
  thread_local std::vector<std::pair<int, int>> runs, joined;
  thread_local std::vector<int> rowStart;
  thread_local std::vector<QRect> rects;
  marked.assign(static_cast<std::size_t>(across * down), 0);
  for (const QRect& r0 : places) {
    const QRect r = r0.intersected(QRect(QPoint(0, 0), size));
    if (r.isEmpty()) continue;
    for (int y = r.top() / TILE; y <= r.bottom() / TILE; ++y)
      std::fill_n(marked.begin() + y * across + r.left() / TILE, r.right() / TILE - r.left() / TILE + 1, 1);
  }
  // The runs of each tile row: (first, end) tiles, row after row.
  runs.clear();
  rowStart.assign(static_cast<std::size_t>(down) + 1, 0);
  for (int y = 0; y < down; ++y) {
    rowStart[static_cast<std::size_t>(y)] = static_cast<int>(runs.size());
    const std::uint8_t* row = marked.data() + y * across;
    const std::uint8_t* const rowEnd = row + across;
    for (const std::uint8_t* at = row; at < rowEnd;) {
      const auto* first = static_cast<const std::uint8_t*>(std::memchr(at, 1, static_cast<std::size_t>(rowEnd - at)));
      if (first == nullptr) break;
      at = std::find(first, rowEnd, std::uint8_t{0});
      runs.emplace_back(static_cast<int>(first - row), static_cast<int>(at - row));
    }
  }
  rowStart[static_cast<std::size_t>(down)] = static_cast<int>(runs.size());
  const auto count = [&](int y) { return rowStart[static_cast<std::size_t>(y) + 1] - rowStart[static_cast<std::size_t>(y)]; };
  const auto run = [&](int y, int i) { return runs[static_cast<std::size_t>(rowStart[static_cast<std::size_t>(y)] + i)]; };
  const int slackTiles = (slack + TILE - 1) / TILE;
  // Following rows join while they have as many runs, each starting and ending near the same
  // tiles; the rectangles come out sorted by rows, then across, as a region is built from.
  rects.clear();
  for (int y = 0; y < down;) {
    joined.assign(runs.begin() + rowStart[static_cast<std::size_t>(y)], runs.begin() + rowStart[static_cast<std::size_t>(y) + 1]);
    int end = y + 1;
    for (; end < down && !joined.empty() && count(end) == static_cast<int>(joined.size()); ++end) {
      bool near = true;
      for (std::size_t i = 0; i < joined.size() && near; ++i) {
        const auto next = run(end, static_cast<int>(i));
        near = std::abs(joined[i].first - next.first) <= slackTiles && std::abs(joined[i].second - next.second) <= slackTiles;
      }
      if (!near) break;
      for (std::size_t i = 0; i < joined.size(); ++i) {
        const auto next = run(end, static_cast<int>(i));
        joined[i] = {std::min(joined[i].first, next.first), std::max(joined[i].second, next.second)};
      }
    }
    // A band that ends within the slack of the view's bottom takes the last rows along, so
    // that no sliver is left to be painted as a band of its own; the same at the top.
    int top = y;
    if (!joined.empty() && end < down && size.height() - end * TILE <= slack) {
      for (int row = end; row < down; ++row)
        for (int i = 0; i < count(row); ++i) joined.push_back(run(row, i));
      std::sort(joined.begin(), joined.end());
      end = down;
    }
    if (rects.empty() && top > 0 && top * TILE <= slack) top = 0;
    // Widening may make two runs of a band touch or overlap: they become one rectangle; one
    // within the slack of the left or right side reaches it.
    int start = -1, stop = -1;
    const auto addRect = [&] {
      if (start * TILE <= slack) start = 0;
      if (size.width() - stop * TILE <= slack) stop = across;
      rects.emplace_back(start * TILE, top * TILE, (stop - start) * TILE, (end - top) * TILE);
    };
    for (const auto& [first, last] : joined) {
      if (start >= 0 && first <= stop) { stop = std::max(stop, last); continue; }
      if (start >= 0) addRect();
      start = first;
      stop = last;
    }
    if (start >= 0) addRect();
    y = end;
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace

QRect MapView::tracesRect() const {
  QRect bounds;
  if (traces_ == nullptr) return bounds;
  const int pen = tracePen();
  for (const FireTracePiece& piece : traces_->pieces) {
    const QPoint from(px(piece.x1 - PICTURE1_LEFT), px(piece.y1 - PICTURE1_TOP));
    const QPoint to(px(piece.x2 - PICTURE1_LEFT), px(piece.y2 - PICTURE1_TOP));
    bounds |= QRect(from, to).normalized().adjusted(-pen, -pen, pen, pen);
  }
  return bounds;
}

QRect MapView::selectionNow() const {
  if (selected_ < 0 || selected_ >= SCREEN_UNIT_ICONS) return {};
  const IconImage& icon = screen_.unitIcons[static_cast<std::size_t>(selected_)];
  if (!icon.visible || icon.picture == NO_PICTURE) return {};
  return iconRect(icon.left, icon.top);
}

QRect MapView::markRect(const EndMarkImage& m) const {
  return QRect(px(m.left), px(m.top), px(END_MARK_SIZE), px(END_MARK_SIZE));
}

MapView::Shown MapView::itemNow(int k) const {
  if (k < SCREEN_PORT_ICONS + SCREEN_UNIT_ICONS) {
    const IconImage& icon = k < SCREEN_PORT_ICONS ? screen_.portIcons[k]
                                                  : screen_.unitIcons[k - SCREEN_PORT_ICONS];
    if (!icon.visible || icon.picture == NO_PICTURE) return {};
    return {iconRect(icon.left, icon.top), icon.picture, icon.z};
  }
  const EndMarkImage& m = screen_.endMarks[k - SCREEN_PORT_ICONS - SCREEN_UNIT_ICONS];
  if (!m.visible) return {};
  return {markRect(m), NO_PICTURE, m.z};
}

void MapView::takeAll() {
  cellsDrawn_ = 0;
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    std::tie(cellRects_[n], cellPictures_[n]) = cellNow(n);
    if (screen_.cells[n].visible) ++cellsDrawn_;
  }
  for (int k = 0; k < ITEMS; ++k) items_[k] = itemNow(k);
  synced_ = true;
  syncedTraces_ = traces_ ? traces_->revision : 0;
  traceBounds_ = tracesRect();
  selectionRect_ = selectionNow();
  syncedSize_ = size();
  syncedCols_ = screen_.layout.viewCols;
  syncedRows_ = screen_.layout.viewRows;
  originCol_ = screen_.originCol;
  originRow_ = screen_.originRow;
  frameCache(true);
}

void MapView::frameCache(bool placesChanged) {
  cacheUsable_ = false;
  const int cols = syncedCols_, rows = syncedRows_;
  if (placesChanged || rowBounds_.empty()) {
    // Where each row of cells lies, so that drawing a small area looks at its rows alone.
    const int across = std::max(1, cols);
    rowBounds_.assign(static_cast<std::size_t>((SCREEN_CELLS + across - 1) / across), QRect());
    for (int n = 0; n < SCREEN_CELLS; ++n) rowBounds_[static_cast<std::size_t>(n / across)] |= cellRects_[n];
    checkedParity_ = -1;
  }
  if (halves_ <= 0 || cols <= 0 || rows <= 0) return;
  const TerrainCache::Grid grid{px(CELL_PITCH_X), px(CELL_PITCH_Y), px(CELL_HALF_SHIFT), px(CELL_SIZE)};
  if (!cache_.prepare(grid, pictures_.revision())) return;
  viewToCache_ = cache_.cellAt(originCol_, originRow_) - cellRect(0).topLeft();
  // Whether every cell stands where the cache's geometry puts it depends on the cells'
  // places, the geometry and, through the half-cell step of odd rows, the parity of the
  // first row alone.
  if (checkedParity_ != (originRow_ & 1) || !(checkedGrid_ == grid)) {
    checkedParity_ = originRow_ & 1;
    checkedGrid_ = grid;
    placesFit_ = true;
    for (int n = 0; n < SCREEN_CELLS && n < cols * rows && placesFit_; ++n) {
      const QRect& r = cellRects_[n];
      placesFit_ = r.isEmpty() || (r.size() == QSize(grid.cell, grid.cell) &&
                                   r.topLeft() + viewToCache_ == cache_.cellAt(originCol_ + n % cols, originRow_ + n / cols));
    }
  }
  if (!placesFit_) return;
  cache_.see(seen_, originCol_, originRow_, cols, rows, cellPictures_.data(), SCREEN_CELLS);
  servable_ = cache_.servable(originCol_, originRow_, cols, rows).translated(-viewToCache_);
  cacheUsable_ = true;
}

void MapView::sync(bool redrawAll) {
  setVisible(screen_.picture1Visible);
  cellsDrawn_ = 0;
  lastScroll_ = QPoint();
  if (redrawAll) {
    cache_.drop();
    cacheFilling_ = false;
  }
  const int cols = screen_.layout.viewCols, rows = screen_.layout.viewRows;
  const bool tracesChanged = traces_ != nullptr && traces_->revision != syncedTraces_;
  // How far the pixels move with the origin; a move of the whole view or more moves none.
  const int dc = screen_.originCol - originCol_, dr = screen_.originRow - originRow_;
  const QPoint shift(-px(dc * CELL_PITCH_X), -px(dr * CELL_PITCH_Y));
  const bool farMove = std::abs(shift.x()) >= width() || std::abs(shift.y()) >= height();
  if (redrawAll || !synced_ || size() != syncedSize_ || cols != syncedCols_ ||
      rows != syncedRows_ || cols <= 0 || farMove) {
    takeAll();
    update();
    return;
  }
  const bool moved = dc != 0 || dr != 0;
  std::vector<QRect>& dirty = dirty_;
  dirty.clear();
  // A place to paint again. The strip a move uncovers is repainted whole by the window system
  // (QWidget::scroll): a place wholly inside it, like the places outside the view, needs no
  // rectangle of its own.
  const QSize viewSize = size();
  const int sx = shift.x(), sy = shift.y(), width = viewSize.width(), height = viewSize.height();
  const auto paintAgain = [&](const QRect& r) {
    const int left = std::max(r.left(), 0), top = std::max(r.top(), 0);
    const int right = std::min(r.right(), width - 1), bottom = std::min(r.bottom(), height - 1);
    if (left > right || top > bottom) return;
    const bool uncovered = (sx > 0 && right < sx) || (sx < 0 && left >= width + sx) ||
                           (sy > 0 && bottom < sy) || (sy < 0 && top >= height + sy);
    if (uncovered) return;
    dirty.emplace_back(QPoint(left, top), QPoint(right, bottom));
  };

  // Cells. The cell that now shows a hex finds that hex's old pixels moved to its place (by
  // nothing when the origin stayed); it is drawn again only if the hex looks different or
  // was not in view.
  // The view's cells run row by row, `cols` to a row; the hex of cell (col, row) stood in
  // cell (col + dc, row + dr) before the move.
  const int inView = std::min(SCREEN_CELLS, cols * rows);
  const std::array<QRect, SCREEN_CELLS> oldRects = cellRects_;
  const std::array<int, SCREEN_CELLS> oldPictures = cellPictures_;
  const auto wasIn = [&](int col, int row) {
    const int m = (row + dr) * cols + col + dc;
    return col + dc >= 0 && col + dc < cols && row + dr >= 0 && row + dr < rows && m < inView ? m : -1;
  };
  bool placesChanged = false;
  if (moved) {
    // Hexes that moved out of view: their pixels go too.
    for (int m = 0, col = 0, row = 0; m < inView; ++m, col = col + 1 == cols ? (++row, 0) : col + 1) {
      const int c = col - dc, r = row - dr;
      if ((c < 0 || c >= cols || r < 0 || r >= rows || r * cols + c >= inView) && !oldRects[m].isEmpty())
        paintAgain(oldRects[m].translated(shift));
    }
  }
  for (int n = 0, col = 0, row = 0; n < SCREEN_CELLS; ++n, col = col + 1 == cols ? (++row, 0) : col + 1) {
    const auto [now, picture] = cellNow(n);
    const int m = n < inView ? wasIn(col, row) : -1;
    if (m < 0) {
      if (!now.isEmpty()) paintAgain(now);
      if (screen_.cells[n].visible) ++cellsDrawn_;
    } else {
      const QRect was = oldRects[m].isEmpty() ? QRect() : oldRects[m].translated(shift);
      if (was != now || oldPictures[m] != picture) {
        paintAgain(was);
        paintAgain(now);
        ++cellsDrawn_;
      }
    }
    placesChanged |= oldRects[n] != now;
    cellRects_[n] = now;
    cellPictures_[n] = picture;
  }

  // Icons and marks: a new place or picture repaints both places; a new stacking order
  // repaints where two of them overlap.
  std::array<Shown, ITEMS> was;
  for (int k = 0; k < ITEMS; ++k) {
    was[k] = items_[k];
    if (!was[k].rect.isEmpty()) was[k].rect.translate(shift);
    items_[k] = itemNow(k);
    if (was[k].rect != items_[k].rect || was[k].picture != items_[k].picture) {
      paintAgain(was[k].rect);
      paintAgain(items_[k].rect);
    }
  }
  // Only neighbours overlap: a sweep down the view pairs each item whose order changed with
  // the items that start within its height.
  std::array<int, ITEMS> byTop;
  int placed = 0;
  bool reordered = false;  // an item that stayed in place changed its order (as a scroll seldom does)
  for (int k = 0; k < ITEMS; ++k)
    if (!items_[k].rect.isEmpty() && items_[k].rect == was[k].rect) {
      byTop[placed++] = k;
      reordered |= items_[k].z != was[k].z;
    }
  if (!reordered) placed = 0;
  std::sort(byTop.begin(), byTop.begin() + placed,
            [this](int a, int b) { return items_[a].rect.top() < items_[b].rect.top(); });
  const auto before = [](const Shown& a, int ka, const Shown& b, int kb) {
    return a.z != b.z ? a.z < b.z : ka < kb;
  };
  for (int i = 0; i < placed; ++i) {
    const int a = byTop[i];
    for (int j = i + 1; j < placed && items_[byTop[j]].rect.top() <= items_[a].rect.bottom(); ++j) {
      const int b = byTop[j];
      if (items_[a].z == was[a].z && items_[b].z == was[b].z) continue;
      if (!overlaps(items_[a].rect, items_[b].rect)) continue;
      if (before(was[a], a, was[b], b) != before(items_[a], a, items_[b], b))
        paintAgain(items_[a].rect.intersected(items_[b].rect));
    }
  }

  // The selected ship's marker: its old place (moved with the pixels) and its new one.
  {
    const QRect now = selectionNow();
    const QRect was = selectionRect_.isEmpty() ? QRect() : selectionRect_.translated(shift);
    if (now != was) {
      paintAgain(was);
      paintAgain(now);
    }
    selectionRect_ = now;
  }

  // The fire traces stand at their places in the window whatever the map does below them:
  // where they were (their pixels moved with a scroll) and where they are now is painted
  // again, so that no arc is left behind or carried along with the sea.
  if (tracesChanged || (moved && !traceBounds_.isEmpty())) {
    if (!traceBounds_.isEmpty()) paintAgain(traceBounds_.translated(shift));
    traceBounds_ = tracesRect();
    if (!traceBounds_.isEmpty()) paintAgain(traceBounds_);
    syncedTraces_ = traces_->revision;
  }

  originCol_ = screen_.originCol;
  originRow_ = screen_.originRow;
  frameCache(placesChanged);
  cacheFilling_ = true;
  if (moved) {
    lastScroll_ = shift;
    scroll(shift.x(), shift.y());
  }
  if (!dirty.empty()) {
    // The strip a move uncovers is widened over the places that touch it and goes into the
    // list too: the window system repaints the strip anyway, and the places along its edge
    // (the cells of the view's old edge) then join it in one rectangle of the window's
    // height or width instead of leaving a sliver beside it to be painted on its own.
    if (sx != 0) {
      int left = sx > 0 ? 0 : width + sx, right = sx > 0 ? sx - 1 : width - 1;
      for (const QRect& r : dirty) {
        if (sx > 0 && r.left() <= right + 1) right = std::max(right, r.right());
        if (sx < 0 && r.right() >= left - 1) left = std::min(left, r.left());
      }
      dirty.emplace_back(QPoint(left, 0), QPoint(right, height - 1));
    }
    if (sy != 0) {
      int top = sy > 0 ? 0 : height + sy, bottom = sy > 0 ? sy - 1 : height - 1;
      for (const QRect& r : dirty) {
        if (sy > 0 && r.top() <= bottom + 1) bottom = std::max(bottom, r.bottom());
        if (sy < 0 && r.bottom() >= top - 1) top = std::min(top, r.top());
      }
      dirty.emplace_back(QPoint(0, top), QPoint(width - 1, bottom));
    }
    update(coverOf(dirty, size(), px(CELL_HALF_SHIFT)));
  }
}

void MapView::drawCells(QPainter& p, const QRect& area) const {
  p.fillRect(area, Qt::black);
  // Neighbouring cells overlap; a later cell lies over an earlier one. A picture larger than
  // its cell (a file of another size) is cut to the cell, the place it is repainted in.
  for (std::size_t i = 0; i < rowBounds_.size(); ++i) {
    if (!overlaps(rowBounds_[i], area)) continue;
    const int across = std::max(1, syncedCols_);
    const int first = static_cast<int>(i) * across, end = std::min(SCREEN_CELLS, first + across);
    for (int n = first; n < end; ++n) {
      const QRect& r = cellRects_[n];
      if (!overlaps(r, area)) continue;
      const QPixmap& picture = pictures_.scaled(cellPictures_[n]);
      if (picture.width() <= r.width() && picture.height() <= r.height()) p.drawPixmap(r.topLeft(), picture);
      else p.drawPixmap(r.topLeft(), picture, QRect(QPoint(0, 0), r.size()));
    }
  }
}

void MapView::paintTerrain(QPainter& p, const QRect& area) {
  const QRect served = cacheUsable_ ? area & servable_ : QRect();
  if (!served.isEmpty()) {
    if (cacheFilling_) {
      const auto draw = [this](QPainter& q, const QRect& r) { drawCells(q, r); };
      cache_.paint(p, served.translated(viewToCache_), seen_, viewToCache_, draw);
    } else {
      // The first paint after new pictures, when the cache holds nothing: drawn in one piece.
      p.setClipRect(served);
      drawCells(p, served);
    }
  }
  if (served == area) return;
  for (const QRect& rest : QRegion(area).subtracted(served)) {
    p.setClipRect(rest);
    drawCells(p, rest);
  }
}

const QPixmap& MapView::selectionPicture() {
  if (selectionScale_ != scale_ || selectionPicture_.isNull()) {
    // A ring along the hex's edges, just inside them, bright on a dark border so that it
    // shows on every sea and on land: the hexagon of a cell image, whose points stand at the
    // middle of its top and bottom edges and whose sides fall a quarter of its height in.
    const int side = std::max(1, cellSide_);
    selectionPicture_ = QPixmap(side, side);
    selectionPicture_.fill(Qt::transparent);
    QPainter p(&selectionPicture_);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = side / 32.0, inset = 2.2 * s;
    const QPointF corners[6] = {{16 * s, inset},          {31 * s - inset, 8 * s + inset / 2},
                                {31 * s - inset, 24 * s - inset / 2}, {16 * s, 32 * s - inset},
                                {1 * s + inset, 24 * s - inset / 2},  {1 * s + inset, 8 * s + inset / 2}};
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 170), 3.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(corners, 6);
    p.setPen(QPen(QColor(255, 255, 255), 1.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(corners, 6);
    selectionScale_ = scale_;
  }
  return selectionPicture_;
}

const QPixmap& MapView::markPicture() {
  if (markScale_ != scale_ || markPicture_.isNull()) {
    const int side = std::max(1, px(END_MARK_SIZE));
    markPicture_ = QPixmap(side, side);
    markPicture_.fill(Qt::transparent);
    QPainter p(&markPicture_);
    QFont font = ui::gameFont(6.0);
    font.setPixelSize(std::max(6, side - 2));
    p.setFont(font);
    p.setPen(Qt::red);
    p.drawText(markPicture_.rect(), Qt::AlignCenter, QString::fromUtf8(END_MARK_CAPTION));
    markScale_ = scale_;
  }
  return markPicture_;
}

void MapView::paintEvent(QPaintEvent* event) {
  if (!synced_) takeAll();
  const QRegion& region = event->region();
  QPainter p(this);
  // Icons and marks in their stacking order: a larger z stands in front.
  std::array<int, ITEMS> order;
  int count = 0;
  const QRect bounds = region.boundingRect();
  for (int k = 0; k < ITEMS; ++k)
    if (overlaps(items_[k].rect, bounds)) order[count++] = k;
  std::sort(order.begin(), order.begin() + count, [this](int a, int b) {
    return items_[a].z != items_[b].z ? items_[a].z < items_[b].z : a < b;  // list order among equals
  });
  // Each rectangle of the region on its own, with a plain clip.
  for (const QRect& area : region) {
    paintTerrain(p, area);
    p.setClipRect(area);
    for (int i = 0; i < count; ++i) {
      const Shown& item = items_[order[i]];
      if (!overlaps(item.rect, area)) continue;
      if (order[i] >= SCREEN_PORT_ICONS + SCREEN_UNIT_ICONS) {
        p.drawPixmap(item.rect.topLeft(), markPicture());
      } else {
        // Only the part of the picture that shows: a ship is a narrow band across its square.
        const QRect part = pictures_.shownPart(item.picture);
        if (!part.isEmpty()) p.drawPixmap(item.rect.topLeft() + part.topLeft(), pictures_.scaled(item.picture), part);
      }
    }
    // The selected ship's marker over its hex and the ships around it.
    if (overlaps(selectionRect_, area)) p.drawPixmap(selectionRect_.topLeft(), selectionPicture());
  }
  p.setClipRegion(region);

  // The fire traces lie over everything; they are kept in twips of the main window, whose
  // map area starts at (PICTURE1_LEFT, PICTURE1_TOP).
  if (traces_ != nullptr && !traces_->pieces.empty()) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const int pen = tracePen();  // a pixel of the game's geometry, at every display scale
    for (const FireTracePiece& piece : traces_->pieces) {
      p.setPen(QPen(QColor(piece.r, piece.g, piece.b), pen, Qt::SolidLine, Qt::SquareCap));
      const QPoint from(px(piece.x1 - PICTURE1_LEFT), px(piece.y1 - PICTURE1_TOP));
      const QPoint to(px(piece.x2 - PICTURE1_LEFT), px(piece.y2 - PICTURE1_TOP));
      if (from == to) p.drawPoint(from);
      else p.drawLine(from, to);
    }
  }
}

MapView::Hit MapView::hitTest(const QPoint& point) const {
  Hit best;
  std::uint64_t bestZ = 0;
  for (int k = 0; k < SCREEN_UNIT_ICONS; ++k) {
    const IconImage& icon = screen_.unitIcons[k];
    if (!icon.visible || !iconRect(icon.left, icon.top).contains(point)) continue;
    if (best.kind == HitKind::None || icon.z >= bestZ) {
      best = {HitKind::Unit, k};
      bestZ = icon.z;
    }
  }
  if (best.kind != HitKind::None) return best;
  for (int k = 0; k < SCREEN_PORT_ICONS; ++k) {
    const IconImage& icon = screen_.portIcons[k];
    if (!icon.visible || !iconRect(icon.left, icon.top).contains(point)) continue;
    if (best.kind == HitKind::None || icon.z >= bestZ) {
      best = {HitKind::Port, k};
      bestZ = icon.z;
    }
  }
  if (best.kind != HitKind::None) return best;
  // The topmost cell: the last one in drawing order.
  for (int n = SCREEN_CELLS - 1; n >= 0; --n) {
    if (screen_.cells[n].visible && cellRect(n).contains(point)) return {HitKind::Cell, n};
  }
  return best;
}

void MapView::mousePressEvent(QMouseEvent* event) {
  const Hit hit = hitTest(event->position().toPoint());
  const int button = mouseButtonCode(event->button());
  switch (hit.kind) {
    case HitKind::Cell: emit cellPressed(hit.index, button); break;
    case HitKind::Unit: emit unitPressed(hit.index, button); break;
    case HitKind::Port: emit portPressed(hit.index, button); break;
    case HitKind::None: break;
  }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const Hit hit = hitTest(event->position().toPoint());
  const int buttons = mouseButtonMask(event->buttons());
  switch (hit.kind) {
    case HitKind::Cell: emit cellMoved(hit.index, buttons); break;
    case HitKind::Unit: emit unitMoved(hit.index, buttons); break;
    case HitKind::Port: emit portMoved(hit.index, buttons); break;
    case HitKind::None: break;
  }
}

}  // namespace volcane
