// The game's dialogs and secondary windows driven as a player drives them: the real widgets
// on the offscreen platform, the real rules behind them, the Qt host between the two.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "files/scenario_writer.h"
#include "host/ask_choice.h"
#include "notice/dialogs.h"
#include "shell/about_windows.h"
#include "shell/credits.h"
#include "shell/scenario_select.h"
#include "shell/settings_window.h"
#include "shell/timer_dispatch.h"
#include "ui/choice_dialog.h"
#include "ui/display_scale.h"
#include "ui/help_viewer.h"
#include "ui/info_box.h"
#include "ui/qt_host.h"
#include "ui/scenario_list_window.h"
#include "ui/settings_window.h"
#include "ui/staff_window.h"
#include "ui/text_view_window.h"
#include "ui/version_window.h"
#include "ui/windows.h"

namespace volcane::ui {
namespace {

// The source literals are UTF-8, and q decodes them explicitly so Japanese captions compare as
// text.
QString q(const char* text) { return QString::fromUtf8(text); }

// A scenario data set that the list can show: title line, and a description when asked.
void writeScenario(const std::filesystem::path& dir, int n, const char* title,
                   bool withDescription) {
  auto data = std::make_unique<ScenarioData>();
  data->capitalX = {10, 20};
  data->capitalY = {10, 20};
  // Three names per side. The settings test later expects the second name of each group of three
  // (英国海軍, 独逸海軍) as the navy labels.
  data->countryNames = {"英国", "英国海軍", "英国艦隊", "独逸", "独逸海軍", "独逸艦隊"};
  data->titleLine = title;
  // The empty middle line is part of the description. The details test expects all three lines,
  // the blank one included.
  if (withDescription) data->description = std::vector<std::string>{"南大西洋。", "", "追撃戦。"};
  std::string error;
  // A failed ASSERT here returns only from this helper, not from the calling SetUp. The writer's
  // error text is printed with it.
  ASSERT_TRUE(writeScenarioDataSet(*data, dir, n, &error)) << error;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settingsDir_.isValid());
    // The display scale is read from the player's settings: keep the tests' own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    // setScale builds QSettings from an organisation and an application name, which uses the
    // native format. Both formats point at the temporary directory, so no test writes into the
    // player's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    // Every test starts at scale 1.0, so the size checks can compare against the design sizes
    // divided by 15.
    setScale(1.0);
    gs_ = std::make_unique<gameState>();
    allocateGameState(*gs_);
    main_ = std::make_unique<QWidget>();
    main_->setObjectName("QRNFORM");
    main_->resize(1000, 760);
    host_ = std::make_unique<QtHost>();
    dispatch_ = std::make_unique<TimerDispatch>(*gs_, host_.get());
    // The dispatcher needs the host, and the host needs the handlers before any of its timers can
    // fire.
    host_->setTimerHandlers(dispatch_.get());
    host_->setMainWindow(main_.get());
    windows_ = std::make_unique<GameWindows>(main_.get(), *gs_, *host_);
    // The host is given the windows only after they exist, so dialog requests from the rules reach
    // real widgets.
    host_->setDialogs(windows_.get());
    // The hook refreshes every window from the game state, so the widgets show what the rules just
    // changed.
    host_->setAfterRulesCall([this] { windows_->refreshAll(); });
    dir_ = std::filesystem::path(scratch_.path().toStdString());
    // The scenario list tests write their data sets into this directory, and the windows read from
    // it.
    windows_->setWorkingDirectory(dir_);
  }

  static void setScale(double scale) {
    QSettings(QStringLiteral("Volcane"), QStringLiteral("volcane"))
        .setValue(QStringLiteral("displayScale"), scale);
  }

  // Runs f once the event loop of the modal window now opening turns.
  // (Timers belong to the test: one left over does not fire into the next test.)
  void whenShown(std::function<void()> f, int ms = 0) {
    QTimer::singleShot(ms, guard_.get(), std::move(f));
  }

