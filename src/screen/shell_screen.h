// What the rest of the main window shows: the caption, the title picture and its text, the
// menus with their captions and enabled states, and which other windows are open with
// what they show. The rules write it; the windows paint from it; tests read it.
//
// Positions and sizes are in twips (15 twips to a pixel on the screen).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screen/anime_screen.h"

namespace volcane {

// One menu or menu item of the main window.
struct ShellMenuItem {
  std::string caption;
  bool enabled = true;
  bool visible = true;
};

// The main window's menu bar, each menu and item under its control name.
struct ShellMenus {
  ShellMenuItem FILE{"ﾌｧｲﾙ(&F)", false};
  ShellMenuItem FILELOAD{"新規マップ(&N)"};
  ShellMenuItem gameload{"ゲームロード(&O)"};
  ShellMenuItem gamesave{"ゲーム保存(&S)"};
  ShellMenuItem gameend{"終了(&X)"};

  ShellMenuItem Gamemnu{"ゲーム(&G)", false};
  ShellMenuItem Nextturnmnu{"フェイズ終了(&N)"};
  ShellMenuItem unitlistmnu{"味方ユニット一覧(&U)"};
  ShellMenuItem Fleetlistmnu{"味方艦隊一覧(&F)"};
  ShellMenuItem Eunitlistmnu{"敵ユニット一覧(&E)"};
  ShellMenuItem Reportmnu{"ﾒｯｾｰｼﾞﾛｸﾞ(&R)"};
  ShellMenuItem FireRecmnu{"戦闘記録(&F)"};
  ShellMenuItem Senkamnu{"戦果表(&K)"};

  ShellMenuItem MAPSIZE{"マップ(&M)", false};
  ShellMenuItem MAPSIZE2{"全体図(&M)"};

  ShellMenuItem Setteimnumain{"設定(&S)", false};
  ShellMenuItem Setteimnusize{"マップサイズ(&R)"};
  ShellMenuItem Settimnuother{"その他の環境(&O)"};

