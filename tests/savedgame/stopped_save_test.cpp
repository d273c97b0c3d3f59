// A save stopped at any step, as when the program is killed between two of them, leaves a
// slot that holds the old game or the new one, never a mixture of both, and that loads.
#include <fstream>
#include <iterator>

#include "../files/no_wait.h"
#include "../gameflow/gameflow_fixture.h"
#include "files/saved_game.h"
#include "game/save_load.h"

namespace volcane::gameflowtest {
namespace {

// Thrown by the writer below: the save stops dead, with no clean-up of its own leftovers.
struct Killed {};

// Carries out every step of a save (a file written, the commit mark written, a file renamed
// into place) until step `killAfter` is done, then stops the save there.
class KillingWriter : public SlotFileWriter {
 public:
  explicit KillingWriter(int killAfter) : killAfter_(killAfter) {}
  int writeFile(const std::filesystem::path& file, const std::string& bytes) override {
    const int e = SlotFileWriter::writeFile(file, bytes);
    step();
    return e;
  }
  int renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const int e = SlotFileWriter::renameFile(from, to);
    step();
    return e;
  }

 private:
  void step() {
    if (steps_++ == killAfter_) throw Killed{};
  }
  int killAfter_, steps_ = 0;
};

// Seventeen files written, the commit mark, seventeen renames.
constexpr int SAVE_STEPS = SLOT_FILES + 1 + SLOT_FILES;
constexpr int COMMIT_STEP = SLOT_FILES;

class StoppedSaveTest : public GameFlowTest {
 protected:
  std::array<std::string, SLOT_FILES> slotFiles(int slot) const {
    std::array<std::string, SLOT_FILES> files;
    for (int f = 0; f < SLOT_FILES; ++f) {
      std::ifstream in(dir / slotFileName(slot, static_cast<SlotFile>(f)), std::ios::binary);
      if (in) files[static_cast<std::size_t>(f)].assign(std::istreambuf_iterator<char>(in), {});
      else files[static_cast<std::size_t>(f)] = "<missing>";
    }
    return files;
  }
  // Leftovers of a save: temporary files or a commit mark.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".new") || name.starts_with(".commit")) found.push_back(name);
    }
    return found;
  }
  // The slot loaded by a program started afresh, saved back as an image.
  std::optional<SlotImage> loadFresh(int slot) {
    auto fresh = std::make_unique<gameState>();
    allocateGameState(*fresh);
    fresh->uiMode = UI_TITLE;
    HeadlessHost freshHost;
    if (!loadGame(*fresh, freshHost, 9, slot, dir)) return std::nullopt;
    return buildSlotImage(*fresh);
  }
};

TEST_F(StoppedSaveTest, AKilledSaveLeavesTheOldGameOrTheNewOneAndItLoads) {
  load();
  start(NO, NO);
  runToNextPhase();
  const SlotImage oldGame = buildSlotImage(gs);
  runToNextPhase();
  // The new game differs from the old one in every file.
  gs.smokemap[12][13] = 3;
  gs.cmdmap2[5][6] = 2;
  gs.firect[4] = 2;
  gs.firepx[1][4] = 17;
  gs.firepy[1][4] = 18;
  gs.firepp[1][4] = 1;
  gs.fireunit[1][4] = 52;
  gs.firemap[3][3][0] = 1;
  gs.watermap[2][2] = 1;
  gs.unitNews[0][0][0] = 53;
  gs.umap[20][20] = 2;
  gs.fp[20][0] = 3;
  gs.comMsgLines[0] = "長門 は Hood を砲撃";
  gs.comMsgCount = 1;
  const SlotImage newGame = buildSlotImage(gs);
  for (int f = 0; f < SLOT_FILES; ++f)
    ASSERT_NE(oldGame.files[static_cast<std::size_t>(f)], newGame.files[static_cast<std::size_t>(f)]) << f;

  // Slot 5 held the old game; slot 6 was empty. Each save is killed after each of its steps;
  // then the program starts again and either opens the slot list or loads straight away.
  for (const int slot : {5, 6}) {
    for (int kill = 0; kill < SAVE_STEPS; ++kill) {
      SCOPED_TRACE("slot " + std::to_string(slot) + ", killed after step " + std::to_string(kill));
      for (int f = 0; f < SLOT_FILES; ++f) std::filesystem::remove(dir / slotFileName(slot, static_cast<SlotFile>(f)));
      if (slot == 5) {
        ASSERT_FALSE(writeSlot(dir, slot, oldGame));
      }
      KillingWriter writer(kill);
      EXPECT_THROW(writeSlot(dir, slot, newGame, &writer), Killed);

      const bool decided = kill >= COMMIT_STEP;
      const bool listFirst = kill % 2 == 0;
      if (listFirst) {
        EXPECT_EQ(slotEntryText(dir, slot) == emptySlotEntry(), slot == 6 && !decided);
      }
      const auto loaded = loadFresh(slot);
      EXPECT_TRUE(leftovers().empty()) << leftovers().front();
      if (slot == 6 && !decided) {
        EXPECT_FALSE(loaded);  // still an empty slot
        EXPECT_FALSE(std::filesystem::exists(dir / slotFileName(slot, SF_HEXMAP)));
        continue;
      }
      const SlotImage& expected = decided ? newGame : oldGame;
      EXPECT_EQ(slotFiles(slot), expected.files);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->files, expected.files);
    }
  }
}

