// The map's cells as the view last composed them, kept for the whole map so that a hex that
// comes back into view is copied in one piece instead of being drawn again picture by
// picture.
//
// The cell pictures overlap (32 pixels on a pitch of 28 across and 24 down, odd rows half a
// cell to the right), so the pixels of the map are split into bricks: one per hex, pitch wide
// and pitch high, from the cell's top left corner. The bricks tile the plane, and
// a brick's pixels are made by its own cell and the cells before it that reach into it: the
// one to its left and the two above. The cache remembers, for every brick it holds, which
// pictures those cells showed when it was composed; a brick whose cells show the same now is
// copied, any other is composed again. A cell outside the view counts as showing nothing,
// exactly as the view shows it (its neighbours' corners over black), so every brick under the
// view can be served, its edges included.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "screen/map_screen.h"
#include "state/game_state.h"

namespace volcane {

class TerrainCache {
 public:
  // The cells' geometry in pixels.
  struct Grid {
    int pitchX = 0, pitchY = 0, half = 0, cell = 0;
    bool operator==(const Grid&) const = default;
  };
  // What the view shows of each hex: its picture, or NO_PICTURE outside the view. Kept on a
  // grid reaching two hexes past the view on every side, which holds every cell that reaches
  // into a brick under the view; with it, the cover (see below) of every brick under the
  // view, worked out once, since a scroll compares hundreds of them.
  class Seen {
   public:
    int at(int col, int row) const {
      const unsigned j = static_cast<unsigned>(col - col0_), i = static_cast<unsigned>(row - row0_);
      if (j >= width_ || i >= height_) return NO_PICTURE;
      return grid_[i * width_ + j];
    }

   private:
    friend class TerrainCache;
    int col0_ = 0, row0_ = 0;
    unsigned width_ = 0, height_ = 0;
    std::vector<std::int8_t> grid_;
    // Covers of the bricks of hexes (col0_ + 1 ..) x (row0_ + 1 ..), one hex inside the grid
    // on every side.
    std::vector<std::uint64_t> covers_;
    unsigned coversAcross_ = 0, coversDown_ = 0;
  };
  // Draws the cells of the view that meet a rectangle of the cache, over black, into a
  // painter already clipped to it and moved so that it draws in the view's coordinates.
  using DrawCells = std::function<void(class QPainter&, const QRect& viewRect)>;

  // Takes what a view of that origin and size shows: `pictures` holds its cells row by row,
  // `cols` x `rows` of them at most `count`. Works with any cache of the same geometry.
  void see(Seen& seen, int originCol, int originRow, int cols, int rows, const int* pictures, int count) const;

  // Takes the geometry and the pictures' revision; anything held under others is dropped.
  // False when the geometry cannot be cached (no overlap rule fits it).
  // A cache that would take more than `mostBytes` is not kept either.
  bool prepare(const Grid& grid, int pictureRevision, qint64 mostBytes = MOST_BYTES);

  // The largest cache worth keeping: the whole map takes 8 MB at the design size and 19 MB
  // at one and a half times it, where copying a strip back costs half of drawing its
  // pictures again. At twice the size one takes 33 MB: the map view's caches would hold
  // about 100 MB once a player has looked over the whole map, more than the whole game may.
  // There the view draws the cells instead, which costs a scroll about a quarter more.
  static constexpr qint64 MOST_BYTES = 24LL * 1024 * 1024;
  // Forgets every brick (the pixels stay allocated).
  void drop();

  // Where the cell of hex (col, row) stands in the cache; hexes from -1 to the map's size
  // fit, so the bricks along the view's edges have room too.
  QPoint cellAt(int col, int row) const;
  // The rectangle of the cache that the bricks of hexes (col0 - 1 .. col0 + cols) x
  // (row0 - 1 .. row0 + rows) cover whole: what a view of that origin and size can take
  // from the cache.
  QRect servable(int col0, int row0, int cols, int rows) const;
  // The largest rectangle of that in which every brick is made by cells of the view alone:
  // there a brick looks the same from every view that shows it whole, while the bricks
  // around it change with the edges of the view.
  QRect inner(int col0, int row0, int cols, int rows) const;

  // Composes with `draw` the bricks that meet `rect` and hold something else than `seen`
  // shows; afterwards every brick that meets `rect` holds what `seen` shows.
  void fill(const QRect& rect, const Seen& seen, QPoint viewToCache, const DrawCells& draw);

  const QImage& image() const { return image_; }

 private:
  static constexpr int COVER = 6;  // the most cells that reach into one brick
  // The pictures of the cells reaching into a brick, a byte each.
  using Cover = std::uint64_t;
  int index(int col, int row) const { return (row + 1) * (COLS + 2) + col + 1; }
  Cover coverOf(int col, int row, const Seen& seen) const {
    const unsigned j = static_cast<unsigned>(col - seen.col0_ - 1), i = static_cast<unsigned>(row - seen.row0_ - 1);
    if (j < seen.coversAcross_ && i < seen.coversDown_) return seen.covers_[i * seen.coversAcross_ + j];
    return coverFrom(col, row, seen);
  }
  Cover coverFrom(int col, int row, const Seen& seen) const;
  QRect brickRect(int col, int row) const;
  // Whether every brick that meets `rect` holds what `seen` shows.
  bool holdsAll(const QRect& rect, const Seen& seen) const;
  // Calls f(col, row) for every brick that meets `rect`.
  template <class F>
  void forEachBrick(const QRect& rect, F f) const;
  // Calls f(row, firstCol, lastCol) for every row of bricks that meets `rect`, while f
  // returns true.
  template <class F>
  void forEachBrickRow(const QRect& rect, F f) const;

  static constexpr int COLS = MAP_COLS, ROWS = MAP_ROWS;
  Grid grid_;
  int revision_ = -1;
  // The cells reaching into a brick, as offsets (rows, cols), for even and odd rows.
  std::array<std::vector<std::pair<int, int>>, 2> reach_;
  std::vector<Cover> held_;  // per brick: the cover it was composed with, or nothing
  QImage image_;
};

}  // namespace volcane
