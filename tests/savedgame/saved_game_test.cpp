// Saved games: the slot files byte for byte, a game in progress saved and loaded back
// unchanged, saves that stop half way and slots that are damaged.
#include "files/saved_game.h"
#include "game/save_load.h"
#include "shell/slot_list.h"

#include <fstream>
#include <sstream>
#include <iterator>

#include "../files/no_wait.h"
#include "../gameflow/gameflow_fixture.h"
#include "combat/attack.h"
#include "combat/weapons.h"
#include "files/scenario_build.h"
#include "files/scenario_files.h"
#include "shell/scenario_select.h"
#include "state/event_records.h"
#include "text/cp932.h"

namespace volcane::gameflowtest {
namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
int wordAt(const std::string& b, std::size_t offset) {
  return static_cast<i16>(static_cast<std::uint16_t>(static_cast<unsigned char>(b[offset]) |
                                                     (static_cast<unsigned char>(b[offset + 1]) << 8)));
}

class SavedGameTest : public GameFlowTest {
 protected:
  // A game of the small scenario a few phases in, with a sunk ship, smoke, shot reports,
  // a grown fleet order stack and Japanese messages.
  void startGameInProgress() {
    load();
    start(YES, NO);
    for (int i = 0; i < 3; ++i) runToNextPhase();
    gs.up[2][52] = 0;  // sunk
    gs.umap[40][41] = 0;
    gs.smokemap[12][13] = 3;
    gs.cmdmap2[5][6] = 2;
    gs.firect[4] = 2;
    gs.firepx[1][4] = 17;
    gs.fireunit[254][199] = -5;
    gs.unitNews[9][51][1] = 77;
    gs.hexmap[53][51][1] = 9;
    logEvent(gs, 3, 52, 0, 1);
    gs.comMsgLines.assign(COM_MSG_START, "");
    gs.comMsgLines[0] = "長門 は Hood を砲撃";
    gs.comMsgLines[1] = "ﾀｰﾝ 3";
    gs.comMsgCount = 2;
  }
  std::string slotFile(int slot, SlotFile f) const { return readFile(dir / slotFileName(slot, f)); }
};

TEST(SlotNames, CharacterAndSeventeenFiles) {
  EXPECT_EQ(slotChar(0), '0');
  EXPECT_EQ(slotChar(9), '9');
  EXPECT_EQ(slotChar(10), 'A');
  EXPECT_EQ(slotChar(35), 'Z');
  EXPECT_FALSE(slotChar(36));
  EXPECT_FALSE(slotChar(-1));
  EXPECT_EQ(slotFileName(10, SF_OTHERS), "others.svA");
  EXPECT_EQ(slotFileName(10, SF_HEXMAP), "hexmap.svA");
  EXPECT_EQ(slotFileName(10, SF_COMMSG), "commsg.svA");
  EXPECT_EQ(slotFileName(36, SF_OTHERS), "");
}

TEST(SlotList, FreeSpaceFigureAndEmptyEntry) {
  EXPECT_EQ(formatFreeBytes(0), "");
  EXPECT_EQ(formatFreeBytes(999), "999");
  EXPECT_EQ(formatFreeBytes(1000), "1,000");
  EXPECT_EQ(formatFreeBytes(123456789012ULL), "123,456,789,012");
  EXPECT_EQ(emptySlotEntry(), "                    < 未使用 >");
  EXPECT_GT(freeBytes("."), 0u);
}

TEST_F(SavedGameTest, EveryFileHasItsSizeAndWordsStandAtTheirOffsets) {
  startGameInProgress();
  gs.displayWait = 1234;
  gs.fp[49][101] = 4242;
  gs.up[99][101] = -7;
  gs.eventLog.resize(1000);
  gs.eventCount = 1000;
  gs.eventLog[999] = {5, 6, 7, 8};
  const SlotImage img = buildSlotImage(gs);

  for (int f = 0; f < SLOT_FILES; ++f) {
    if (SLOT_FILE_INFO[static_cast<std::size_t>(f)].bytes) {
      EXPECT_EQ(img.files[static_cast<std::size_t>(f)].size(), SLOT_FILE_INFO[static_cast<std::size_t>(f)].bytes) << f;
    }
  }
  EXPECT_EQ(img.files[SF_UNITREC].size(), 8000u);
  EXPECT_EQ(wordAt(img.files[SF_UNITREC], 999 * 8 + 6), 8);
  // The real size of a save with 1000 records and this message log.
  EXPECT_EQ(saveBytesNeeded(gs), img.totalBytes());
  EXPECT_EQ(img.totalBytes(), SLOT_FIXED_BYTES + 8000 + img.files[SF_COMMSG].size());

  const std::string& o = img.files[SF_OTHERS];
  EXPECT_EQ(wordAt(o, 4 * 2), 9);
  EXPECT_EQ(wordAt(o, 11 * 2), gs.turnNo);
  EXPECT_EQ(wordAt(o, 12 * 2), gs.phaseSide);
  EXPECT_EQ(wordAt(o, 13 * 2), YES);
  EXPECT_EQ(wordAt(o, 16 * 2), 1234);
  EXPECT_EQ(wordAt(o, 18 * 2), 1234);
  EXPECT_EQ(wordAt(o, 21 * 2), 1000);
  EXPECT_EQ(wordAt(o, 29 * 2), -1);
  EXPECT_EQ(wordAt(o, 34 * 2), 2);
  EXPECT_EQ(wordAt(o, 10 * 2), 0);
  EXPECT_EQ(wordAt(img.files[SF_HEXMAP], 53 * 208 + 51 * 4 + 2), 9);
  EXPECT_EQ(wordAt(img.files[SF_UNITNEWS], (9 * 52 + 51) * 4 + 2), 77);
  EXPECT_EQ(wordAt(img.files[SF_FIREPX], (1 * 100 + 4) * 2), 17);
  EXPECT_EQ(wordAt(img.files[SF_FIRECT], 4 * 2), 2);
  EXPECT_EQ(wordAt(img.files[SF_FIREUNIT], (254 * 200 + 199) * 2), -5);
  EXPECT_EQ(wordAt(img.files[SF_SMOKEMAP], 12 * 104 + 13 * 2), 3);
  EXPECT_EQ(wordAt(img.files[SF_CMDMAP2], 5 * 104 + 6 * 2), 2);
  EXPECT_EQ(wordAt(img.files[SF_FLEET], (49 * 102 + 101) * 2), 4242);
  EXPECT_EQ(wordAt(img.files[SF_UNIT], (99 * 102 + 101) * 2), -7);
  EXPECT_EQ(wordAt(img.files[SF_UNIT], (0 * 102 + 51) * 2), gs.up[0][51]);
  // The message log: code page 932 lines ending in CR LF.
  EXPECT_EQ(img.files[SF_COMMSG], *toCp932("長門 は Hood を砲撃\r\nﾀｰﾝ 3\r\n"));
}

TEST_F(SavedGameTest, SaveLoadSaveGivesTheSameBytesAndTheSamePhase) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 3, dir));
  const int turn = gs.turnNo, side = gs.phaseSide, events = gs.eventCount;
  const auto log = gs.eventLog;
  const auto up = gs.up;

  // A fresh program: the title screen, then the slot loaded.
  gs.uiMode = UI_TITLE;
  allocateGameState(gs);
  gs.turnNo = 0;
  host.stopTimer(TimerId::NextturnTimer);
  ASSERT_TRUE(loadGame(gs, host, 9, 3, dir));
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_EQ(gs.turnNo, turn);
  EXPECT_EQ(gs.phaseSide, side);
  EXPECT_EQ(gs.eventCount, events);
  EXPECT_EQ(gs.eventLog, log);
  EXPECT_EQ(gs.up, up);
  EXPECT_EQ(gs.comMsgCount, 2);
  EXPECT_EQ(gs.comMsgLines[0], "長門 は Hood を砲撃");
  EXPECT_EQ(gs.comMsgLines.size() % COM_MSG_STEP, 0u);
  EXPECT_EQ(gs.countryName2[1], "英国海軍");  // names come from the data set again
  EXPECT_TRUE(gs.screen.shell.menus.Gamemnu.enabled);

  ASSERT_TRUE(saveGame(gs, host, 4, dir));
  for (int f = 0; f < SLOT_FILES; ++f)
    EXPECT_EQ(slotFile(3, static_cast<SlotFile>(f)), slotFile(4, static_cast<SlotFile>(f)))
        << SLOT_FILE_INFO[static_cast<std::size_t>(f)].stem;
  // No temporary file stays behind.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_NE(e.path().extension(), ".new") << e.path();
}

