#include "ui/terrain_cache.h"

#include <QPainter>

#include <algorithm>
#include <limits>

#include "ui/picture_set.h"

namespace volcane {

namespace {

// No cover has its top bit set: six pictures of a byte each fill 48 bits.
constexpr std::uint64_t NOTHING_HELD = std::uint64_t{1} << 63;
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

bool TerrainCache::prepare(const Grid& grid, int pictureRevision, qint64 mostBytes) {
  if (grid == grid_ && pictureRevision == revision_) return !image_.isNull();
  grid_ = grid;
  revision_ = pictureRevision;
  image_ = QImage();
  held_.clear();
  for (auto& r : reach_) r.clear();
  if (grid.pitchX <= 0 || grid.pitchY <= 0 || grid.cell <= 0 || grid.half < 0) return false;
  const qint64 width = qint64(COLS + 2) * grid.pitchX + grid.half;
  const qint64 height = qint64(ROWS + 2) * grid.pitchY;
  if (width * height * 4 > mostBytes) return false;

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
  image_ = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image_.isNull()) return false;
  held_.assign(static_cast<std::size_t>((COLS + 2) * (ROWS + 2)), NOTHING_HELD);
  return true;
}

void TerrainCache::drop() { std::fill(held_.begin(), held_.end(), NOTHING_HELD); }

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
  if (image_.isNull() || cols <= 0 || rows <= 0) return {};
  // Rows alternate by half a cell, so the bricks' ragged left and right ends are cut to the
  // part every row covers.
  const int left = std::max(cellAt(col0 - 1, row0).x(), cellAt(col0 - 1, row0 + 1).x());
  const int right = std::min(cellAt(col0 + cols, row0).x(), cellAt(col0 + cols, row0 + 1).x()) + grid_.pitchX;
  const int top = cellAt(col0, row0 - 1).y(), bottom = cellAt(col0, row0 + rows).y() + grid_.pitchY;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
}

QRect TerrainCache::inner(int col0, int row0, int cols, int rows) const {
  if (image_.isNull() || cols <= 0 || rows <= 0) return {};
  // For each row parity, the columns whose bricks only the view's cells reach into.
  int left = std::numeric_limits<int>::min(), right = std::numeric_limits<int>::max();
  int firstRow = row0, lastRow = row0 + rows - 1;
  for (int parity = 0; parity < 2; ++parity) {
    int lo = col0, hi = col0 + cols - 1;
    for (const auto& [dr, dc] : reach_[parity]) {
      lo = std::max(lo, col0 - dc);
      hi = std::min(hi, col0 + cols - 1 - dc);
      firstRow = std::max(firstRow, row0 - dr);
      lastRow = std::min(lastRow, row0 + rows - 1 - dr);
    }
    if (lo > hi) return {};
    // A row of this parity near the origin's row.
    const int row = row0 + ((row0 & 1) != parity ? 1 : 0);
    left = std::max(left, cellAt(lo, row).x());
    right = std::min(right, cellAt(hi, row).x() + grid_.pitchX);
  }
  if (firstRow > lastRow || left >= right) return {};
  const int top = cellAt(col0, firstRow).y(), bottom = cellAt(col0, lastRow).y() + grid_.pitchY;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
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

template <class F>
void TerrainCache::forEachBrick(const QRect& rect, F f) const {
  forEachBrickRow(rect, [&](int row, int firstCol, int lastCol) {
    for (int col = firstCol; col <= lastCol; ++col)
      if (!f(col, row)) return false;
    return true;
  });
}

bool TerrainCache::holdsAll(const QRect& rect, const Seen& seen) const {
  // The bricks of a row that meet the rectangle lie side by side in held_, and their covers
  // side by side in seen's table: each row is compared in one go.
  bool holds = true;
  forEachBrickRow(rect, [&](int row, int firstCol, int lastCol) {
    const Cover* held = held_.data() + index(firstCol, row);
    const auto count = static_cast<unsigned>(lastCol - firstCol + 1);
    const unsigned j = static_cast<unsigned>(firstCol - seen.col0_ - 1), i = static_cast<unsigned>(row - seen.row0_ - 1);
    if (i < seen.coversDown_ && j < seen.coversAcross_ && count <= seen.coversAcross_ - j) {
      holds = std::equal(held, held + count, seen.covers_.data() + std::size_t{i} * seen.coversAcross_ + j);
    } else {
      for (unsigned k = 0; k < count && holds; ++k) holds = held[k] == coverOf(firstCol + static_cast<int>(k), row, seen);
    }
    return holds;
  });
  return holds;
}

void TerrainCache::fill(const QRect& rect, const Seen& seen, QPoint viewToCache, const DrawCells& draw) {
  if (image_.isNull() || rect.isEmpty()) return;
  // Most often, as a view scrolls back over sea it has seen, nothing is to be composed.
  if (holdsAll(rect, seen)) return;
  // The bricks that hold something else, gathered into rectangles: a run of them along a row
  // joins the rectangle of the row above when the two overlap, so that a column of them (the
  // view's edge after a scroll) is drawn as one piece.
  struct Piece {
    QRect rect;
    int row = 0, first = 0, last = 0;  // the last row's run, in pixels
  };
  std::vector<Piece> pieces;
  std::size_t open = 0;  // pieces before this one can no longer grow
  int runRow = 0;
  QRect run;
  const auto endRun = [&] {
    if (run.isNull()) return;
    bool joined = false;
    for (std::size_t k = open; k < pieces.size() && !joined; ++k) {
      Piece& piece = pieces[k];
      if (piece.row != runRow - 1 || run.left() > piece.last || run.right() < piece.first) continue;
      piece.rect |= run;
      piece.row = runRow;
      piece.first = run.left();
      piece.last = run.right();
      joined = true;
    }
    if (!joined) pieces.push_back({run, runRow, run.left(), run.right()});
    run = QRect();
  };
  int lastRow = -2;
  forEachBrick(rect, [&](int col, int row) {
    if (row != lastRow) {
      endRun();
      // Pieces that did not reach the row above stop growing.
      while (open < pieces.size() && pieces[open].row < row - 1) ++open;
      lastRow = row;
    }
    if (held_[static_cast<std::size_t>(index(col, row))] == coverOf(col, row, seen)) {
      endRun();
    } else {
      run |= brickRect(col, row);
      runRow = row;
    }
    return true;
  });
  endRun();
  if (pieces.empty()) return;

  // Every piece is drawn as the view draws it now, so a brick drawn in part keeps its pixels
  // right if it held what the view shows, and is forgotten otherwise.
  {
    QPainter p(&image_);
    p.translate(viewToCache);
    for (const Piece& piece : pieces) {
      const QRect inView = piece.rect.translated(-viewToCache);
      p.setClipRect(inView);
      draw(p, inView);
    }
  }
  for (const Piece& piece : pieces)
    forEachBrick(piece.rect, [&](int col, int row) {
      Cover& held = held_[static_cast<std::size_t>(index(col, row))];
      const Cover now = coverOf(col, row, seen);
      if (piece.rect.contains(brickRect(col, row))) held = now;
      else if (held != now) held = NOTHING_HELD;
      return true;
    });
}

}  // namespace volcane