  // A modal window left open by a failing test would hang the run: close every dialog
  // after a while and say so.
  void watchdog(int ms = 5000) {
    // The timer is parented to guard_, so a watchdog still pending when a passing test ends is
    // dropped with the fixture.
    QTimer::singleShot(ms, guard_.get(), [] {
      ADD_FAILURE() << "a modal window stayed open";
      for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hiding a dialog ends its modal loop, so the blocked call under test returns and the
        // failure is reported instead of hanging the run.
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->hide();
      }
    });
  }

  QTemporaryDir settingsDir_;
  QTemporaryDir scratch_;
  std::filesystem::path dir_;
  std::unique_ptr<gameState> gs_;
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<QtHost> host_;
  std::unique_ptr<TimerDispatch> dispatch_;
  std::unique_ptr<GameWindows> windows_;
  // guard_ is declared last, so it is destroyed first, and pending timers go before the windows
  // and the host they would touch.
  std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
};

// ---- Names, captions and sizes ------------------------------------------------------------

TEST_F(Dialogs, WindowsCarryTheirNamesAndCaptions) {
  struct Expected {
    WindowId id;
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> buttons;  // object name, caption
  };
  // The staff and version captions come from the game state, so they are set before refreshAll
  // copies them into the widgets.
  gs_->screen.shell.formStaff.caption = "ヴォルカネ  for Windows 95  スタッフ";
  gs_->screen.shell.formVer.caption = "ﾊﾞｰｼﾞｮﾝ情報";
  windows_->refreshAll();
  const std::vector<Expected> table = {
      {WindowId::FormSelect, "FormSelect", "選択", {{"CommandOK", "Ｏ Ｋ"}, {"CommandNO", "ｷｬﾝｾﾙ"}}},
      {WindowId::FormText, "FormText", "戦闘情報", {{"Command1", "了  解"}}},
      {WindowId::FormMapsel, "FormMapsel", "新規マップ",
       {{"Command1", "戦闘開始"}, {"Command2", "取  消"}, {"Command3", "詳  細"}}},
      {WindowId::FormSETTEI, "FormSETTEI", "設定", {{"SetteiCommand1", "Ｏ  Ｋ"}}},
      {WindowId::FormTextview, "FormTextview", "", {}},
      {WindowId::FormVer, "FormVer", "ﾊﾞｰｼﾞｮﾝ情報", {}},
      {WindowId::FormStaff, "FormStaff", "ヴォルカネ  for Windows 95  スタッフ", {}},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    // Each table window must be claimed by GameWindows before window(id) is asked for it.
    ASSERT_TRUE(GameWindows::handles(e.id));
    QWidget* w = windows_->window(e.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), q(e.name));
    EXPECT_EQ(w->windowTitle(), q(e.caption));
    EXPECT_EQ(w->parentWidget(), main_.get());
    for (const auto& [name, caption] : e.buttons) {
      auto* b = w->findChild<QPushButton*>(q(name));
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->text(), q(caption)) << name;
    }
  }
  // FormUnitinfo is not one of its windows, and window() then gives nullptr.
  EXPECT_FALSE(GameWindows::handles(WindowId::FormUnitinfo));
  EXPECT_EQ(windows_->window(WindowId::FormUnitinfo), nullptr);
  // The windows without a control box; the choice dialog's close box answers its question.
  for (WindowId id : {WindowId::FormMapsel, WindowId::FormSETTEI}) {
    // The list and the settings window show no close box. The choice dialog keeps its close box,
    // which the choice test uses to answer.
    EXPECT_FALSE(windows_->window(id)->windowFlags() & Qt::WindowCloseButtonHint);
  }
  EXPECT_TRUE(windows_->window(WindowId::FormSelect)->windowFlags() & Qt::WindowCloseButtonHint);
  // The message labels and the viewer's list are looked up by object name.
  EXPECT_NE(windows_->window(WindowId::FormSelect)->findChild<QLabel*>("text1"), nullptr);
  EXPECT_NE(windows_->window(WindowId::FormText)->findChild<QLabel*>("text1"), nullptr);
  EXPECT_NE(windows_->window(WindowId::FormTextview)->findChild<QListWidget*>("List1"), nullptr);
}

