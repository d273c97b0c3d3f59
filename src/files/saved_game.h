// Saved games: 36 slots of seventeen files each in the working directory, their bytes
// written, read and checked, and the slot list entries. Saving the running game and putting
// a loaded one into play: game/save_load.h.
//
// Every file but the message log is a plain image of one table in 16-bit little-endian
// words without a header. A save first writes all seventeen files under temporary names,
// flushed to disk, then a commit mark, and only then renames the files into place,
// hexmap.sv (the file that marks a slot in use) last. A save stopped before its commit
// mark (a failed write, a killed program, a lost machine) leaves the old slot as it was;
// one stopped after it is finished by the next use of the slot (a load, a save or the slot
// list), which renames the files still waiting when all of them are whole: the slot holds
// the old game or the new one, never a mixture. A load reads and checks the whole slot,
// and that the scenario's data set can be read, before anything of the running game is
// touched: a damaged slot (a file of the wrong size, or a FIFO or a device in its place)
// leaves the running game intact.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/scenario_reader.h"
#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int SAVE_SLOTS = 36;
constexpr int SLOT_FILES = 17;
constexpr int OTHERS_WORDS = 50;
constexpr int SAVED_FLEET_PARAMS = 50;   // fp[0..49] are saved; a deeper order stack is not

// Files of a slot in the order they are written. Size 0: the size depends on the game.
enum SlotFile {
  SF_OTHERS, SF_HEXMAP, SF_FIREMAP, SF_UMAP, SF_UNITNEWS, SF_UNITREC, SF_FIREPX, SF_FIREPY,
  SF_FIREPP, SF_FIRECT, SF_FIREUNIT, SF_CMDMAP2, SF_SMOKEMAP, SF_WATERMAP, SF_FLEET, SF_UNIT,
  SF_COMMSG
};
struct SlotFileInfo {
  const char* stem;      // "others.sv" etc.; the slot character follows
  std::size_t bytes;     // 0: depends on the game (unitrec, commsg)
};
extern const std::array<SlotFileInfo, SLOT_FILES> SLOT_FILE_INFO;

// The bytes of every fixed-size file together (unitrec and commsg come on top).
constexpr std::size_t SLOT_FIXED_BYTES = 333108;

// '0'..'9' for slots 0..9, 'A'..'Z' for 10..35; nullopt for any other number.
std::optional<char> slotChar(int slot);
// The name of file f of slot (e.g. "others.svA"); empty for a slot outside 0..35.
std::string slotFileName(int slot, SlotFile f);

// The seventeen files of a game, byte for byte.
struct SlotImage {
  std::array<std::string, SLOT_FILES> files;
  std::size_t totalBytes() const;
};
SlotImage buildSlotImage(const gameState& gs);

// The bytes a save of this game writes, and the free bytes the drive must have: the whole
// slot, since the old slot stays in place until the new one is complete.
std::size_t saveBytesNeeded(const gameState& gs);

// What went wrong with a file, by the game's error numbers (70 permission, 52 bad name,
// 53 not found, 57 device I/O, 61 disk full, 62 file too short or too long, 63 a count or
// value out of its table, ...).
struct SlotError {
  int code = 0;
  std::filesystem::path file;
};
// The message shown for an error (empty: stop without a message).
std::string slotErrorMessage(int code);

// How files reach the disk; a test replaces it to make a write fail.
class SlotFileWriter {
 public:
  virtual ~SlotFileWriter() = default;
  // Writes bytes to a new file and flushes it to disk; 0 or an errno value.
  virtual int writeFile(const std::filesystem::path& file, const std::string& bytes);
  // Moves a file into place; 0 or an errno value.
  virtual int renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
};

// Writes the image into slot in dir: all files under temporary names first, then the
// commit mark (an empty file written through the writer), then the files renamed into place
// with hexmap.sv last, then the mark removed. A failure before the first rename removes
// what was written and leaves the slot's old files as they were; a rename that fails later
// leaves the mark and the files still waiting, so the next use of the slot completes the new
// game (the error is reported all the same).
std::optional<SlotError> writeSlot(const std::filesystem::path& dir, int slot,
                                   const SlotImage& image, SlotFileWriter* writer = nullptr);

// Brings a slot whose save was stopped back to one whole game: with the commit mark, the
// files still waiting are renamed into place and the mark removed (the new game); without
// it, temporary files left behind are removed (the old game). A new game that is not whole
// (a temporary missing, or not of the size the game gives it) while none of its files is
// in place yet is removed with its mark, and the old game stays. Loading, saving and the
// slot list do this first; nothing happens to a slot without leftovers.
void finishStoppedSave(const std::filesystem::path& dir, int slot);

// The names a save uses beside the slot's own files: a file's temporary name and the
// commit mark (both hidden, in the same directory).
std::string slotTempName(int slot, SlotFile f);
std::string slotCommitMarkName(int slot);

// A slot read and checked, ready to go into a game state.
struct LoadedSlot {
  std::array<i16, OTHERS_WORDS> others{};
  std::array<std::string, SLOT_FILES> files;  // binary files as read
  std::vector<std::string> comMsgLines;       // UTF-8
};
// Reads slot from dir and checks it: every binary file present with its size, the counts
// and indices inside their tables, the scenario's data set readable.
std::optional<SlotError> readSlot(const std::filesystem::path& dir, int slot, LoadedSlot& out);

// Puts a checked slot into a game state whose scenario has just been read.
void applySlot(gameState& gs, const LoadedSlot& slot);

// The slot list.
std::string slotEntryText(const std::filesystem::path& dir, int slot);
std::string emptySlotEntry();
// Free bytes in the "###,###,###,###" form (thousands separators; nothing for 0).
std::string formatFreeBytes(std::uintmax_t bytes);
std::uintmax_t freeBytes(const std::filesystem::path& dir);

constexpr const char* LOAD_LIST_CAPTION = "ゲームロード (空き容量 ";
constexpr const char* SAVE_LIST_CAPTION = "ゲームセーブ (空き容量 ";
constexpr const char* LOAD_QUESTION = "ゲームをロードしていいですか";
constexpr const char* LOAD_QUESTION_CAPTION = "ゲームの読み込み";
constexpr const char* SAVE_NEW_QUESTION = "保存してよろしいですか";
constexpr const char* SAVE_OVERWRITE_QUESTION = "上書きしていいですか";
constexpr const char* SAVE_QUESTION_CAPTION = "ゲームの保存";
constexpr const char* NO_SPACE_MESSAGE = "空き容量がありません";
constexpr const char* NO_SPACE_CAPTION = "ゲーム保存";

}  // namespace volcane
