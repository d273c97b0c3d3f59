#include "ui/terrain_cache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "ui/picture_set.h"

namespace volcane {

namespace {

// No cover has its top bit set: six pictures of a byte each fill 48 bits.
constexpr std::uint64_t NOTHING_HELD = std::uint64_t{1} << 63;
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

bool TerrainCache::prepare(const Grid& grid, int pictureRevision) {
  if (grid == grid_ && pictureRevision == revision_) return usable_;
  grid_ = grid;
  revision_ = pictureRevision;
  usable_ = false;
  held_.clear();
  slotAt_.clear();
  chunks_.clear();
  slotOfKey_.clear();
  for (auto& r : reach_) r.clear();
  if (grid.pitchX <= 0 || grid.pitchY <= 0 || grid.cell <= 0 || grid.half < 0) return false;

  // Which cells reach into a brick, found from the geometry itself: every cell within two
  // hexes is tried; a geometry where one from the edge of that window reaches in is not
  // cached at all.
  for (int parity = 0; parity < 2; ++parity) {
    const int col = 4, row = 4 + parity;
    const QRect brick = brickRect(col, row);
    for (int dr = -2; dr <= 2; ++dr)
      for (int dc = -2; dc <= 2; ++dc) {
        if (!QRect(cellAt(col + dc, row + dr), QSize(grid.cell, grid.cell)).intersects(brick)) continue;
        if (dr == -2 || dr == 2 || dc == -2 || dc == 2) return false;
        reach_[parity].emplace_back(dr, dc);
      }
    if (reach_[parity].size() > COVER) return false;
  }
  brickPixels_ = std::size_t(grid.pitchX) * std::size_t(grid.pitchY);
  held_.assign(static_cast<std::size_t>((COLS + 2) * (ROWS + 2)), NOTHING_HELD);
  slotAt_.assign(held_.size(), 0);
  usable_ = true;
  return true;
}

void TerrainCache::drop() {
  std::fill(held_.begin(), held_.end(), NOTHING_HELD);
  chunks_.clear();
  slotOfKey_.clear();
}

void TerrainCache::see(Seen& seen, int originCol, int originRow, int cols, int rows, const int* pictures,
                       int count) const {
  seen.col0_ = originCol - 2;
  seen.row0_ = originRow - 2;
  seen.width_ = static_cast<unsigned>(std::max(0, cols) + 4);
  seen.height_ = static_cast<unsigned>(std::max(0, rows) + 4);
  seen.grid_.assign(std::size_t{seen.width_} * seen.height_, static_cast<std::int8_t>(NO_PICTURE));
  for (int n = 0, col = 0, row = 0; n < count && n < cols * rows; ++n, col = col + 1 == cols ? (++row, 0) : col + 1) {
    // A number outside the picture set draws nothing, like no picture at all.
    const int picture = pictures[n] >= 0 && pictures[n] < HEX_PICTURES ? pictures[n] : NO_PICTURE;
    seen.grid_[static_cast<std::size_t>((row + 2) * static_cast<int>(seen.width_) + col + 2)] =
        static_cast<std::int8_t>(picture);
  }
  // The covers one hex inside the grid, where every cell that reaches in lies on the grid
  // (the geometry allows reaches of one hex at most).
  const int across = static_cast<int>(seen.width_) - 2, down = static_cast<int>(seen.height_) - 2;
  seen.covers_.resize(static_cast<std::size_t>(across * down));
  seen.coversAcross_ = static_cast<unsigned>(across);
  seen.coversDown_ = static_cast<unsigned>(down);
  for (int i = 0; i < down; ++i) {
    const int row = seen.row0_ + 1 + i;
    const auto& reach = reach_[row & 1];
    std::array<const std::int8_t*, COVER> from{};
    for (std::size_t k = 0; k < reach.size(); ++k)
      from[k] = seen.grid_.data() + (i + 1 + reach[k].first) * static_cast<int>(seen.width_) + 1 + reach[k].second;
    std::uint64_t* out = seen.covers_.data() + static_cast<std::size_t>(i * across);
    for (int j = 0; j < across; ++j) {
      Cover cover = 0;
      for (std::size_t k = 0; k < reach.size(); ++k)
        cover |= Cover{static_cast<std::uint8_t>(from[k][j])} << (8 * k);
      out[j] = cover;
    }
  }
}

QPoint TerrainCache::cellAt(int col, int row) const {
  return QPoint((col + 1) * grid_.pitchX + (row & 1) * grid_.half, (row + 1) * grid_.pitchY);
}

QRect TerrainCache::brickRect(int col, int row) const {
  return QRect(cellAt(col, row), QSize(grid_.pitchX, grid_.pitchY));
}

QRect TerrainCache::servable(int col0, int row0, int cols, int rows) const {
  if (!usable_ || cols <= 0 || rows <= 0) return {};
  // Rows alternate by half a cell, so the bricks' ragged left and right ends are cut to the
  // part every row covers.
  const int left = std::max(cellAt(col0 - 1, row0).x(), cellAt(col0 - 1, row0 + 1).x());
  const int right = std::min(cellAt(col0 + cols, row0).x(), cellAt(col0 + cols, row0 + 1).x()) + grid_.pitchX;
  const int top = cellAt(col0, row0 - 1).y(), bottom = cellAt(col0, row0 + rows).y() + grid_.pitchY;
  const QRect plane(0, 0, (COLS + 2) * grid_.pitchX + grid_.half, (ROWS + 2) * grid_.pitchY);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(plane);
}

TerrainCache::Cover TerrainCache::coverFrom(int col, int row, const Seen& seen) const {
  Cover cover = 0;
  int shift = 0;
  for (const auto& [dr, dc] : reach_[row & 1]) {
    cover |= Cover{static_cast<std::uint8_t>(seen.at(col + dc, row + dr))} << shift;
    shift += 8;
  }
  return cover;
}

template <class F>
void TerrainCache::forEachBrickRow(const QRect& rect, F f) const {
  if (rect.isEmpty()) return;
  const int firstRow = std::max(-1, floorDiv(rect.top(), grid_.pitchY) - 1);
  const int lastRow = std::min(ROWS, floorDiv(rect.bottom(), grid_.pitchY) - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    const int shift = (row & 1) * grid_.half;
    const int firstCol = std::max(-1, floorDiv(rect.left() - shift, grid_.pitchX) - 1);
    const int lastCol = std::min(COLS, floorDiv(rect.right() - shift, grid_.pitchX) - 1);
    if (firstCol <= lastCol && !f(row, firstCol, lastCol)) return;
  }
}

int TerrainCache::slotFor(Key key, int col, int row, QPoint viewToCache, const DrawCells& draw) {
  if (const auto it = slotOfKey_.find(key); it != slotOfKey_.end()) return it->second;
  const int slot = static_cast<int>(slotOfKey_.size());
  if (slot % SLOTS_PER_CHUNK == 0)
    chunks_.push_back(std::make_unique<std::uint32_t[]>(brickPixels_ * SLOTS_PER_CHUNK));
  // The brick is drawn as the view draws its place now: black, then the cells that reach in.
  QImage pixels(reinterpret_cast<uchar*>(slotPixels(slot)), grid_.pitchX, grid_.pitchY,
                grid_.pitchX * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
  {
    const QRect inView = brickRect(col, row).translated(-viewToCache);
    QPainter p(&pixels);
    p.translate(-inView.topLeft());
    p.setClipRect(inView);
    draw(p, inView);
  }
  slotOfKey_.emplace(key, slot);
  ++composed_;
  return slot;
}

namespace {

// Where a painter's pixels can be written straight: its image, and where the painter's
// (0, 0) lies in it. Only for a plain raster painter drawing into an image of four-byte
// opaque-compatible pixels, moved by whole pixels and nothing else, and only when `rect` (in
// the painter's coordinates) lies wholly inside the image and inside what the window system
// lets the painter paint (its system clip).
struct DirectTarget {
  uchar* bits = nullptr;
  qsizetype bytesPerLine = 0;
  QPoint offset;
};

DirectTarget directTarget(QPainter& p, const QRect& rect) {
  QPaintEngine* engine = p.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return {};
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return {};
  if (!image->isDetached()) return {};  // writing would reach another image's pixels
  if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0) return {};
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return {};
  const QPoint offset(qRound(t.dx()), qRound(t.dy()));
  if (QPointF(offset) != QPointF(t.dx(), t.dy())) return {};
  const QRect inImage = rect.translated(offset);
  if (!image->rect().contains(inImage)) return {};
  const QRegion allowed = engine->systemClip();
  if (!allowed.isEmpty() && !QRegion(inImage).subtracted(allowed).isEmpty()) return {};
  return {image->bits(), image->bytesPerLine(), offset};
}

// One row of pixels across a run of bricks that lie side by side in the window: the first
// and the last may be cut by the rectangle painted, the ones between are whole. `from[k]` is
// where brick k's pixels of the row start (after its cut-off part), `firstWidth` and
// `lastWidth` the pixels taken of the first and last. Whole bricks of the three sizes are
// copied with a length the compiler knows: a few wide moves each rather than a call.
template <int Width>
void copyRunRow(uchar* to, const std::uint32_t* const* from, int bricks, int firstWidth, int lastWidth, int width) {
  const int w = Width > 0 ? Width : width;
  std::memcpy(to, from[0], std::size_t(firstWidth) * 4);
  to += std::size_t(firstWidth) * 4;
  for (int k = 1; k < bricks - 1; ++k, to += std::size_t(w) * 4) std::memcpy(to, from[k], std::size_t(w) * 4);
  if (bricks > 1) std::memcpy(to, from[bricks - 1], std::size_t(lastWidth) * 4);
}

}  // namespace

void TerrainCache::paint(QPainter& p, const QRect& rect, const Seen& seen, QPoint viewToCache,
                         const DrawCells& draw) {
  if (!usable_ || rect.isEmpty()) return;
  const QRect inView = rect.translated(-viewToCache);
  p.setClipRect(inView);
  const DirectTarget target = directTarget(p, inView);
  const int stride = grid_.pitchX;  // a brick's pixels per row
  forEachBrickRow(rect, [&](int row, int firstCol, int lastCol) {
    // A map with more covers than the atlas may hold: it starts again before a row that
    // might not fit, so that no brick of the row is let go while the row is copied (the
    // bricks already painted stay in the window, and every hex is looked up afresh).
    const std::size_t brickBytes = brickPixels_ * sizeof(std::uint32_t);
    if (qint64(slotOfKey_.size()) + (lastCol - firstCol + 1) > MOST_BYTES / qint64(brickBytes)) drop();
    // The bricks of the row that meet the rectangle, side by side from its left edge.
    const Key parity = Key(row & 1) << PARITY_BIT;
    std::array<const std::uint32_t*, COLS + 2> from;
    int bricks = 0, firstWidth = 0, lastWidth = 0;
    QRect run;
    for (int col = firstCol; col <= lastCol; ++col) {
      const auto i = static_cast<std::size_t>(index(col, row));
      const Key key = coverOf(col, row, seen) | parity;
      if (held_[i] != key) {
        slotAt_[i] = slotFor(key, col, row, viewToCache, draw);
        held_[i] = key;
      }
      const QRect brick = brickRect(col, row);
      const QRect part = brick & rect;
      if (part.isEmpty()) continue;
      const std::uint32_t* pixels = slotPixels(slotAt_[i]) +
                                    std::size_t(part.top() - brick.top()) * std::size_t(stride) +
                                    std::size_t(part.left() - brick.left());
      if (bricks == 0) firstWidth = part.width();
      lastWidth = part.width();
      from[static_cast<std::size_t>(bricks++)] = pixels;
      run |= part;
    }
    if (bricks == 0) return true;
    // The run's pixels, a row at a time across its bricks: straight into the window's
    // pixels, so that the window is written along its rows as memory lies, or else into a
    // picture of the run drawn in one piece (for a painter that scales, records, or may not
    // be written straight).
    uchar* to = nullptr;
    qsizetype bytesPerLine = 0;
    if (target.bits != nullptr) {
      const QPoint at = run.topLeft() - viewToCache + target.offset;
      to = target.bits + at.y() * target.bytesPerLine + at.x() * 4;
      bytesPerLine = target.bytesPerLine;
    } else {
      if (runPicture_.width() < run.width() || runPicture_.height() < run.height())
        runPicture_ = QImage(std::max(run.width(), runPicture_.width()), std::max(run.height(), runPicture_.height()),
                             QImage::Format_RGB32);
      to = runPicture_.bits();
      bytesPerLine = runPicture_.bytesPerLine();
    }
    for (int y = 0; y < run.height(); ++y, to += bytesPerLine) {
      switch (stride) {
        case 28: copyRunRow<28>(to, from.data(), bricks, firstWidth, lastWidth, stride); break;
        case 42: copyRunRow<42>(to, from.data(), bricks, firstWidth, lastWidth, stride); break;
        case 56: copyRunRow<56>(to, from.data(), bricks, firstWidth, lastWidth, stride); break;
        default: copyRunRow<0>(to, from.data(), bricks, firstWidth, lastWidth, stride); break;
      }
      for (int k = 0; k < bricks; ++k) from[static_cast<std::size_t>(k)] += stride;
    }
    if (target.bits == nullptr) p.drawImage(run.topLeft() - viewToCache, runPicture_, QRect(QPoint(0, 0), run.size()));
    return true;
  });
}

}  // namespace volcane