TEST_F(Dialogs, ScenarioListUsesTheFixedPitchFontAndItsDesignSize) {
  QListWidget* list = windows_->scenarioList()->listBox();
  EXPECT_EQ(list->objectName(), q("LISTBOX"));
  // QFontInfo reports the family actually resolved, so this fails if the fixed-pitch font is not
  // installed.
  EXPECT_EQ(QFontInfo(list->font()).family(), q("IPAGothic"));
  EXPECT_DOUBLE_EQ(list->font().pointSizeF(), 9.0);
  // 4950 by 3990 twips at 15 twips a pixel gives at least 330 by 266 pixels at scale 1.
  EXPECT_GE(windows_->scenarioList()->width(), 4950 / 15);
  EXPECT_GE(windows_->scenarioList()->height(), 3990 / 15);

  setScale(2.0);
  windows_->applyDisplayScale();
  // At scale 2 the same design gives at least 660 by 532 pixels, and the font doubles to 18
  // points.
  EXPECT_GE(windows_->scenarioList()->width(), 4950 * 2 / 15);
  EXPECT_GE(windows_->scenarioList()->height(), 3990 * 2 / 15);
  EXPECT_DOUBLE_EQ(list->font().pointSizeF(), 18.0);
  setScale(1.7);  // not one of the offered scales
  // An unoffered scale such as 1.7 is read back as 1.0.
  EXPECT_DOUBLE_EQ(displayScale(), 1.0);
}

// Every caption fits its control, at the smallest and the largest display scale.
TEST_F(Dialogs, NoCaptionIsClippedAtOneOrTwoTimesScale) {
  // The version window's state is cleared, then filled again by opening it with a player name.
  gs_->screen.shell.formVer = {};
  openVersionWindow(*gs_, *host_, "山田");
  gs_->screen.shell.formStaff.caption = volcane::staffWindow().caption;
  gs_->screen.shell.formStaff.lines = volcane::staffLines();
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    setScale(scale);
    windows_->applyDisplayScale();
    // The longest choice captions, from kind 6, are used so the buttons are tested at their widest
    // text.
    gs_->screen.shell.formSelect.okCaption = "連続射撃";
    gs_->screen.shell.formSelect.noCaption = "単発射撃";
    windows_->refreshAll();
    for (WindowId id : {WindowId::FormSelect, WindowId::FormText, WindowId::FormMapsel,
                        WindowId::FormSETTEI, WindowId::FormVer, WindowId::FormStaff}) {
      QWidget* w = windows_->window(id);
      SCOPED_TRACE(w->objectName().toStdString());
      w->show();
      // Events are processed so that showing the window lays out its controls before their sizes
      // are read.
      QCoreApplication::processEvents();
      for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        // A control narrower or shorter than its size hint would cut its caption.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
      }
      for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
        EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()));
      }
      for (QLabel* l : w->findChildren<QLabel*>()) {
        // Hidden labels, wrapping labels and picture labels are skipped: wrapping labels can
        // narrow by breaking lines, and picture labels have no caption to clip.
        if (!l->isVisible() || l->wordWrap() || !l->pixmap().isNull()) continue;
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
      }
      w->hide();
    }
  }
}

// ---- The text viewer ------------------------------------------------------------------------

// A scenario description is read from its first line, its long lines wrapped to the window;
// the message log keeps its newest line selected and in view.
TEST_F(Dialogs, TextViewStartsDescriptionsAtTheTopWrapsAndFollowsTheNewestMessage) {
  FormTextviewScreen& m = gs_->screen.shell.formTextview;
  m.caption = "マップ詳細";
  m.lines.clear();
  std::string longLine;
  for (int i = 0; i < 46; ++i) longLine += "海";  // 92 half-width columns
  // Sixty lines, each starting with its index, overflow the window vertically, so the scroll
  // position means something.
  for (int i = 0; i < 60; ++i) m.lines.push_back(std::to_string(i) + longLine);
  // With no selected line, the view stays at the first line.
  m.selected = -1;
  TextViewWindow* view = windows_->textView();
  windows_->show(WindowId::FormTextview);
  QCoreApplication::processEvents();
  QListWidget* list = view->list1();
  EXPECT_TRUE(list->wordWrap());
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  // A horizontal maximum of 0 means every line was wrapped to the window width.
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);  // nothing runs past the right edge
  // An item at least two text lines tall shows that the long line was broken.
  EXPECT_GE(list->visualItemRect(list->item(0)).height(), 2 * list->fontMetrics().height());

  m.caption = "ﾒｯｾｰｼﾞﾛｸﾞ";
  // Selecting the last of the 60 lines must make the list scroll it into view after the refresh.
  m.selected = 59;
  windows_->refreshAll();
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentRow(), 59);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(59))));
  view->hide();
}