TEST_F(SavedGameTest, MissingMessageLogLoadsWithAnEmptyList) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 0, dir));
  std::filesystem::remove(dir / "commsg.sv0");
  ASSERT_TRUE(loadGame(gs, host, 9, 0, dir));
  EXPECT_EQ(gs.comMsgCount, 0);
  // A message log in another encoding (UTF-8 bytes) still loads, as replacement text.
  ASSERT_TRUE(saveGame(gs, host, 1, dir));
  std::string others = readFile(dir / "others.sv1");
  others[34 * 2] = 1;
  writeFile(dir / "others.sv1", others);
  writeFile(dir / "commsg.sv1", "\xEF\xBB\xBF長門\r\n");
  ASSERT_TRUE(loadGame(gs, host, 9, 1, dir));
  EXPECT_EQ(gs.comMsgCount, 1);
}

// Writes that fail at a chosen step: the k-th file written, or the k-th rename.
class FailingWriter : public SlotFileWriter {
 public:
  FailingWriter(int failWrite, int failRename, int error) : failWrite_(failWrite), failRename_(failRename), error_(error) {}
  int writeFile(const std::filesystem::path& file, const std::string& bytes) override {
    if (writes_++ == failWrite_) return error_;
    return SlotFileWriter::writeFile(file, bytes);
  }
  int renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (renames_++ == failRename_) return error_;
    return SlotFileWriter::renameFile(from, to);
  }

 private:
  int failWrite_, failRename_, error_, writes_ = 0, renames_ = 0;
};

