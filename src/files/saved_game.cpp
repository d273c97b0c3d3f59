#include "files/saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

#include "files/regular_file.h"
#include "files/scenario_files.h"
#include "text/cp932.h"

namespace volcane {

const std::array<SlotFileInfo, SLOT_FILES> SLOT_FILE_INFO = {{
    {"others.sv", OTHERS_WORDS * 2},
    {"hexmap.sv", 11232},
    {"firemap.sv", 11232},
    {"umap.sv", 5616},
    {"unitnews.sv", 2080},
    {"unitrec.sv", 0},
    {"firepx.sv", 51000},
    {"firepy.sv", 51000},
    {"firepp.sv", 51000},
    {"firect.sv", 400},
    {"fireunit.sv", 102000},
    {"cmdmap2.sv", 5616},
    {"smokemap.sv", 5616},
    {"watermap.sv", 5616},
    {"fleet.sv", 10200},
    {"unit.sv", 20400},
    {"commsg.sv", 0},
}};

namespace {

constexpr std::size_t EVENT_RECORD_BYTES = 8;

// One 16-bit little-endian word at a byte offset.
void putWord(std::string& buf, std::size_t offset, int v) {
  const auto u = static_cast<std::uint16_t>(static_cast<i16>(v));
  buf[offset] = static_cast<char>(u & 0xFF);
  buf[offset + 1] = static_cast<char>(u >> 8);
}
i16 getWord(const std::string& buf, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(buf[offset]);
  const auto hi = static_cast<unsigned char>(buf[offset + 1]);
  return static_cast<i16>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// The 50 words of others.sv.
std::array<i16, OTHERS_WORDS> othersWords(const gameState& gs) {
  std::array<i16, OTHERS_WORDS> w{};
  w[0] = gs.shipsLeft[0];
  w[1] = gs.shipsLeft[1];
  w[2] = gs.unitCount[0];
  w[3] = gs.unitCount[1];
  w[4] = gs.scenarioNo;
  w[5] = gs.portCount[0];
  w[6] = gs.portCount[1];
  w[7] = gs.priorityTarget[0];
  w[8] = gs.priorityTarget[1];
  w[11] = gs.turnNo;
  w[12] = gs.phaseSide;
  w[13] = gs.controller[0];
  w[14] = gs.controller[1];
  w[16] = gs.displayWait;
  w[17] = gs.MAX_TURNS;
  w[18] = gs.displayWait;
  w[19] = gs.searchOn;
  w[20] = gs.weather;
  w[21] = to16(gs.eventCount);
  w[27] = gs.animationOn;
  w[29] = -1;
  w[30] = gs.autoSupply[0];
  w[31] = gs.autoSupply[1];
  w[32] = gs.soundOn;
  w[33] = gs.messagesOn;
  w[34] = gs.comMsgCount;
  return w;
}

template <typename Layer>
std::string mapFile(const Layer& layer) {
  std::string b(static_cast<std::size_t>(MAP_HEXES) * 2, '\0');
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      putWord(b, static_cast<std::size_t>(r * 104 + c * 2), layer[r][c]);
  return b;
}
std::string sideMapFile(const SideMapLayer& layer) {
  std::string b(static_cast<std::size_t>(MAP_HEXES) * 4, '\0');
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      for (int s = 0; s < SIDES; ++s)
        putWord(b, static_cast<std::size_t>(r * 208 + c * 4 + s * 2), layer[r][c][s]);
  return b;
}
template <std::size_t Rows, std::size_t Cols>
std::string gridFile(const Grid<i16, Rows, Cols>& g) {
  std::string b(Rows * Cols * 2, '\0');
  for (std::size_t i = 0; i < Rows; ++i)
    for (std::size_t j = 0; j < Cols; ++j) putWord(b, (i * Cols + j) * 2, g[i][j]);
  return b;
}

template <typename Layer>
void readMap(const std::string& b, Layer& layer) {
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) layer[r][c] = getWord(b, static_cast<std::size_t>(r * 104 + c * 2));
}
void readSideMap(const std::string& b, SideMapLayer& layer) {
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      for (int s = 0; s < SIDES; ++s)
        layer[r][c][s] = getWord(b, static_cast<std::size_t>(r * 208 + c * 4 + s * 2));
}
template <std::size_t Rows, std::size_t Cols>
void readGrid(const std::string& b, Grid<i16, Rows, Cols>& g) {
  for (std::size_t i = 0; i < Rows; ++i)
    for (std::size_t j = 0; j < Cols; ++j) g[i][j] = getWord(b, (i * Cols + j) * 2);
}

// A message line as code page 932; a character without a code page 932 form becomes "?"
// rather than losing the whole save.
std::string lineToCp932(const std::string& utf8) {
  if (auto whole = toCp932(utf8)) return *whole;
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    len = std::min(len, utf8.size() - i);
    const auto one = toCp932(std::string_view(utf8).substr(i, len));
    out += one ? *one : std::string("?");
    i += len;
  }
  return out;
}

std::string commsgFile(const gameState& gs) {
  std::string b;
  const int count = std::clamp<int>(gs.comMsgCount, 0, static_cast<int>(gs.comMsgLines.size()));
  for (int i = 0; i < count; ++i) {
    std::string line = gs.comMsgLines[static_cast<std::size_t>(i)];
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    b += lineToCp932(line);
    b += "\r\n";
  }
  return b;
}

int errnoCode(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOENT:
    case ENOTDIR: return 53;
    case ENAMETOOLONG:
    case EINVAL: return 52;
    case EEXIST: return 58;
    case EIO: return 57;
    case ENOSPC:
    case EDQUOT: return 61;
    case EFBIG: return 62;
    case EMFILE:
    case ENFILE: return 67;
    default: return 51;
  }
}