// ---- The choice dialog ----------------------------------------------------------------------

TEST_F(Dialogs, ChoiceButtonsFollowTheLowThreeBitsOfTheKindAndGiveTheAnswer) {
  struct Case {
    int kind;
    const char* ok;
    const char* no;
  };
  // Kinds 8 and 9 give the buttons of 0 and 1 (8 & 7 = 0, 9 & 7 = 1). Kind 7 falls back to the
  // OK/cancel pair.
  const Case cases[] = {{0, "Ｏ Ｋ", "ｷｬﾝｾﾙ"},   {1, "移 動", "再選択"},   {2, "攻 撃", "再選択"},
                        {3, "攻 撃", "ｽｷｯﾌﾟ"},  {4, "はい", "いいえ"},    {5, "継 続", "中 断"},
                        {6, "連続射撃", "単発射撃"}, {7, "Ｏ Ｋ", "ｷｬﾝｾﾙ"}, {8, "Ｏ Ｋ", "ｷｬﾝｾﾙ"},
                        {9, "移 動", "再選択"}};
  // How the player answers: either button, the close box, Escape or Enter (the first
  // button has the focus). The close box and Escape answer like the second button.
  enum class How { First, Second, CloseBox, Escape, Enter };
  // One watchdog covers all fifty dialog runs, so its time is long.
  watchdog(20000);
  for (const Case& c : cases) {
    for (How how : {How::First, How::Second, How::CloseBox, How::Escape, How::Enter}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " way " << static_cast<int>(how));
      ChoiceDialog* d = windows_->choiceDialog();
      QString caption, text, ok, no;
      bool modal = false;
      // The callback runs inside the dialog's modal loop. It reads the widgets while they are
      // shown, then answers in the way being tested.
      whenShown([&] {
        caption = d->windowTitle();
        text = d->text1()->text();
        ok = d->commandOK()->text();
        no = d->commandNO()->text();
        modal = d->isModal();
        switch (how) {
          case How::First: QTest::mouseClick(d->commandOK(), Qt::LeftButton); break;
          case How::Second: QTest::mouseClick(d->commandNO(), Qt::LeftButton); break;
          case How::CloseBox: d->close(); break;
          case How::Escape: QTest::keyClick(d, Qt::Key_Escape); break;
          case How::Enter: QTest::keyClick(d, Qt::Key_Return); break;
        }
      });
      // The answer is preset to 5, so the check below proves askChoice overwrote it.
      gs_->answer = 5;
      // Kind 0 passes an empty title, and the dialog then shows its default caption 選択.
      std::string title = c.kind == 0 ? "" : "攻撃の確認";
      const int answer = askChoice(*gs_, *host_, "敵艦です。移動を続行しますか？", c.kind, title);
      // Only the first button and Enter give -1. The second button, the close box and Escape all
      // give 0.
      EXPECT_EQ(answer, how == How::First || how == How::Enter ? -1 : 0);
      EXPECT_EQ(gs_->answer, answer);
      EXPECT_EQ(ok, q(c.ok));
      EXPECT_EQ(no, q(c.no));
      EXPECT_EQ(text, q("敵艦です。移動を続行しますか？"));
      EXPECT_EQ(caption, q(c.kind == 0 ? "選択" : "攻撃の確認"));
      EXPECT_TRUE(modal);
      EXPECT_FALSE(d->isVisible());
    }
  }
}

// ---- The battle-information box ---------------------------------------------------------------

TEST_F(Dialogs, InfoBoxClosesByItselfAfterTheDisplayTime) {
  // Both closer timers must end the box on their own within the display time.
  for (InfoBoxCloser closer : {InfoBoxCloser::TextTimer, InfoBoxCloser::Timer1}) {
    gs_->displayWait = 300;
    gs_->messagesOn = YES;
    bool shownModal = false;
    QString caption, text, button;
    whenShown([&] {
      InfoBox* box = windows_->infoBox();
      shownModal = box->isVisible() && box->isModal();
      caption = box->windowTitle();
      text = box->text1()->text();
      button = box->command1()->text();
    });
    // The watchdog's 4000 ms outlasts the box's own display time, so only a box that never closes
    // trips it.
    watchdog(4000);
    // showInfoBox blocks while the box is modal and returns true because a box was shown.
    EXPECT_TRUE(showInfoBox(*gs_, *host_, "大和 命中！", "戦闘情報", closer));
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(caption, q("戦闘情報"));
    EXPECT_EQ(text, q("大和 命中！"));
    EXPECT_EQ(button, q("了  解"));
    EXPECT_FALSE(windows_->infoBox()->isVisible());
    // Closing also clears the box's visible flag in the game state.
    EXPECT_FALSE(gs_->screen.shell.formText.visible);
  }
}

