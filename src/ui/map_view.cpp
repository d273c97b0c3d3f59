#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
}

int MapView::px(int twips) const {
  // The display's scales are whole halves; their pixels are worked out in whole numbers,
  // rounding halves away from zero as lround does (the view asks for thousands of them a
  // scroll).
  if (halves_ > 0) {
    const int q = (std::abs(twips) * halves_ + ui::TWIPS_PER_PIXEL) / (2 * ui::TWIPS_PER_PIXEL);
    return twips < 0 ? -q : q;
  }
  return static_cast<int>(std::lround(twips * scale_ / ui::TWIPS_PER_PIXEL));
}

void MapView::setScale(double scale) {
  scale_ = scale;
  const double halves = scale * 2;
  halves_ = halves == std::floor(halves) && halves >= 1 && halves <= 16 ? static_cast<int>(halves) : 0;
  sync(true);
}

QRect MapView::cellRect(int n) const {
  const CellImage& c = screen_.cells[n];
  return QRect(px(c.left), px(c.top), px(CELL_SIZE), px(CELL_SIZE));
}

QRect MapView::iconRect(int left, int top) const {
  return QRect(px(left), px(top), px(CELL_SIZE), px(CELL_SIZE));
}

namespace {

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
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(across * down), 0);
  for (const QRect& r0 : places) {
    const QRect r = r0.intersected(QRect(QPoint(0, 0), size));
    if (r.isEmpty()) continue;
    for (int y = r.top() / TILE; y <= r.bottom() / TILE; ++y)
      for (int x = r.left() / TILE; x <= r.right() / TILE; ++x)
        marked[static_cast<std::size_t>(y * across + x)] = 1;
  }
  using Runs = std::vector<std::pair<int, int>>;  // (first, end) tiles of each run of a row
  auto runsOf = [&](int y) {
    Runs runs;
    for (int x = 0; x < across;) {
      if (!marked[static_cast<std::size_t>(y * across + x)]) { ++x; continue; }
      const int first = x;
      while (x < across && marked[static_cast<std::size_t>(y * across + x)]) ++x;
      runs.emplace_back(first, x);
    }
    return runs;
  };
  const int slackTiles = (slack + TILE - 1) / TILE;
  const auto near = [slackTiles](const Runs& a, const Runs& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i].first - b[i].first) > slackTiles || std::abs(a[i].second - b[i].second) > slackTiles)
        return false;
    return true;
  };
  std::vector<Runs> rows(static_cast<std::size_t>(down));
  for (int y = 0; y < down; ++y) rows[static_cast<std::size_t>(y)] = runsOf(y);
  QRegion region;
  for (int y = 0; y < down;) {
    Runs joined = rows[static_cast<std::size_t>(y)];
    int end = y + 1;
    for (; end < down && !joined.empty() && near(joined, rows[static_cast<std::size_t>(end)]); ++end) {
      const Runs& next = rows[static_cast<std::size_t>(end)];
      for (std::size_t i = 0; i < joined.size(); ++i)
        joined[i] = {std::min(joined[i].first, next[i].first), std::max(joined[i].second, next[i].second)};
    }
    for (const auto& [first, last] : joined)
      region += QRect(first * TILE, y * TILE, (last - first) * TILE, (end - y) * TILE);
    y = end;
  }
  return region;
}

}  // namespace

QRect MapView::markRect(const EndMarkImage& m) const {
  return QRect(px(m.left), px(m.top), px(END_MARK_SIZE), px(END_MARK_SIZE));
}

std::pair<QRect, int> MapView::cellNow(int n) const {
  const CellImage& c = screen_.cells[n];
  if (!c.visible || c.picture == NO_PICTURE) return {QRect(), NO_PICTURE};
  return {cellRect(n), c.picture};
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
  syncedSize_ = size();
  syncedCols_ = screen_.layout.viewCols;
  syncedRows_ = screen_.layout.viewRows;
  originCol_ = screen_.originCol;
  originRow_ = screen_.originRow;
}