void syncDir(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A read-only file is made writable and readable for its owner (the step is then retried).
bool clearReadOnly(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ec);
  return !ec;
}

// A slot file is at most a few hundred kilobytes (a message log of the most lines, a few
// megabytes); a larger file is damaged, not read.
constexpr std::size_t SLOT_FILE_LIMIT = std::size_t{4} << 20;

// Reads a whole slot file; 0 or an errno value. A file without read permission is made
// readable and read again. Anything but a regular file of at most SLOT_FILE_LIMIT bytes (a
// FIFO, a device, a huge file) is damaged like a file of the wrong size: EFBIG, which the
// game reports as error 62.
int readWholeFile(const std::filesystem::path& file, std::string& out) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int e = readRegularFile(file, SLOT_FILE_LIMIT, out);
    if (e == EACCES && attempt == 0 && clearReadOnly(file)) continue;
    if (e == NOT_A_REGULAR_FILE || e == FILE_TOO_LARGE) return EFBIG;
    return e;
  }
  return EACCES;
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whether file f of a slot has the size the format fixes for it; unitrec.sv and commsg.sv
// have sizes of their own.
bool hasFixedSize(int f, const std::string& bytes) {
  const std::size_t want = SLOT_FILE_INFO[static_cast<std::size_t>(f)].bytes;
  return want == 0 || bytes.size() == want;
}

}  // namespace

std::size_t SlotImage::totalBytes() const {
  std::size_t n = 0;
  for (const auto& f : files) n += f.size();
  return n;
}

std::optional<char> slotChar(int slot) {
  if (slot >= 0 && slot <= 9) return static_cast<char>('0' + slot);
  if (slot >= 10 && slot < SAVE_SLOTS) return static_cast<char>(slot + 55);
  return std::nullopt;
}

std::string slotFileName(int slot, SlotFile f) {
  const auto c = slotChar(slot);
  if (!c || f < 0 || f >= SLOT_FILES) return {};
  return std::string(SLOT_FILE_INFO[static_cast<std::size_t>(f)].stem) + *c;
}

