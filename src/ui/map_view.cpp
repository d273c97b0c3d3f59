#include "ui/map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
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
  return static_cast<int>(std::lround(twips * scale_ / ui::TWIPS_PER_PIXEL));
}

void MapView::setScale(double scale) {
  scale_ = scale;
  sync(true);
}

QRect MapView::cellRect(int n) const {
  const CellImage& c = screen_.cells[n];
  return QRect(px(c.left), px(c.top), px(CELL_SIZE), px(CELL_SIZE));
}

QRect MapView::iconRect(int left, int top) const {
  return QRect(px(left), px(top), px(CELL_SIZE), px(CELL_SIZE));
}

void MapView::ensureBacking() {
  const QSize want = size().expandedTo(QSize(1, 1));
  if (backing_.size() != want) {
    backing_ = QPixmap(want);
    backing_.fill(Qt::black);
    everPainted_ = false;
  }
}

namespace {
// Above this many changed cells the whole backing picture is drawn again.
constexpr int MANY_CHANGED_CELLS = 48;
}  // namespace

void MapView::drawCells(const QRegion& area) {
  // Every cell's place, worked out once for the whole area rather than once per piece of it.
  std::array<QRect, SCREEN_CELLS> places;
  for (int n = 0; n < SCREEN_CELLS; ++n) places[n] = cellRect(n);
  const bool whole = area.rectCount() == 1;
  // The black under the cells: a plain fill for the whole picture, piece by piece otherwise
  // (a painter's fill of a large area hands the work to other threads, which costs more than
  // it saves on a busy machine).
  if (whole && area.boundingRect().contains(backing_.rect())) backing_.fill(Qt::black);
  QPainter p(&backing_);
  p.setClipRegion(area);
  if (!whole || !area.boundingRect().contains(backing_.rect()))
    for (const QRect& r : area) p.fillRect(r, Qt::black);
  // Neighbouring cells overlap; a later cell lies over an earlier one. A cell touching the
  // area is drawn once, clipped to it, so every piece of the area gets all its cells in order.
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    const CellImage& c = screen_.cells[n];
    if (!c.visible || c.picture == NO_PICTURE) continue;
    const QRect& r = places[n];
    if (whole ? !r.intersects(area.boundingRect()) : !area.intersects(r)) continue;
    p.drawPixmap(r.topLeft(), pictures_.scaled(c.picture));
  }
}

void MapView::sync(bool redrawAll) {
  setVisible(screen_.picture1Visible);
  ensureBacking();
  cellsDrawn_ = 0;
  if (redrawAll || !everPainted_) {
    drawCells(QRegion(backing_.rect()));
    for (int n = 0; n < SCREEN_CELLS; ++n) {
      paintedCell_[n] = screen_.cells[n].visible ? cellRect(n) : QRect();
      if (screen_.cells[n].visible) ++cellsDrawn_;
    }
    everPainted_ = true;
    paintedRevision_ = screen_.revision;
    update();
    return;
  }
  if (screen_.revision == paintedRevision_) {
    update();  // icons may have moved within the same revision
    return;
  }
  // The places the changed cells had and have now. Many at once (a scroll): one plain pass
  // over every cell costs less than building their ragged outline and clipping to it.
  std::vector<QRect> changed;
  for (int n = 0; n < SCREEN_CELLS; ++n) {
    const CellImage& c = screen_.cells[n];
    if (c.changedAt <= paintedRevision_) continue;
    const QRect now = c.visible ? cellRect(n) : QRect();
    changed.push_back(paintedCell_[n]);
    changed.push_back(now);
    paintedCell_[n] = now;
    ++cellsDrawn_;
  }
  if (cellsDrawn_ > MANY_CHANGED_CELLS) {
    drawCells(QRegion(backing_.rect()));
  } else {
    QRegion dirty;
    for (const QRect& r : changed) dirty += r;
    drawCells(dirty);
  }
  paintedRevision_ = screen_.revision;
  update();
}

void MapView::paintEvent(QPaintEvent* event) {
  if (!everPainted_ || backing_.size() != size()) {
    ensureBacking();
    drawCells(QRegion(backing_.rect()));
    everPainted_ = true;
  }
  QPainter p(this);
  p.setClipRegion(event->region());
  p.drawPixmap(0, 0, backing_);

  // Icons and marks in their stacking order: a larger z stands in front.
  struct Item {
    std::uint64_t z;
    int kind;  // 0 port, 1 ship, 2 mark
    int index;
  };
  std::vector<Item> items;
  for (int k = 0; k < SCREEN_PORT_ICONS; ++k)
    if (screen_.portIcons[k].visible) items.push_back({screen_.portIcons[k].z, 0, k});
  for (int k = 0; k < SCREEN_UNIT_ICONS; ++k)
    if (screen_.unitIcons[k].visible) items.push_back({screen_.unitIcons[k].z, 1, k});
  for (int k = 0; k < SCREEN_END_MARKS; ++k)
    if (screen_.endMarks[k].visible) items.push_back({screen_.endMarks[k].z, 2, k});
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.z < b.z; });

  QFont markFont = ui::gameFont(6.0);
  markFont.setPixelSize(std::max(6, px(END_MARK_SIZE) - 2));
  for (const Item& it : items) {
    if (it.kind == 2) {
      const EndMarkImage& m = screen_.endMarks[it.index];
      const QRect r(px(m.left), px(m.top), px(END_MARK_SIZE), px(END_MARK_SIZE));
      p.setFont(markFont);
      p.setPen(Qt::red);
      p.drawText(r, Qt::AlignCenter, QString::fromUtf8(END_MARK_CAPTION));
      continue;
    }
    const IconImage& icon = it.kind == 0 ? screen_.portIcons[it.index] : screen_.unitIcons[it.index];
    if (icon.picture == NO_PICTURE) continue;
    p.drawPixmap(iconRect(icon.left, icon.top).topLeft(), pictures_.scaled(icon.picture));
  }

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