TEST_F(SavedGameTest, AStoppedSaveLeavesTheOldSlotIntact) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 5, dir));
  std::array<std::string, SLOT_FILES> before;
  for (int f = 0; f < SLOT_FILES; ++f) before[static_cast<std::size_t>(f)] = slotFile(5, static_cast<SlotFile>(f));
  runToNextPhase();
  gs.smokemap[1][1] = 5;

  struct Case { int failWrite, failRename, error; const char* message; };
  for (const Case c : {Case{0, -1, ENOSPC, "その他のエラーです err 61"}, Case{1, -1, EIO, "デバイスI/Oエラーです"},
                       Case{16, -1, ENOSPC, "その他のエラーです err 61"}, Case{-1, 0, EIO, "デバイスI/Oエラーです"}}) {
    FailingWriter writer(c.failWrite, c.failRename, c.error);
    host.messages.clear();
    EXPECT_FALSE(saveGame(gs, host, 5, dir, &writer));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, c.message);
    for (int f = 0; f < SLOT_FILES; ++f)
      EXPECT_EQ(slotFile(5, static_cast<SlotFile>(f)), before[static_cast<std::size_t>(f)]) << c.failWrite << " " << f;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_NE(e.path().extension(), ".new") << e.path();
  }
  // A failed first save never marks an empty slot in use.
  FailingWriter writer(3, -1, ENOSPC);
  EXPECT_FALSE(saveGame(gs, host, 6, dir, &writer));
  EXPECT_FALSE(std::filesystem::exists(dir / "hexmap.sv6"));
  EXPECT_EQ(slotEntryText(dir, 6), emptySlotEntry());
}

