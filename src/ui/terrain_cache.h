// The map's cells as the view composed them, kept so that a hex that comes into view is
// copied in one piece instead of being drawn again picture by picture.
//
// The cell pictures overlap (32 pixels on a pitch of 28 across and 24 down, odd rows half a
// cell to the right), so the pixels of the map are split into bricks: one per hex, pitch wide
// and pitch high, from the cell's top left corner. The bricks tile the plane, and
// a brick's pixels are made by its own cell and the cells before it that reach into it: the
// one to its left and the two above. Those cells' pictures (its cover) decide the brick's
// pixels wherever it stands, and a map has few different covers (open sea has one), so the
// cache keeps one brick of pixels per cover it has met, in an atlas, and remembers for every
// hex of the map which brick stands there. A cell outside the view counts as showing
// nothing, exactly as the view shows it (its neighbours' corners over black), so the bricks
// along the view's edges are covers of their own and every brick under the view can be
// served.
//
// A scroll copies half the view from the atlas: its few bricks stay in the processor's
// caches, where copying the same pixels from a picture of the whole map would read them from
// memory.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "screen/map_screen.h"
#include "state/game_state.h"

class QPainter;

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
  // Draws the cells of the view that meet a rectangle (in the view's coordinates), over
  // black, into a painter already clipped to it and moved so that it draws there.
  using DrawCells = std::function<void(class QPainter&, const QRect& viewRect)>;

  // Takes what a view of that origin and size shows: `pictures` holds its cells row by row,
  // `cols` x `rows` of them at most `count`. Works with any cache of the same geometry.
  void see(Seen& seen, int originCol, int originRow, int cols, int rows, const int* pictures, int count) const;

  // Takes the geometry and the pictures' revision; anything held under others is dropped.
  // False when the geometry cannot be cached (no overlap rule fits it).
  bool prepare(const Grid& grid, int pictureRevision);

  // The most the atlas may hold; when a map shows more covers than fit, the atlas starts
  // again. The scenarios' maps show a few dozen (scenario 5 looked over whole, with the
  // view's edges: 14 bricks, 38 KB at the design size); a map where no two hexes look alike
  // fills it at one and a half times the size and more.
  static constexpr qint64 MOST_BYTES = 16LL * 1024 * 1024;
  // Forgets every brick.
  void drop();

  // Where the cell of hex (col, row) stands in the cache's plane; hexes from -1 to the map's
  // size fit, so the bricks along the view's edges have room too.
  QPoint cellAt(int col, int row) const;
  // The rectangle of the plane that the bricks of hexes (col0 - 1 .. col0 + cols) x
  // (row0 - 1 .. row0 + rows) cover whole: what a view of that origin and size can take
  // from the cache.
  QRect servable(int col0, int row0, int cols, int rows) const;

  // Paints `rect` of the plane with the bricks that meet it, as `seen` shows them, into `p`,
  // whose coordinates are the view's (the plane moved by -viewToCache). A cover met for the
  // first time is composed with `draw`, from the view's cells around the brick.
  void paint(QPainter& p, const QRect& rect, const Seen& seen, QPoint viewToCache, const DrawCells& draw);

  // The times the atlas has composed a brick.
  int bricksComposed() const { return composed_; }

 private:
  static constexpr int COVER = 6;  // the most cells that reach into one brick
  // The pictures of the cells reaching into a brick, a byte each.
  using Cover = std::uint64_t;
  // A cover and the parity of the brick's row (whose cells reach in from other places).
  using Key = std::uint64_t;
  static constexpr int PARITY_BIT = 8 * COVER;
  int index(int col, int row) const { return (row + 1) * (COLS + 2) + col + 1; }
  Cover coverOf(int col, int row, const Seen& seen) const {
    const unsigned j = static_cast<unsigned>(col - seen.col0_ - 1), i = static_cast<unsigned>(row - seen.row0_ - 1);
    if (j < seen.coversAcross_ && i < seen.coversDown_) return seen.covers_[i * seen.coversAcross_ + j];
    return coverFrom(col, row, seen);
  }
  Cover coverFrom(int col, int row, const Seen& seen) const;
  QRect brickRect(int col, int row) const;
  // The brick of the atlas that shows `key`, composed now from the view's cells around the
  // brick of hex (col, row) if the atlas has none.
  int slotFor(Key key, int col, int row, QPoint viewToCache, const DrawCells& draw);
  std::uint32_t* slotPixels(int slot) {
    return chunks_[static_cast<std::size_t>(slot / SLOTS_PER_CHUNK)].get() +
           std::size_t(slot % SLOTS_PER_CHUNK) * brickPixels_;
  }
  // Calls f(row, firstCol, lastCol) for every row of bricks that meets `rect`.
  template <class F>
  void forEachBrickRow(const QRect& rect, F f) const;

  static constexpr int COLS = MAP_COLS, ROWS = MAP_ROWS;
  static constexpr int SLOTS_PER_CHUNK = 64;  // bricks allocated together
  Grid grid_;
  int revision_ = -1;
  bool usable_ = false;
  // The cells reaching into a brick, as offsets (rows, cols), for even and odd rows.
  std::array<std::vector<std::pair<int, int>>, 2> reach_;
  // Per hex of the map: the key of the brick that stood there when last painted, or nothing,
  // and its place in the atlas.
  std::vector<Key> held_;
  std::vector<int> slotAt_;
  // The atlas: bricks of pitch x pitch pixels, row after row, in chunks that never move.
  std::size_t brickPixels_ = 0;
  std::vector<std::unique_ptr<std::uint32_t[]>> chunks_;
  std::unordered_map<Key, int> slotOfKey_;
  int composed_ = 0;
  QImage runPicture_;  // a row of bricks for a painter that cannot be written straight
};

}  // namespace volcane