void MapView::sync(bool redrawAll) {
  setVisible(screen_.picture1Visible);
  cellsDrawn_ = 0;
  lastScroll_ = QPoint();
  const int cols = screen_.layout.viewCols, rows = screen_.layout.viewRows;
  const bool tracesChanged = traces_ != nullptr && traces_->revision != syncedTraces_;
  // How far the pixels move with the origin; a move of the whole view or more moves none.
  const int dc = screen_.originCol - originCol_, dr = screen_.originRow - originRow_;
  const QPoint shift(-px(dc * CELL_PITCH_X), -px(dr * CELL_PITCH_Y));
  const bool farMove = std::abs(shift.x()) >= width() || std::abs(shift.y()) >= height();
  if (redrawAll || !synced_ || size() != syncedSize_ || cols != syncedCols_ ||
      rows != syncedRows_ || cols <= 0 || tracesChanged || farMove) {
    takeAll();
    update();
    return;
  }
  const bool moved = dc != 0 || dr != 0;
  std::vector<QRect> dirty;

  // Cells. The cell that now shows a hex finds that hex's old pixels moved to its place (by
  // nothing when the origin stayed); it is drawn again only if the hex looks different or
  // was not in view.
  std::array<QRect, SCREEN_CELLS> shownRect{};
  std::array<int, SCREEN_CELLS> shownPicture;
  shownPicture.fill(NO_PICTURE);
  std::array<bool, SCREEN_CELLS> known{};
  for (int m = 0; m < SCREEN_CELLS && m < cols * rows; ++m) {
    const QRect was = cellRects_[m].isEmpty() ? QRect() : cellRects_[m].translated(shift);
    const int j = m % cols - dc, i = m / cols - dr;
    const int n = i * cols + j;
    if (j < 0 || j >= cols || i < 0 || i >= rows || n >= SCREEN_CELLS) {
      if (!was.isEmpty()) dirty.push_back(was);  // moved out of view: its pixels go too
      continue;
    }
    shownRect[n] = was;
    shownPicture[n] = cellPictures_[m];
    known[n] = true;
  }
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    const auto [now, picture] = cellNow(n);
    if (!known[n]) {
      if (!now.isEmpty()) dirty.push_back(now);
      if (screen_.cells[n].visible) ++cellsDrawn_;
    } else if (shownRect[n] != now || shownPicture[n] != picture) {
      dirty.push_back(shownRect[n]);
      dirty.push_back(now);
      ++cellsDrawn_;
    }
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
      dirty.push_back(was[k].rect);
      dirty.push_back(items_[k].rect);
    }
  }
  // Only neighbours overlap: a sweep down the view pairs each item whose order changed with
  // the items that start within its height.
  std::array<int, ITEMS> byTop;
  int placed = 0;
  for (int k = 0; k < ITEMS; ++k)
    if (!items_[k].rect.isEmpty() && items_[k].rect == was[k].rect) byTop[placed++] = k;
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
      if (!items_[a].rect.intersects(items_[b].rect)) continue;
      if (before(was[a], a, was[b], b) != before(items_[a], a, items_[b], b))
        dirty.push_back(items_[a].rect.intersected(items_[b].rect));
    }
  }

  originCol_ = screen_.originCol;
  originRow_ = screen_.originRow;
  if (moved) {
    lastScroll_ = shift;
    scroll(shift.x(), shift.y());
  }
  if (!dirty.empty()) update(coverOf(dirty, size(), px(CELL_HALF_SHIFT)));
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
    if (items_[k].rect.intersects(bounds)) order[count++] = k;
  std::stable_sort(order.begin(), order.begin() + count,
                   [this](int a, int b) { return items_[a].z < items_[b].z; });
  // Each rectangle of the region on its own, with a plain clip.
  for (const QRect& area : region) {
    if (region.rectCount() > 1) p.setClipRect(area);
    p.fillRect(area, Qt::black);
    // Neighbouring cells overlap; a later cell lies over an earlier one.
    for (int n = 0; n < SCREEN_CELLS; ++n) {
      const QRect& r = cellRects_[n];
      if (r.intersects(area)) p.drawPixmap(r.topLeft(), pictures_.scaled(cellPictures_[n]));
    }
    for (int i = 0; i < count; ++i) {
      const Shown& item = items_[order[i]];
      if (!item.rect.intersects(area)) continue;
      if (order[i] >= SCREEN_PORT_ICONS + SCREEN_UNIT_ICONS) {
        p.drawPixmap(item.rect.topLeft(), markPicture());
      } else {
        p.drawPixmap(item.rect.topLeft(), pictures_.scaled(item.picture));
      }
    }
  }
  if (region.rectCount() > 1) p.setClipRegion(region);

  // The fire traces lie over everything; they are kept in twips of the main window, whose
  // map area starts at (PICTURE1_LEFT, PICTURE1_TOP).
  if (traces_ != nullptr && !traces_->pieces.empty()) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const FireTracePiece& piece : traces_->pieces) {
      p.setPen(QPen(QColor(piece.r, piece.g, piece.b), 1));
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