TEST_F(SavedGameTest, ADamagedSlotIsRefusedAndTheRunningGameStays) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 7, dir));
  runToNextPhase();
  const SlotImage running = buildSlotImage(gs);
  const int uiMode = gs.uiMode;

  auto setWord = [](std::string b, std::size_t offset, int v) {
    b[offset] = static_cast<char>(v & 0xFF);
    b[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
    return b;
  };
  const std::string others = readFile(dir / "others.sv7");
  const std::string unit = readFile(dir / "unit.sv7");
  const std::string umap = readFile(dir / "umap.sv7");
  struct Case { const char* file; std::string bytes; int code; };
  const std::vector<Case> cases = {
      {"others.sv7", others.substr(0, 99), 62},
      {"others.sv7", others + "xx", 62},
      {"fireunit.sv7", std::string(5, 'x'), 62},
      {"unitrec.sv7", readFile(dir / "unitrec.sv7") + "1234", 62},
      {"others.sv7", setWord(others, 21 * 2, -3), 63},       // eventCount
      {"others.sv7", setWord(others, 12 * 2, 2), 63},        // phaseSide
      {"others.sv7", setWord(others, 2 * 2, 60), 63},        // unitCount
      {"others.sv7", setWord(others, 4 * 2, 99), 63},        // scenario without a data set name
      {"others.sv7", setWord(others, 4 * 2, 8), 53},         // scenario whose data set is missing
      {"umap.sv7", setWord(umap, 100, 500), 63},             // a ship number past the table
      {"unit.sv7", setWord(unit, 0, 60), 63},                // a ship off the map
      {"hexmap.sv7", std::string(), 62},
  };
  for (const Case& c : cases) {
    const std::string good = readFile(dir / c.file);
    writeFile(dir / c.file, c.bytes);
    host.messages.clear();
    EXPECT_FALSE(loadGame(gs, host, 9, 7, dir)) << c.file;
    writeFile(dir / c.file, good);
    EXPECT_EQ(gs.uiMode, uiMode);
    EXPECT_EQ(buildSlotImage(gs).files, running.files) << c.file << " " << c.code;
    if (c.code != 53) {
      ASSERT_FALSE(host.messages.empty()) << c.file;
      EXPECT_EQ(host.messages.back().text, slotErrorMessage(c.code));
      EXPECT_EQ(host.messages.back().caption, (dir / c.file).string());
    }
  }
  // A slot file missing altogether: no message, nothing changed.
  std::filesystem::rename(dir / "firepy.sv7", dir / "firepy.old");
  EXPECT_FALSE(loadGame(gs, host, 9, 7, dir));
  EXPECT_EQ(buildSlotImage(gs).files, running.files);
  std::filesystem::rename(dir / "firepy.old", dir / "firepy.sv7");
  // Random bytes of the right sizes never crash a load.
  std::uint32_t x = 12345;
  for (int round = 0; round < 20; ++round) {
    for (int f = 0; f < SLOT_FILES; ++f) {
      std::string b = readFile(dir / slotFileName(7, static_cast<SlotFile>(f)));
      for (char& ch : b) { x = x * 1664525u + 1013904223u; if ((x >> 28) == 0) ch = static_cast<char>(x >> 20); }
      writeFile(dir / ("r" + slotFileName(7, static_cast<SlotFile>(f))), b);
    }
    for (int f = 0; f < SLOT_FILES; ++f)
      std::filesystem::rename(dir / ("r" + slotFileName(7, static_cast<SlotFile>(f))), dir / slotFileName(8, static_cast<SlotFile>(f)));
    loadGame(gs, host, 9, 8, dir);
  }
}