TEST_F(Dialogs, InfoBoxWithoutDisplayTimeWaitsForAcknowledge) {
  gs_->displayWait = 0;
  gs_->messagesOn = YES;
  bool stillThere = false;
  // The click comes only after 800 ms. A box still open then proves that a display time of 0 does
  // not close it by itself.
  whenShown(
      [&] {
        stillThere = windows_->infoBox()->isVisible();
        QTest::mouseClick(windows_->infoBox()->command1(), Qt::LeftButton);
      },
      800);
  watchdog(4000);
  EXPECT_TRUE(showInfoBox(*gs_, *host_, "天候が変わりました", "天候", InfoBoxCloser::Timer1));
  EXPECT_TRUE(stillThere);
  EXPECT_FALSE(windows_->infoBox()->isVisible());

  gs_->messagesOn = NO;  // "非表示": no box at all
  // With messages off, no box opens and showInfoBox returns false at once.
  EXPECT_FALSE(showInfoBox(*gs_, *host_, "x", "y", InfoBoxCloser::TextTimer));
  EXPECT_FALSE(windows_->infoBox()->isVisible());
}

// ---- The scenario list ----------------------------------------------------------------------

class ScenarioList : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    writeScenario(dir_, 2, "No.02  ラプラタ沖海戦 1939年12月13日", true);
    writeScenario(dir_, 3, "No.03  黄海海戦 1904年8月10日", false);
    // Scenario 4 is absent, so the list stops after 3 and number 5 is not offered.
    writeScenario(dir_, 5, "No.05  ユトランド沖海戦", true);  // after the gap: not listed
    // The list is opened as it is before any game has started.
    gs_->uiMode = UI_NO_GAME;
  }
  ScenarioListWindow* list() const { return windows_->scenarioList(); }
  QPoint entryCentre(int row) const {
    // The point is in viewport coordinates, which is where the list's mouse clicks are sent.
    return list()->listBox()->visualItemRect(list()->listBox()->item(row)).center();
  }
};

TEST_F(ScenarioList, ShowsTheInstalledScenariosAndFollowsTheDescriptionFile) {
  QStringList lines;
  QString caption, command1;
  bool modal = false, details0 = false, details1 = true, start1 = false;
  int uiModeAfterRight = -1;
  whenShown([&] {
    modal = list()->isVisible() && list()->isModal();
    caption = list()->windowTitle();
    command1 = list()->command1()->text();
    for (int i = 0; i < list()->listBox()->count(); ++i) lines << list()->listBox()->item(i)->text();
    // Entry 0 is scenario 2, which has a description, so details are enabled.
    details0 = list()->command3()->isEnabled();  // the first entry is selected on opening
    QTest::mouseClick(list()->listBox()->viewport(), Qt::LeftButton, {}, entryCentre(1));
    // Entry 1 is scenario 3, written without a description: details turn off, while starting stays
    // possible.
    details1 = list()->command3()->isEnabled();
    start1 = list()->command1()->isEnabled();
    QTest::mouseClick(list()->listBox()->viewport(), Qt::RightButton, {}, entryCentre(1));
    // The right button closes the list and moves the UI mode from no game to idle.
    uiModeAfterRight = gs_->uiMode;
  });
  watchdog();
  openNewMapList(*gs_, *host_, dir_);
  EXPECT_TRUE(modal);
  EXPECT_EQ(caption, q("新規マップ"));
  EXPECT_EQ(command1, q("戦闘開始"));
  EXPECT_EQ(lines, QStringList({q("No.02  ラプラタ沖海戦 1939年12月13日"),
                                q("No.03  黄海海戦 1904年8月10日")}));
  EXPECT_TRUE(details0);
  EXPECT_FALSE(details1);
  EXPECT_TRUE(start1);
  EXPECT_EQ(uiModeAfterRight, UI_IDLE);  // the right button closes the list
  EXPECT_FALSE(list()->isVisible());
}