  ShellMenuItem HELPMNU{"ヘルプ(&H)"};
  ShellMenuItem QRNHELP{"ヘルプ(&H)"};
  ShellMenuItem QRNver{"ﾊﾞｰｼﾞｮﾝ情報(&V)"};
};

// The title picture DSPPicture and its label DSPtitleTxt.
struct TitlePicture {
  std::string pictureFile = "qrntitle.bmp";
  bool visible = false;
  int left = 360, top = 360, height = 0;  // width: the picture's own
};
constexpr int TITLE_LABEL_HEIGHT = 1035;  // DSPtitleTxt: one line of 42.75-point bold text
struct TitleLabel {
  std::string caption = "ヴォルカネ";
  bool visible = false;
  int top = 0;
  int height = TITLE_LABEL_HEIGHT;
};

// The choice dialog.
struct FormSelectScreen {
  std::string caption = "選択";
  std::string text;                         // text1
  std::string okCaption = "Ｏ Ｋ";           // CommandOK (left)
  std::string noCaption = "ｷｬﾝｾﾙ";           // CommandNO (right)
  bool visible = false;
};

// The battle-information box and its own closing timer Timer1.
struct FormTextScreen {
  std::string caption = "戦闘情報";
  std::string text;                         // text1
  std::string buttonCaption = "了  解";     // Command1
  bool visible = false;
  int timerInterval = 800;                  // Timer1's interval (ms)
  bool timerEnabled = false;
};

// The scenario and saved-game list.
struct FormMapselScreen {
  std::string caption = "新規マップ";
  std::vector<std::string> lines;           // LISTBOX
  int selected = -1;                        // list index, -1 none
  std::string command1Caption = "戦闘開始";  // "実  行" in the slot modes
  bool command1Enabled = true;
  std::string command2Caption = "取  消";
  bool command2Enabled = true;
  std::string command3Caption = "詳  細";
  bool command3Enabled = false;
  bool visible = false;
  int left = 0, top = 0;
  int width = 4950, height = 3990;
};

// The settings window. Option groups hold the index of the selected button, -1 none.
struct FormSETTEIScreen {
  std::string caption = "設定";
  std::string searchFrame = "索敵";
  std::vector<std::string> searchOptions{"有効", "無効"};  // SakutekiOption1(0), (1)
  int searchSelected = 0;
  std::string firstFrame = "先攻";
  std::vector<std::string> firstOptions{"ユーザー", "ｺﾝﾋﾟｭｰﾀｰ"};  // Player1Option1(0), (1)
  int firstSelected = 1;                                         // 0 or 1
  std::string secondFrame = "後攻";
  std::vector<std::string> secondOptions{"ユーザー", "ｺﾝﾋﾟｭｰﾀｰ"};  // Player2Option1(2), (3)
  int secondSelected = 3;                                         // 2 or 3 (control index)
  std::array<std::string, 2> navyNames;  // each side's navy, shown in its frame 先攻, 後攻
  std::string animeCaption = "  アニメーション表示";  // ANIMECheck
  bool animeChecked = true;
  std::string soundCaption = "  効果音再生";          // SECheck
  bool soundChecked = true;
  std::string timeFrame = "表示時間";
  std::vector<std::string> timeItems{"入力待ち", "非表示", "０．５秒", "１．０秒",
                                     "２．０秒", "３．０秒", "４．０秒", "５．０秒"};  // Timewaitset
  std::vector<int> timeItemData{0, 1, 500, 1000, 2000, 3000, 4000, 5000};
  int timeSelected = -1;                   // no entry until the player picks one
  std::string okCaption = "Ｏ  Ｋ";        // SetteiCommand1
  bool visible = false;
  bool modal = false;                      // modal at a new game, modeless from the menu
  int left = 3000, top = 380;
};

// The text viewer: the scenario description, the message log and the victory text.
struct FormTextviewScreen {
  std::string caption;
  std::vector<std::string> lines;
  int selected = -1;                       // the selected line of List1, -1 none
  bool enabled = true;
  bool visible = false;
  bool centred = false;                    // centred on the main window when last shown
};

// The hand-over window: who plays the next side. Its button toggles between the user and
// the computer; its timer closes it after five seconds.
struct FormPlayerScreen {
  std::string caption = "次ターンの操作";
  std::string buttonCaption = "切り替え";   // Command1
  bool visible = false;
  int left = 0, top = 0;
  int width = 2100, height = 915;
  int timerInterval = 5000;                // Timer1
  bool timerEnabled = false;
};

// A side's tool window as the phase cycle hides and reopens it.
struct ToolWindowScreen {
  bool visible = false;
  int left = 0, top = 0;
};

// The version window.
struct FormVerScreen {
  std::string caption = "ﾊﾞｰｼﾞｮﾝ情報";
  std::string label1;                      // product line, bold
  std::string label2;                      // version line
  std::string admiral;                     // rank line: rank, two blanks, name, "\r", "艦隊司令官"
  std::vector<std::string> makerLines;
  std::string pictureFile = "speed007.bmp";
  bool visible = false;
  int left = 0, top = 0;
  int width = 5490, height = 4020;
};

// The credits window shown when the player quits.
struct FormStaffScreen {
  std::string caption;
  std::vector<std::string> lines;
  bool visible = false;
};

// The program's own help viewer.
struct HelpViewerScreen {
  std::string file = "qrnhelp2.html";      // the manual, in the working directory
  bool visible = false;
  int openRequests = 0;                    // counts "open at the first page" requests
};

// The top of the map view Picture1 inside the map frame, where start-up places it.
constexpr int MAP_VIEW_TOP = 345;

// How the main window stands on the desktop; the window keeps it current.
enum class MainWindowState { Normal, Minimised, Maximised };

struct ShellScreen {
  // The main window: caption and where it stands (the window keeps the position current
  // when the player moves it, the rules centre other windows on it).
  std::string caption;
  int mainLeft = 0, mainTop = 0, mainWidth = 12000, mainHeight = 9000;
  MainWindowState mainWindowState = MainWindowState::Normal;

  ShellMenus menus;
  TitlePicture title;        // DSPPicture
  TitleLabel titleLabel;     // DSPtitleTxt

  // The map view Picture1 and the in-window world map at start-up.
  int mapViewTop = MAP_VIEW_TOP;
  bool mapViewVisible = false;
  bool worldMapVisible = false;

  // Requests to the window: load the map pictures, cursors and tool windows (set at
  // start-up, the window clears it when done); close the main window and end the program.
  bool loadPicturesRequested = false;
  bool closeRequested = false;

  FormSelectScreen formSelect;
  FormTextScreen formText;
  FormMapselScreen formMapsel;
  FormSETTEIScreen formSETTEI;
  FormTextviewScreen formTextview;
  FormVerScreen formVer;
  FormPlayerScreen formPlayer;
  // The tool windows by their position slot: 0 ship information, 1 own ship list, 2 enemy
  // ship list, 3 fleet list, 4 world map, 5 message log.
  ToolWindowScreen toolWindows[6];
  // The hourglass while the computer plays a phase; the game's own cursor otherwise.
  bool busyCursor = false;
  FormStaffScreen formStaff;
  HelpViewerScreen help;
  FormAnimeScreen formAnime;
};

}  // namespace volcane