// A FIFO or a device in place of a slot file is a damaged file, like one of the wrong
// size: the load shows that message and the running game stays, and neither the load nor
// the slot list waits on the file or reads it for ever.
TEST_F(SavedGameTest, AFifoOrADeviceInASlotIsADamagedFile) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 7, dir));
  runToNextPhase();
  const SlotImage running = buildSlotImage(gs);
  const auto fifo = dir / "fifo";
  ASSERT_TRUE(filetest::makeFifo(fifo));
  for (const char* file : {"others.sv7", "unit.sv7", "commsg.sv7"}) {
    for (const std::filesystem::path& target : {fifo, std::filesystem::path("/dev/zero")}) {
      SCOPED_TRACE(std::string(file) + " -> " + target.string());
      const std::string good = readFile(dir / file);
      std::filesystem::remove(dir / file);
      std::filesystem::create_symlink(target, dir / file);
      host.messages.clear();
      EXPECT_TRUE(filetest::endsWithoutWaiting(
          [&] {
            (void)slotEntryText(dir, 7);
            EXPECT_FALSE(loadGame(gs, host, 9, 7, dir));
          },
          {fifo}));
      std::filesystem::remove(dir / file);
      writeFile(dir / file, good);
      EXPECT_EQ(buildSlotImage(gs).files, running.files);
      ASSERT_FALSE(host.messages.empty());
      EXPECT_EQ(host.messages.back().text, slotErrorMessage(62));
      EXPECT_EQ(host.messages.back().caption, (dir / file).string());
    }
  }
  EXPECT_TRUE(loadGame(gs, host, 9, 7, dir));
}

TEST_F(SavedGameTest, AReadOnlySlotFileIsMadeWritableAndReadable) {
  startGameInProgress();
  ASSERT_TRUE(saveGame(gs, host, 2, dir));
  std::filesystem::permissions(dir / "unit.sv2", std::filesystem::perms::none);
  ASSERT_TRUE(loadGame(gs, host, 9, 2, dir));
  std::filesystem::permissions(dir / "fleet.sv2", std::filesystem::perms::owner_read);
  EXPECT_TRUE(saveGame(gs, host, 2, dir));
}

TEST_F(SavedGameTest, EntryTexts) {
  load();
  // Scenario 3's names and title beside the small scenario.
  auto d = smallScenario();
  d->titleLine = "No.03  Jutland 1916 北海";
  std::string error;
  ASSERT_TRUE(writeScenarioDataSet(*d, dir, 3, &error)) << error;
  gs.scenarioNo = 3;
  gs.turnNo = 5;
  gs.phaseSide = 0;
  gs.controller = {YES, NO};
  ASSERT_TRUE(saveGame(gs, host, 11, dir));
  EXPECT_EQ(slotEntryText(dir, 11), "DAT3  先攻  ﾀｰﾝ  5  日本海軍 ﾌｪｲｽﾞ   Jutland ");

  struct Case { i16 c0, c1, side, turn; const char* text; };
  for (const Case c : {Case{NO, YES, 1, 12, "DAT3  後攻  ﾀｰﾝ 12  英国海軍 ﾌｪｲｽﾞ   Jutland "},
                       Case{YES, YES, 0, 1, "DAT3  対戦  ﾀｰﾝ  1  日本海軍 ﾌｪｲｽﾞ   Jutland "},
                       Case{NO, NO, 1, 0, "DAT3  自動  ﾀｰﾝ  0  英国海軍 ﾌｪｲｽﾞ   Jutland "}}) {
    gs.controller = {c.c0, c.c1};
    gs.phaseSide = c.side;
    gs.turnNo = c.turn;
    ASSERT_TRUE(saveGame(gs, host, 11, dir));
    EXPECT_EQ(slotEntryText(dir, 11), c.text);
  }
  // A title without a space after its word gives no word; a two-digit scenario.
  d->titleLine = "No.12  北海";
  ASSERT_TRUE(writeScenarioDataSet(*d, dir, 12, &error)) << error;
  gs.scenarioNo = 12;
  ASSERT_TRUE(saveGame(gs, host, 12, dir));
  EXPECT_EQ(slotEntryText(dir, 12), "DAT12 自動  ﾀｰﾝ  0  英国海軍 ﾌｪｲｽﾞ   ");
  EXPECT_EQ(slotEntryText(dir, 13), emptySlotEntry());
}

}  // namespace
}  // namespace volcane::gameflowtest