// A rename that fails once some files are in place keeps the rest waiting: the save reports
// its error, and the next use of the slot completes the new game instead of mixing the two.
TEST_F(StoppedSaveTest, ARenameFailingHalfWayIsCompletedByTheNextUse) {
  class FailingRename : public SlotFileWriter {
   public:
    int renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
      return renames_++ == 5 ? EIO : SlotFileWriter::renameFile(from, to);
    }

   private:
    int renames_ = 0;
  };
  load();
  start(NO, NO);
  ASSERT_TRUE(saveGame(gs, host, 7, dir));
  runToNextPhase();
  gs.smokemap[1][1] = 5;
  const SlotImage newGame = buildSlotImage(gs);

  FailingRename writer;
  host.messages.clear();
  EXPECT_FALSE(saveGame(gs, host, 7, dir, &writer));
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "デバイスI/Oエラーです");
  EXPECT_FALSE(leftovers().empty());

  finishStoppedSave(dir, 7);
  EXPECT_TRUE(leftovers().empty());
  EXPECT_EQ(slotFiles(7), newGame.files);
}

// A commit mark beside a new game that is not whole, before any of its files is in place
// (a kill cannot leave one, as the files are on disk before the mark; a full disk or a copy
// by hand can): the new game is dropped with its mark, and the old slot stays byte for byte
// and loads.
TEST_F(StoppedSaveTest, ANewGameThatIsNotWholeIsDroppedAndTheOldSlotStays) {
  load();
  start(NO, NO);
  runToNextPhase();
  const SlotImage oldGame = buildSlotImage(gs);
  runToNextPhase();
  gs.eventLog.assign(3, EventRecord{3, 52, 0, 1});
  gs.eventCount = 3;
  gs.comMsgLines[0] = "長門 は Hood を砲撃";
  gs.comMsgLines[1] = "ﾀｰﾝ 3";
  gs.comMsgCount = 2;
  const SlotImage newGame = buildSlotImage(gs);
  ASSERT_NE(newGame.files, oldGame.files);
  const auto& files = newGame.files;
  const std::string& commsg = files[SF_COMMSG];

  const struct {
    const char* what;
    SlotFile file;
    std::optional<std::string> bytes;  // nullopt: the temporary is missing
  } cases[] = {
      {"fireunit.sv short", SF_FIREUNIT, files[SF_FIREUNIT].substr(0, 4096)},
      {"hexmap.sv long", SF_HEXMAP, files[SF_HEXMAP] + "x"},
      {"others.sv empty", SF_OTHERS, std::string()},
      {"unitrec.sv a record short", SF_UNITREC, files[SF_UNITREC].substr(0, files[SF_UNITREC].size() - 8)},
      {"commsg.sv cut in a line", SF_COMMSG, commsg.substr(0, commsg.size() - 3)},
      {"commsg.sv a line short", SF_COMMSG, commsg.substr(0, commsg.find('\n') + 1)},
      {"umap.sv missing", SF_UMAP, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int f = 0; f < SLOT_FILES; ++f) std::filesystem::remove(dir / slotFileName(5, static_cast<SlotFile>(f)));
    ASSERT_FALSE(writeSlot(dir, 5, oldGame));
    KillingWriter writer(COMMIT_STEP);
    EXPECT_THROW(writeSlot(dir, 5, newGame, &writer), Killed);
    const auto temp = dir / slotTempName(5, c.file);
    ASSERT_TRUE(std::filesystem::exists(dir / slotCommitMarkName(5)));
    if (c.bytes) std::ofstream(temp, std::ios::binary | std::ios::trunc) << *c.bytes;
    else std::filesystem::remove(temp);

    const auto loaded = loadFresh(5);
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_EQ(slotFiles(5), oldGame.files);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->files, oldGame.files);
  }

  // A FIFO in place of a temporary is dropped as well, without waiting on it.
  KillingWriter writer(COMMIT_STEP);
  EXPECT_THROW(writeSlot(dir, 5, newGame, &writer), Killed);
  const auto temp = dir / slotTempName(5, SF_UNIT);
  std::filesystem::remove(temp);
  ASSERT_TRUE(filetest::makeFifo(temp));
  EXPECT_TRUE(filetest::endsWithoutWaiting([&] { EXPECT_NE(slotEntryText(dir, 5), emptySlotEntry()); }, {temp}));
  EXPECT_TRUE(leftovers().empty());
  EXPECT_EQ(slotFiles(5), oldGame.files);
}

}  // namespace
}  // namespace volcane::gameflowtest