TEST_F(ScenarioList, DetailsShowTheDescriptionAndCancelKeepsNoGame) {
  QString viewCaption;
  QStringList viewLines;
  whenShown([&] {
    // Nested waits follow the nested modal loops. The outer one runs in the list, this one in the
    // description window opened by 詳 細. The innermost, queued after the close, runs back in the
    // list and presses 取 消.
    whenShown([&] {  // the description window, modal over the list
      TextViewWindow* view = windows_->textView();
      viewCaption = view->windowTitle();
      for (int i = 0; i < view->list1()->count(); ++i) viewLines << view->list1()->item(i)->text();
      view->close();  // its close box
      whenShown([&] { QTest::mouseClick(list()->command2(), Qt::LeftButton); });
    });
    QTest::mouseClick(list()->command3(), Qt::LeftButton);
  });
  watchdog();
  openNewMapList(*gs_, *host_, dir_);
  EXPECT_EQ(viewCaption, q("マップ詳細"));
  EXPECT_EQ(viewLines, QStringList({q("南大西洋。"), q(""), q("追撃戦。")}));
  EXPECT_FALSE(windows_->textView()->isVisible());
  EXPECT_FALSE(list()->isVisible());
  // Cancelling the list after viewing a description leaves no game started.
  EXPECT_EQ(gs_->uiMode, UI_NO_GAME);
}

TEST_F(ScenarioList, DoubleClickStartsTheScenarioAndOpensTheSettings) {
  bool settingsUp = false, listHidden = false;
  int scenario = 0;
  QStringList navies, frames;
  whenShown([&] {
    whenShown([&] {  // the settings window, modal, after the scenario was read
      SettingsWindow* settings = windows_->settingsWindow();
      settingsUp = settings->isVisible() && settings->isModal();
      listHidden = !list()->isVisible();
      // Entry 1 is scenario 3, read before the settings window opened.
      scenario = gs_->scenarioNo;
      // Each side's frame names the navy that plays first or second.
      for (QLabel* navy : {settings->player1Navy(), settings->player2Navy()})
        navies << (navy->isVisible() ? navy->text() : QString());
      for (const char* frame : {"Player1Frame", "Player2Frame"})
        frames << settings->findChild<QGroupBox*>(frame)->title();
      EXPECT_EQ(settings->player1Navy()->parentWidget(), settings->findChild<QGroupBox*>("Player1Frame"));
      // Hiding the modal settings window ends its loop, and then the list's.
      settings->hide();
    });
    // A double click: the first press selects, the second one carries out.
    QTest::mouseClick(list()->listBox()->viewport(), Qt::LeftButton, {}, entryCentre(1));
    QTest::mousePress(list()->listBox()->viewport(), Qt::LeftButton, {}, entryCentre(1));
    QTest::mouseDClick(list()->listBox()->viewport(), Qt::LeftButton, {}, entryCentre(1));
  });
  watchdog();
  openNewMapList(*gs_, *host_, dir_);
  EXPECT_TRUE(settingsUp);
  EXPECT_TRUE(listHidden);
  // The double click on entry 1 started scenario 3, not the first entry.
  EXPECT_EQ(scenario, 3);
  EXPECT_EQ(navies, QStringList({q("英国海軍"), q("独逸海軍")}));
  EXPECT_EQ(frames, QStringList({q("先攻"), q("後攻")}));
  EXPECT_EQ(gs_->uiMode, UI_NO_GAME);  // the game starts with the settings' OK
}

// ---- The settings window --------------------------------------------------------------------