namespace volcane::gameflowtest {
namespace {

// Scenario 2 from the installed sources, played by the computer on both sides for a few
// turns, a ship fired on and hit, then saved, loaded into a fresh game and saved again.
TEST_F(SavedGameTest, AFoughtGameOfScenarioTwoSurvivesSaveAndLoadByteForByte) {
  std::ostringstream messages;
  const auto sources = scenarioSourcesIn(std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios");
  ASSERT_TRUE(buildScenarioSources(sources, dir, messages)) << messages.str();
  gs.scenarioNo = 2;
  gs.random.setFixedSeed(11);
  readScenario(gs, dir);
  ASSERT_EQ(gs.answer, YES);
  gs.uiMode = UI_NO_GAME;
  start(NO, NO);
  auto fought = [&] {
    bool fired = false, damaged = false;
    for (int i = 0; i < gs.eventCount; ++i) {
      const int k = gs.eventLog[static_cast<std::size_t>(i)].kind;
      fired = fired || k == EVENT_MAIN_ATTACK;
      damaged = damaged || k == EVENT_DAMAGE || k == EVENT_SUNK;
    }
    return fired && damaged;
  };
  // Turn 1 begins before the computer's fighting can have decided the game.
  for (int i = 0; i < 1000000 && gs.turnNo < 1 && gs.uiMode != UI_NO_GAME; ++i)
    if (!host.fireNext()) break;
  ASSERT_NE(gs.uiMode, UI_NO_GAME) << gs.turnNo;
  // The computer moves its ships; a ship of the phase side then fires point-blank at an
  // enemy until the enemy sinks or its guns are empty.
  const int side = gs.phaseSide, a = side * UNITS_PER_SIDE, t = (1 - side) * UNITS_PER_SIDE;
  ASSERT_GT(gs.up[2][a], 0);
  ASSERT_GT(gs.up[2][t], 0);
  gs.umap[gs.up[1][a]][gs.up[0][a]] = 0;
  gs.up[0][a] = to16(gs.up[0][t] + 1);
  gs.up[1][a] = gs.up[1][t];
  gs.umap[gs.up[1][a]][gs.up[0][a]] = to16(a + 1);
  for (int shot = 0; shot < 10 && gs.up[2][t] > 0; ++shot) {
    attackHex(gs, host, a, gs.up[0][t], gs.up[1][t], WEAPON_MAIN);
  }
  ASSERT_TRUE(fought());
  ASSERT_TRUE(saveGame(gs, host, 20, dir));
  const auto up = gs.up;

  allocateGameState(gs);
  ASSERT_TRUE(loadGame(gs, host, 2, 20, dir));
  EXPECT_EQ(gs.up, up);
  ASSERT_TRUE(saveGame(gs, host, 21, dir));
  for (int f = 0; f < SLOT_FILES; ++f)
    EXPECT_EQ(slotFile(20, static_cast<SlotFile>(f)), slotFile(21, static_cast<SlotFile>(f)))
        << SLOT_FILE_INFO[static_cast<std::size_t>(f)].stem;
}

}  // namespace
}  // namespace volcane::gameflowtest

namespace volcane::gameflowtest {
namespace {

TEST_F(SavedGameTest, TheSlotListSavesAndLoadsThroughItsQuestions) {
  startGameInProgress();
  while (gs.phaseSide != 0 || gs.uiMode != UI_IDLE) {
    if (!host.fireNext()) break;
  }
  ASSERT_EQ(gs.uiMode, UI_IDLE);
  FormMapselScreen& list = gs.screen.shell.formMapsel;

  openSlotList(gs, host, true, dir);
  EXPECT_EQ(gs.uiMode, UI_SAVE_LIST);
  ASSERT_EQ(list.lines.size(), 36u);
  EXPECT_EQ(list.lines[3], emptySlotEntry());
  EXPECT_EQ(list.caption.rfind("ゲームセーブ (空き容量 ", 0), 0u);
  EXPECT_EQ(list.caption.substr(list.caption.size() - 6), "bytes)");
  EXPECT_EQ(list.command1Caption, "実  行");
  EXPECT_FALSE(list.command1Enabled);

  // No: nothing written. Yes: slot 3 saved, uiMode 0.
  onListSelect(gs, 3, dir);
  EXPECT_TRUE(list.command1Enabled);
  host.messageAnswers = {MessageResult::No};
  onListExecute(gs, host, dir);
  EXPECT_EQ(host.messages.back().text, "保存してよろしいですか");
  EXPECT_EQ(host.messages.back().caption, "ゲームの保存");
  EXPECT_FALSE(std::filesystem::exists(dir / "hexmap.sv3"));
  host.messageAnswers = {MessageResult::Yes};
  onListExecute(gs, host, dir);
  EXPECT_TRUE(std::filesystem::exists(dir / "hexmap.sv3"));
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_FALSE(list.visible);

  openSlotList(gs, host, true, dir);
  EXPECT_EQ(list.lines[3].substr(0, 6), "DAT9  ");
  onListSelect(gs, 3, dir);
  host.messageAnswers = {MessageResult::No};
  onListExecute(gs, host, dir);
  EXPECT_EQ(host.messages.back().text, "上書きしていいですか");
  onListCancel(gs, host);
  EXPECT_EQ(gs.uiMode, UI_IDLE);

  // The game goes on; loading slot 3 brings back the phase it was saved in.
  const int turn = gs.turnNo, side = gs.phaseSide;
  gs.turnNo = to16(turn + 4);
  openSlotList(gs, host, false, dir);
  EXPECT_EQ(gs.uiMode, UI_LOAD_LIST);
  EXPECT_EQ(list.caption.rfind("ゲームロード (空き容量 ", 0), 0u);
  const std::size_t asked = host.messages.size();
  onListSelect(gs, 4, dir);  // empty: nothing happens, not even a question
  onListExecute(gs, host, dir);
  EXPECT_EQ(host.messages.size(), asked);
  EXPECT_EQ(gs.uiMode, UI_LOAD_LIST);
  onListSelect(gs, 3, dir);
  host.messageAnswers = {MessageResult::Yes};
  onListExecute(gs, host, dir);
  EXPECT_EQ(host.messages.back().text, "ゲームをロードしていいですか");
  EXPECT_EQ(host.messages.back().caption, "ゲームの読み込み");
  EXPECT_EQ(gs.uiMode, UI_IDLE);
  EXPECT_EQ(gs.turnNo, turn);
  EXPECT_EQ(gs.phaseSide, side);

  // Saving needs a running game waiting for the user; loading also works without a game.
  gs.uiMode = UI_NO_GAME;
  openSlotList(gs, host, true, dir);
  EXPECT_EQ(gs.uiMode, UI_NO_GAME);
  openSlotList(gs, host, false, dir);
  EXPECT_EQ(gs.uiMode, UI_LOAD_LIST);
  gs.uiMode = UI_MOVE_TARGET;
  openSlotList(gs, host, false, dir);
  EXPECT_EQ(gs.uiMode, UI_MOVE_TARGET);
}

}  // namespace
}  // namespace volcane::gameflowtest