SlotImage buildSlotImage(const gameState& gs) {
  SlotImage img;
  auto& f = img.files;
  const auto words = othersWords(gs);
  f[SF_OTHERS].assign(OTHERS_WORDS * 2, '\0');
  for (int w = 0; w < OTHERS_WORDS; ++w) putWord(f[SF_OTHERS], static_cast<std::size_t>(w) * 2, words[static_cast<std::size_t>(w)]);
  f[SF_HEXMAP] = sideMapFile(gs.hexmap);
  f[SF_FIREMAP] = sideMapFile(gs.firemap);
  f[SF_UMAP] = mapFile(gs.umap);

  f[SF_UNITNEWS].assign(2080, '\0');
  for (int fi = 0; fi < NEWS_FIELDS; ++fi)
    for (int e = 0; e < NEWS_ENTRIES; ++e)
      for (int s = 0; s < SIDES; ++s)
        putWord(f[SF_UNITNEWS], static_cast<std::size_t>((fi * 52 + e) * 4 + s * 2), gs.unitNews[fi][e][s]);

  const int events = std::clamp<int>(gs.eventCount, 0, static_cast<int>(gs.eventLog.size()));
  f[SF_UNITREC].assign(static_cast<std::size_t>(events) * EVENT_RECORD_BYTES, '\0');
  for (int n = 0; n < events; ++n) {
    const EventRecord& r = gs.eventLog[static_cast<std::size_t>(n)];
    const std::size_t o = static_cast<std::size_t>(n) * EVENT_RECORD_BYTES;
    putWord(f[SF_UNITREC], o, r.kind);
    putWord(f[SF_UNITREC], o + 2, r.a);
    putWord(f[SF_UNITREC], o + 4, r.b);
    putWord(f[SF_UNITREC], o + 6, r.c);
  }

  f[SF_FIREPX] = gridFile(gs.firepx);
  f[SF_FIREPY] = gridFile(gs.firepy);
  f[SF_FIREPP] = gridFile(gs.firepp);
  f[SF_FIRECT].assign(400, '\0');
  for (int p = 0; p < SHOT_PHASES_WIDE; ++p) putWord(f[SF_FIRECT], static_cast<std::size_t>(p) * 2, gs.firect[static_cast<std::size_t>(p)]);
  f[SF_FIREUNIT] = gridFile(gs.fireunit);
  f[SF_CMDMAP2] = mapFile(gs.cmdmap2);
  f[SF_SMOKEMAP] = mapFile(gs.smokemap);
  f[SF_WATERMAP] = mapFile(gs.watermap);

  f[SF_FLEET].assign(10200, '\0');
  const int params = std::min<int>(SAVED_FLEET_PARAMS, static_cast<int>(gs.fp.size()));
  for (int p = 0; p < params; ++p)
    for (int k = 0; k < FLEET_SLOTS; ++k)
      putWord(f[SF_FLEET], static_cast<std::size_t>((p * 102 + k) * 2), gs.fp[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]);

  f[SF_UNIT].assign(20400, '\0');
  for (int p = 0; p < UNIT_PARAMS; ++p)
    for (int u = 0; u < UNIT_SLOTS; ++u) putWord(f[SF_UNIT], static_cast<std::size_t>((p * 102 + u) * 2), gs.up[p][u]);

  f[SF_COMMSG] = commsgFile(gs);
  return img;
}

std::size_t saveBytesNeeded(const gameState& gs) {
  const int events = std::clamp<int>(gs.eventCount, 0, static_cast<int>(gs.eventLog.size()));
  return SLOT_FIXED_BYTES + static_cast<std::size_t>(events) * EVENT_RECORD_BYTES + commsgFile(gs).size();
}

std::string slotErrorMessage(int code) {
  switch (code) {
    case 70:
    case 53: return {};
    case 52: return "ファイル名が不正です";
    case 54: return "ファイルモードが不正です";
    case 55: return "すでにオープンされています";
    case 57: return "デバイスI/Oエラーです";
    case 58: return "すでに同名のファイルが存在しています";
    case 63: return "レコード番号が無効です";
    default: return "その他のエラーです err " + std::to_string(code);
  }
}

int SlotFileWriter::writeFile(const std::filesystem::path& file, const std::string& bytes) {
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && !(errno == EACCES && attempt == 0 && clearReadOnly(file))) return errno;
  }
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return e;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    return e;
  }
  return ::close(fd) == 0 ? 0 : errno;
}