TEST_F(Dialogs, SettingsControlsPassEveryChoiceToTheRules) {
  gs_->uiMode = UI_IDLE;
  gs_->searchOn = YES;
  // With both controllers NO, the second option of the first side is checked on opening.
  gs_->controller = {NO, NO};
  // During a game (UI mode idle) the settings window opens modeless, so the test clicks it
  // directly without whenShown.
  openSettingsFromMenu(*gs_, *host_);  // modeless during a game
  SettingsWindow* w = windows_->settingsWindow();
  ASSERT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->sakutekiOption(0)->text(), q("有効"));
  EXPECT_EQ(w->sakutekiOption(1)->text(), q("無効"));
  EXPECT_EQ(w->player1Option(0)->text(), q("ユーザー"));
  EXPECT_EQ(w->player2Option(3)->text(), q("ｺﾝﾋﾟｭｰﾀｰ"));
  // The object name carries the option's index in parentheses.
  EXPECT_EQ(w->player2Option(3)->objectName(), q("Player2Option1(3)"));
  EXPECT_TRUE(w->player1Option(1)->isChecked());
  EXPECT_EQ(w->animeCheck()->text(), q("  アニメーション表示"));
  EXPECT_EQ(w->seCheck()->text(), q("  効果音再生"));
  ASSERT_EQ(w->timewaitset()->count(), 8);
  EXPECT_EQ(w->timewaitset()->itemText(7), q("５．０秒"));
  // No display time is selected on opening, and OK is ignored until one is.
  EXPECT_EQ(w->timewaitset()->currentIndex(), -1);  // nothing chosen until the player does
  QStringList frames;
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) frames << g->title();
  EXPECT_EQ(frames, QStringList({q("索敵"), q("先攻"), q("後攻"), q("表示時間")}));

  QTest::mouseClick(w->sakutekiOption(1), Qt::LeftButton);
  // Each radio click reaches the game state at once, without waiting for OK.
  EXPECT_EQ(gs_->searchOn, NO);
  QTest::mouseClick(w->player1Option(0), Qt::LeftButton);
  EXPECT_EQ(gs_->controller[0], YES);
  QTest::mouseClick(w->player2Option(2), Qt::LeftButton);
  EXPECT_EQ(gs_->controller[1], YES);
  EXPECT_TRUE(w->player2Option(2)->isChecked());
  EXPECT_FALSE(w->player2Option(3)->isChecked());

  // OK before a display time is chosen does nothing.
  QTest::mouseClick(w->okButton(), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());

  // The animation box was unticked here, but animationOn changes only when OK is pressed.
  QTest::mouseClick(w->animeCheck(), Qt::LeftButton);  // unticked, taken over at OK
  EXPECT_EQ(gs_->animationOn, YES);
  w->timewaitset()->setFocus();
  // From no selection, the first Down picks the first entry and the second Down picks the next
  // one.
  QTest::keyClick(w->timewaitset(), Qt::Key_Down);  // "入力待ち"
  QTest::keyClick(w->timewaitset(), Qt::Key_Down);  // "非表示"
  EXPECT_EQ(w->timewaitset()->currentText(), q("非表示"));
  QTest::mouseClick(w->okButton(), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  // Choosing 非表示 gives a display wait of 100 and turns messages off.
  EXPECT_EQ(gs_->displayWait, 100);
  EXPECT_EQ(gs_->messagesOn, NO);
  EXPECT_EQ(gs_->animationOn, NO);
  // The sound box was left untouched and soundOn comes out YES.
  EXPECT_EQ(gs_->soundOn, YES);
}

// ---- Help, version and staff ---------------------------------------------------------------