int SlotFileWriter::renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string slotTempName(int slot, SlotFile f) {
  const std::string name = slotFileName(slot, f);
  return name.empty() ? name : "." + name + ".new";
}

std::string slotCommitMarkName(int slot) {
  const auto c = slotChar(slot);
  return c ? std::string(".commit.sv") + *c : std::string();
}

namespace {
// The slot's files in the order they are renamed into place: hexmap.sv, which marks the
// slot in use, last.
constexpr std::array<int, SLOT_FILES> RENAME_ORDER = {
    SF_OTHERS, SF_FIREMAP, SF_UMAP, SF_UNITNEWS, SF_UNITREC, SF_FIREPX, SF_FIREPY, SF_FIREPP, SF_FIRECT,
    SF_FIREUNIT, SF_CMDMAP2, SF_SMOKEMAP, SF_WATERMAP, SF_FLEET, SF_UNIT, SF_COMMSG, SF_HEXMAP};

// Whether the new game a stopped save left behind is to be dropped: while the temporary
// others.sv (the first file renamed) still waits, nothing of the new game is in place and
// the old one is whole, and the new one is dropped unless every one of its files is there
// with the size the game gives it: the fixed sizes, eight bytes per event of its others.sv
// for unitrec.sv, and one line per message of its count for commsg.sv. A kill never leaves
// such a game behind (the files are on disk before the mark), but a full disk or a copy by
// hand can. Once others.sv is in place the old game is gone: the rest is put in place, and
// the load's own checks judge what it holds.
bool dropStoppedSave(const std::filesystem::path& dir, int slot) {
  auto temp = [&](int f) { return dir / slotTempName(slot, static_cast<SlotFile>(f)); };
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(temp(SF_OTHERS), ec))) return false;
  std::array<std::string, SLOT_FILES> files;
  for (int f = 0; f < SLOT_FILES; ++f) {
    std::string& bytes = files[static_cast<std::size_t>(f)];
    if (readWholeFile(temp(f), bytes) != 0 || !hasFixedSize(f, bytes)) return true;
  }
  const int events = getWord(files[SF_OTHERS], 21 * 2);
  if (events < 0 || files[SF_UNITREC].size() != static_cast<std::size_t>(events) * EVENT_RECORD_BYTES) return true;
  const std::string& commsg = files[SF_COMMSG];
  const auto lines = static_cast<std::size_t>(std::max<int>(getWord(files[SF_OTHERS], 34 * 2), 0));
  return static_cast<std::size_t>(std::count(commsg.begin(), commsg.end(), '\n')) != lines ||
         (!commsg.empty() && commsg.back() != '\n');
}
}  // namespace

void finishStoppedSave(const std::filesystem::path& dir, int slot) {
  if (!slotChar(slot)) return;
  std::error_code ec;
  const auto mark = dir / slotCommitMarkName(slot);
  if (std::filesystem::exists(mark, ec) && !dropStoppedSave(dir, slot)) {
    bool waiting = false;
    for (int f : RENAME_ORDER) {
      const auto temp = dir / slotTempName(slot, static_cast<SlotFile>(f));
      if (!std::filesystem::exists(temp, ec)) continue;
      if (::rename(temp.c_str(), (dir / slotFileName(slot, static_cast<SlotFile>(f))).c_str()) != 0) waiting = true;
    }
    syncDir(dir);
    if (waiting) return;  // the mark stays until every file is in place
    std::filesystem::remove(mark, ec);
  } else {
    // The mark goes first, so that a stop half-way through leaves temporaries without a
    // mark, which are dropped again.
    if (std::filesystem::remove(mark, ec)) syncDir(dir);
    for (int f = 0; f < SLOT_FILES; ++f) std::filesystem::remove(dir / slotTempName(slot, static_cast<SlotFile>(f)), ec);
  }
  syncDir(dir);
}