TEST_F(Dialogs, HelpViewerShowsTheManualAndFollowsAnAnchor) {
  // The image path in the page is relative, and the picture is placed under the same scratch
  // directory as the page.
  QDir(scratch_.path()).mkpath("help");
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(scratch_.filePath("help/ship.png")));
  {
    // The page is written inside its own block, so the stream is closed and flushed before the
    // viewer reads it.
    std::ofstream html(dir_ / "qrnhelp2.html");
    html << "<html><body><h1>目次</h1><p><a href=\"#rules\">ゲームの規則へ</a></p>"
            "<img src=\"help/ship.png\">";
    // Eighty filler paragraphs push the anchor below the first screen, so following it must
    // scroll.
    for (int i = 0; i < 80; ++i) html << "<p>行 " << i << "</p>";
    html << "<h2><a name=\"rules\"></a>ゲームの規則</h2><p>終わり</p></body></html>";
  }
  openHelp(*gs_, *host_);
  // openHelp only records the request; the refresh makes the viewer open and show the page.
  windows_->refreshAll();  // the host follows the rules' request
  HelpViewer* help = windows_->helpViewer();
  ASSERT_TRUE(help->isVisible());
  EXPECT_TRUE(help->manualFound());
  EXPECT_EQ(help->windowTitle(), q("ヴォルカネ ヘルプ"));
  QTextBrowser* browser = help->browser();
  EXPECT_TRUE(browser->toPlainText().contains(q("ゲームの規則へ")));
  EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("help/ship.png")).isNull());
  // With no history yet, the back button starts disabled.
  EXPECT_FALSE(help->backButton()->isEnabled());

  // Click the link.
  QTextCursor link = browser->document()->find(q("ゲームの規則へ"));
  ASSERT_FALSE(link.isNull());
  // The cursor is moved two characters into the link, so the click lands inside its text.
  link.setPosition(link.selectionStart() + 2);
  const QPoint at = browser->cursorRect(link).center();
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
  EXPECT_EQ(browser->source().fragment(), q("rules"));
  // Following the link scrolls down to the anchor and records history, which enables back.
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(help->backButton()->isEnabled());

  QTest::mouseClick(help->contentsButton(), Qt::LeftButton);
  // The contents button returns to the top, and back then returns to the anchor.
  EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
  QTest::mouseClick(help->backButton(), Qt::LeftButton);
  EXPECT_EQ(browser->source().fragment(), q("rules"));
}

TEST_F(Dialogs, MissingManualIsReportedInTheViewer) {
  // Nothing was written at this path, so the viewer reports the manual as missing.
  windows_->helpViewer()->openManual(scratch_.filePath("qrnhelp2.html"));
  EXPECT_FALSE(windows_->helpViewer()->manualFound());
  EXPECT_TRUE(windows_->helpViewer()->browser()->toPlainText().contains(q("ヘルプが見つかりません")));
  QTest::mouseClick(windows_->helpViewer()->contentsButton(), Qt::LeftButton);  // harmless
}

TEST_F(Dialogs, VersionWindowShowsTheRankLine) {
  gs_->careerRank = "大佐";
  openVersionWindow(*gs_, *host_, "山田");
  VersionWindow* w = windows_->versionWindow();
  ASSERT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle(), q("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(w->label1()->text(), q("ヴォルカネ for Windows95"));
  EXPECT_TRUE(w->label1()->font().bold());
  EXPECT_EQ(w->label2()->text(), q(" Version 1.32"));
  // The rank, two spaces, the player name, and a second line with the title.
  EXPECT_EQ(w->admiral()->text(), q("大佐  山田\n艦隊司令官"));
  w->close();  // the close box
  EXPECT_FALSE(w->isVisible());

  openVersionWindow(*gs_, *host_, "");
  // An empty player name leaves the rank line empty.
  EXPECT_TRUE(w->admiral()->text().isEmpty());
  w->close();

  // The picture is read as the window opens, not while it is closed.
  const QString picture = scratch_.filePath("speed007.bmp");
  gs_->screen.shell.formVer.pictureFile = picture.toStdString();
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  ASSERT_TRUE(image.save(picture, "BMP"));
  // Any picture left over from an earlier opening is cleared first.
  w->image()->clear();  // whatever an earlier opening showed
  w->refresh();
  // A refresh while the window is closed does not read the picture file.
  EXPECT_TRUE(w->image()->pixmap().isNull());
  openVersionWindow(*gs_, *host_, "");
  // Opening the window reads the file named in the game state.
  EXPECT_FALSE(w->image()->pixmap().isNull());
}

TEST_F(Dialogs, StaffWindowShowsTheCreditsModally) {
  QString caption, text;
  bool modal = false;
  whenShown([&] {
    StaffWindow* w = windows_->staffWindow();
    // The staff window runs modally, so its state is read inside whenShown and its button then
    // closes it.
    modal = w->isVisible() && w->isModal();
    caption = w->windowTitle();
    text = w->text1()->toPlainText();
    QTest::mouseClick(w->command1(), Qt::LeftButton);
  });
  watchdog();
  showStaffWindow(*gs_, *host_);
  EXPECT_TRUE(modal);
  EXPECT_EQ(caption, q("ヴォルカネ  for Windows 95  スタッフ"));
  EXPECT_TRUE(text.contains(q("ヴォルカネ開発チーム")));
  EXPECT_FALSE(windows_->staffWindow()->isVisible());
}

}  // namespace
}  // namespace volcane::ui