std::optional<SlotError> writeSlot(const std::filesystem::path& dir, int slot, const SlotImage& image,
                                   SlotFileWriter* writer) {
  SlotFileWriter plain;
  SlotFileWriter& w = writer ? *writer : plain;
  if (!slotChar(slot)) return SlotError{52, dir};
  finishStoppedSave(dir, slot);
  auto finalPath = [&](int f) { return dir / slotFileName(slot, static_cast<SlotFile>(f)); };
  auto tempPath = [&](int f) { return dir / slotTempName(slot, static_cast<SlotFile>(f)); };
  const auto mark = dir / slotCommitMarkName(slot);
  auto removeTemps = [&] {
    std::error_code ec;
    std::filesystem::remove(mark, ec);
    for (int f = 0; f < SLOT_FILES; ++f) std::filesystem::remove(tempPath(f), ec);
  };

  for (int f = 0; f < SLOT_FILES; ++f) {
    if (const int e = w.writeFile(tempPath(f), image.files[static_cast<std::size_t>(f)])) {
      removeTemps();
      return SlotError{errnoCode(e), finalPath(f)};
    }
  }
  syncDir(dir);
  // From here on the new game is decided: a stop leaves it to be finished, not undone.
  if (const int e = w.writeFile(mark, std::string())) {
    removeTemps();
    return SlotError{errnoCode(e), mark};
  }
  syncDir(dir);
  for (std::size_t i = 0; i < RENAME_ORDER.size(); ++i) {
    const int f = RENAME_ORDER[i];
    if (const int e = w.renameFile(tempPath(f), finalPath(f))) {
      // Nothing renamed yet: the old slot can still stand. Otherwise the mark keeps the
      // rest waiting, so that the slot never stays a mixture of two games.
      if (i == 0) removeTemps();
      return SlotError{errnoCode(e), finalPath(f)};
    }
  }
  syncDir(dir);
  std::error_code ec;
  std::filesystem::remove(mark, ec);
  syncDir(dir);
  return std::nullopt;
}

std::optional<SlotError> readSlot(const std::filesystem::path& dir, int slot, LoadedSlot& out) {
  if (!slotChar(slot)) return SlotError{52, dir};
  finishStoppedSave(dir, slot);
  auto path = [&](int f) { return dir / slotFileName(slot, static_cast<SlotFile>(f)); };

  for (int f = 0; f < SLOT_FILES; ++f) {
    std::string& bytes = out.files[static_cast<std::size_t>(f)];
    if (const int e = readWholeFile(path(f), bytes)) {
      if (f == SF_COMMSG && e == ENOENT) {
        bytes.clear();  // a slot without its message log loads with an empty log
        continue;
      }
      return SlotError{errnoCode(e), path(f)};
    }
    if (!hasFixedSize(f, bytes)) return SlotError{62, path(f)};
  }

  for (int w = 0; w < OTHERS_WORDS; ++w)
    out.others[static_cast<std::size_t>(w)] = getWord(out.files[SF_OTHERS], static_cast<std::size_t>(w) * 2);
  const auto& o = out.others;
  const bool wordsOk =
      inRange(o[0], 0, UNITS_PER_SIDE) && inRange(o[1], 0, UNITS_PER_SIDE) &&
      inRange(o[2], 0, UNITS_PER_SIDE) && inRange(o[3], 0, UNITS_PER_SIDE) &&
      scenarioSuffix(o[4]).has_value() && inRange(o[5], 0, PORTS_PER_SIDE) &&
      inRange(o[6], 0, PORTS_PER_SIDE) && inRange(o[7], 0, UNIT_SLOTS) && inRange(o[8], 0, UNIT_SLOTS) &&
      inRange(o[12], 0, SIDES - 1) && inRange(o[13], -1, 0) && inRange(o[14], -1, 0) &&
      o[21] >= 0 && o[34] >= 0 &&
      // The turn indexes the per-phase shot tables (MAX_TURNS * SIDES phases) and the
      // weather divides search ranges: both must be values a game can reach.
      inRange(o[17], 1, DEFAULT_MAX_TURNS) && inRange(o[11], 0, o[17] - 1) && inRange(o[20], 1, 3);
  if (!wordsOk) return SlotError{63, path(SF_OTHERS)};

  const std::size_t events = static_cast<std::size_t>(o[21]);
  if (out.files[SF_UNITREC].size() != events * EVENT_RECORD_BYTES) return SlotError{62, path(SF_UNITREC)};

  // Ship numbers in umap (unit + 1) and the positions of ships in use.
  const std::string& umap = out.files[SF_UMAP];
  for (std::size_t i = 0; i < umap.size(); i += 2)
    if (!inRange(getWord(umap, i), 0, UNIT_SLOTS)) return SlotError{63, path(SF_UMAP)};
  const std::string& unit = out.files[SF_UNIT];
  auto upWord = [&](int p, int u) { return getWord(unit, static_cast<std::size_t>((p * 102 + u) * 2)); };
  for (int u = 0; u < UNIT_SLOTS; ++u)
    if (upWord(2, u) > 0 && !onMap(upWord(0, u), upWord(1, u))) return SlotError{63, path(SF_UNIT)};

  // The message log: as many lines as the count asks for and the file has.
  out.comMsgLines.clear();
  if (o[34] > 0 && !out.files[SF_COMMSG].empty()) {
    std::string_view rest(out.files[SF_COMMSG]);
    while (!rest.empty() && static_cast<int>(out.comMsgLines.size()) < o[34]) {
      const std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      out.comMsgLines.push_back(fromCp932(line));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }

  // The scenario's data set must be readable before the running game is given up.
  auto probe = std::make_unique<gameState>();
  allocateGameState(*probe);
  probe->scenarioNo = o[4];
  readScenario(*probe, dir);
  if (probe->answer != YES) {
    const auto names = scenarioFileNames(o[4]);
    return SlotError{53, dir / (names ? names->hexmap : std::string())};
  }
  return std::nullopt;
}

void applySlot(gameState& gs, const LoadedSlot& slot) {
  const auto& o = slot.others;
  const auto& f = slot.files;
  gs.shipsLeft = {o[0], o[1]};
  gs.unitCount = {o[2], o[3]};
  gs.scenarioNo = o[4];
  gs.portCount = {o[5], o[6]};
  gs.priorityTarget = {o[7], o[8]};
  gs.turnNo = o[11];
  gs.phaseSide = o[12];
  gs.controller = {o[13], o[14]};
  gs.displayWait = o[16];
  gs.MAX_TURNS = o[17];
  gs.displayWait = o[18];
  gs.searchOn = o[19];
  gs.weather = o[20];
  gs.eventCount = o[21];
  gs.animationOn = o[27];
  gs.autoSupply = {o[30], o[31]};
  gs.soundOn = o[32];
  gs.messagesOn = o[33];
  gs.comMsgCount = to16(static_cast<int>(slot.comMsgLines.size()));

  gs.eventLog.assign(static_cast<std::size_t>(gs.eventCount), EventRecord{});
  const std::size_t room = (static_cast<std::size_t>(gs.comMsgCount) + 1 + COM_MSG_STEP - 1) /
                           COM_MSG_STEP * COM_MSG_STEP;
  gs.comMsgLines.assign(room, std::string());
  std::copy(slot.comMsgLines.begin(), slot.comMsgLines.end(), gs.comMsgLines.begin());

  readSideMap(f[SF_HEXMAP], gs.hexmap);
  readSideMap(f[SF_FIREMAP], gs.firemap);
  readMap(f[SF_UMAP], gs.umap);
  for (int fi = 0; fi < NEWS_FIELDS; ++fi)
    for (int e = 0; e < NEWS_ENTRIES; ++e)
      for (int s = 0; s < SIDES; ++s)
        gs.unitNews[fi][e][s] = getWord(f[SF_UNITNEWS], static_cast<std::size_t>((fi * 52 + e) * 4 + s * 2));
  for (int n = 0; n < gs.eventCount; ++n) {
    const std::size_t at = static_cast<std::size_t>(n) * EVENT_RECORD_BYTES;
    gs.eventLog[static_cast<std::size_t>(n)] = {getWord(f[SF_UNITREC], at), getWord(f[SF_UNITREC], at + 2),
                                                getWord(f[SF_UNITREC], at + 4), getWord(f[SF_UNITREC], at + 6)};
  }
  readGrid(f[SF_FIREPX], gs.firepx);
  readGrid(f[SF_FIREPY], gs.firepy);
  readGrid(f[SF_FIREPP], gs.firepp);
  for (int p = 0; p < SHOT_PHASES_WIDE; ++p) gs.firect[static_cast<std::size_t>(p)] = getWord(f[SF_FIRECT], static_cast<std::size_t>(p) * 2);
  readGrid(f[SF_FIREUNIT], gs.fireunit);
  readMap(f[SF_SMOKEMAP], gs.smokemap);
  readMap(f[SF_CMDMAP2], gs.cmdmap2);
  readMap(f[SF_WATERMAP], gs.watermap);
  ensureFleetParams(gs, SAVED_FLEET_PARAMS);
  for (int p = 0; p < SAVED_FLEET_PARAMS; ++p)
    for (int k = 0; k < FLEET_SLOTS; ++k)
      gs.fp[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)] = getWord(f[SF_FLEET], static_cast<std::size_t>((p * 102 + k) * 2));
  for (int p = 0; p < UNIT_PARAMS; ++p)
    for (int u = 0; u < UNIT_SLOTS; ++u) gs.up[p][u] = getWord(f[SF_UNIT], static_cast<std::size_t>((p * 102 + u) * 2));
}

std::string emptySlotEntry() { return std::string(20, ' ') + "< 未使用 >"; }

std::string slotEntryText(const std::filesystem::path& dir, int slot) {
  std::error_code ec;
  const std::string hexmap = slotFileName(slot, SF_HEXMAP);
  finishStoppedSave(dir, slot);
  if (hexmap.empty() || !std::filesystem::exists(dir / hexmap, ec)) return emptySlotEntry();
  std::string others;
  if (readWholeFile(dir / slotFileName(slot, SF_OTHERS), others) != 0 || others.size() < OTHERS_WORDS * 2)
    others.assign(OTHERS_WORDS * 2, '\0');
  const int n = getWord(others, 8), turn = getWord(others, 22), side = getWord(others, 24);
  const bool user0 = getWord(others, 26) != 0, user1 = getWord(others, 28) != 0;

  std::string number = std::to_string(n);
  if (number.size() < 2) number += ' ';
  std::string text = "DAT" + number + " ";
  text += user0 && user1 ? "対戦  " : user0 ? "先攻  " : user1 ? "後攻  " : "自動  ";
  std::string t = std::to_string(turn);
  if (t.size() < 2) t = " " + t;
  text += "ﾀｰﾝ " + t + "  ";

  std::string country;
  if (const auto names = scenarioFileNames(n); names && inRange(side, 0, SIDES - 1)) {
    if (const auto lines = readCp932Lines(dir / names->cntrynam, 6);
        lines && lines->size() > static_cast<std::size_t>(side * 3 + 1))
      country = (*lines)[static_cast<std::size_t>(side * 3 + 1)];
  }
  text += country + " ﾌｪｲｽﾞ " + "  ";

  if (const auto title = readCp932Lines(dir / titleFileName(n), 1); title && !title->empty()) {
    // From the eighth character on (characters, not bytes), leading spaces removed, up to
    // and including the first space.
    const std::string& line = title->front();
    std::size_t i = 0;
    for (int chars = 0; chars < 7 && i < line.size(); ++chars) {
      const auto b = static_cast<unsigned char>(line[i]);
      i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
    std::string rest = i < line.size() ? line.substr(i) : std::string();
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
    const std::size_t space = rest.find(' ');
    if (space != std::string::npos) text += rest.substr(0, space + 1);
  }
  return text;
}

std::string formatFreeBytes(std::uintmax_t bytes) {
  if (bytes == 0) return {};
  std::string digits = std::to_string(bytes), out;
  const std::size_t len = digits.size();
  for (std::size_t i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::uintmax_t freeBytes(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto info = std::filesystem::space(dir, ec);
  return ec ? 0 : info.available;
}

}  // namespace volcane
