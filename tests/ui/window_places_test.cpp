// Where the game's windows open and how a player closes and scrolls them, in the real main
// window on scenario 5 at 1× and 2×: every window inside the screen's work area wherever the
// main window stands (the help window made smaller where the screen is), Escape closing the
// informational windows, the wheel scrolling the ship lists, and the saved-game list as wide
// as its caption and its lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "files/saved_game.h"
#include "game/phase_cycle.h"
#include "map/search.h"
#include "notice/messages.h"
#include "reports/fleet_list.h"
#include "reports/ship_lists.h"
#include "reports/unit_info.h"
#include "state/game_state.h"
#include "ui/display_scale.h"
#include "ui/help_viewer.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/report_windows.h"
#include "ui/settings_window.h"
#include "ui/windows.h"
#include "window_game.h"

namespace volcane {
namespace {

using testing_ui::WindowGame;

void rememberScale(double scale) {
  QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  settings.setValue(QStringLiteral("displayScale"), scale);
  settings.sync();
}

QWidget* visibleTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" +
         std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
}

// The window with its frame inside the work area.
void expectInside(const QWidget* w) {
  EXPECT_TRUE(workArea().contains(w->frameGeometry()))
      << w->objectName().toStdString() << " " << describe(w->frameGeometry());
}

class WindowPlaces : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    rememberScale(GetParam());
    if (!game.open(5)) GTEST_SKIP() << "qrndatae could not lay out the working directory";
    game.begin(5);
    game.gs->searchOn = NO;  // every enemy ship in the enemy list
    gs = game.gs.get();
    host = game.host.get();
    window = game.window.get();
  }
  void TearDown() override {
    game.close();
    rememberScale(1.0);
  }

  // Triggers a menu item whose window is modal; `check` sees the window, which is then
  // closed with Escape, or by `check` itself.
  void chooseModal(const char* item, const std::function<void(QWidget*)>& check) {
    bool seen = false;
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&seen, poll, check] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || !w->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      seen = true;
      check(w);
      // The list window has no close box: it is cancelled.
      if (auto* cancel = w->findChild<QPushButton*>("Command2"); cancel && w->isVisible())
        QTest::mouseClick(cancel, Qt::LeftButton);
      if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
      if (w->isVisible()) {
        ADD_FAILURE() << w->objectName().toStdString() << " stayed open";
        w->hide();
      }
    });
    poll->start();
    QTimer::singleShot(5000, poll, [poll] {
      ADD_FAILURE() << "no modal window";
      poll->deleteLater();
    });
    window->menuItem(item)->trigger();
    EXPECT_TRUE(seen) << item;
  }

  WindowGame game;
  gameState* gs = nullptr;
  QtHost* host = nullptr;
  MainWindow* window = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Scales, WindowPlaces, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1.0 ? "One" : "Twice"; });

// With the main window pushed into a corner of the screen, every window it opens, modal or
// not, centred on it or at the place the side left it, stands inside the work area.
TEST_P(WindowPlaces, EveryWindowOpensInsideTheScreen) {
  const QRect area = workArea();
  for (const bool bottomRight : {true, false}) {
    SCOPED_TRACE(bottomRight ? "main window at the bottom right" : "main window at the top left");
    const QSize main = window->frameGeometry().size();
    window->move(bottomRight ? area.bottomRight() - QPoint(main.width() / 3, main.height() / 4)
                             : area.topLeft() - QPoint(main.width() * 2 / 3, main.height() * 3 / 4));
    QApplication::processEvents();

    // The modeless windows, each opened from its menu item (the first time centred on the
    // main window).
    for (const char* item : {"QRNHELP", "QRNver", "unitlistmnu", "Eunitlistmnu", "Fleetlistmnu",
                             "Reportmnu", "Settimnuother"}) {
      SCOPED_TRACE(item);
      window->menuItem(item)->trigger();
      QApplication::processEvents();
    }
    showUnitInfo(*gs, *host, 0);
    for (const char* name : {"HelpViewer", "FormVer", "FormUnitlist", "FormElist", "Formfleetlist",
                             "FormTextview", "FormSETTEI", "FormUnitinfo"}) {
      QWidget* w = visibleTopLevel(name);
      ASSERT_NE(w, nullptr) << name;
      expectInside(w);
    }
    // The settings window closes only through OK; a display time lets it.
    window->dialogs()->settingsWindow()->hide();
    gs->screen.shell.formSETTEI.visible = false;

    // The modal ones.
    for (const char* item : {"FireRecmnu", "Senkamnu", "Setteimnusize", "gameload", "Nextturnmnu"}) {
      SCOPED_TRACE(item);
      chooseModal(item, [](QWidget* w) { expectInside(w); });
    }
    EXPECT_EQ(gs->uiMode, UI_IDLE);  // Escape on the phase-end question answered no
    EXPECT_FALSE(host->timerRunning(TimerId::ComThinkTimer));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window && w->isVisible()) w->close();
  }

  // A list the side left beyond the screen's edge (a place kept at another scale, another
  // screen) comes back inside it.
  gs->screen.shell.toolWindows[TOOL_OWN_LIST].left = area.right() * ui::TWIPS_PER_PIXEL;
  gs->screen.shell.toolWindows[TOOL_OWN_LIST].top = area.bottom() * ui::TWIPS_PER_PIXEL;
  window->menuItem("unitlistmnu")->trigger();
  QWidget* list = visibleTopLevel("FormUnitlist");
  ASSERT_NE(list, nullptr);
  expectInside(list);
}

// The manual is taller than the screen at 2×: its window is made smaller, its buttons and
// the left edge of its text on the screen; "閉じる" and Escape close it.
TEST_P(WindowPlaces, HelpWindowFitsTheScreenAndClosesByButtonOrEscape) {
  window->menuItem("QRNHELP")->trigger();
  auto* help = dynamic_cast<ui::HelpViewer*>(visibleTopLevel("HelpViewer"));
  ASSERT_NE(help, nullptr);
  expectInside(help);
  const QSize design = ui::twipsSize(ui::HelpViewer::WIDTH, ui::HelpViewer::HEIGHT);
  if (design.height() >= workArea().height()) {
    EXPECT_LT(help->height(), design.height());
  } else {
    EXPECT_EQ(help->size(), design);
  }
  for (QWidget* part : {static_cast<QWidget*>(help->contentsButton()),
                        static_cast<QWidget*>(help->closeButton()),
                        static_cast<QWidget*>(help->browser())}) {
    const QRect onScreen(part->mapToGlobal(QPoint(0, 0)), part->size());
    EXPECT_TRUE(workArea().contains(onScreen)) << part->objectName().toStdString();
  }
  EXPECT_EQ(help->closeButton()->text(), "閉じる");
  QTest::mouseClick(help->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(help->isVisible());

  window->menuItem("QRNHELP")->trigger();
  ASSERT_TRUE(help->isVisible());
  expectInside(help);
  help->browser()->setFocus();
  QTest::keyClick(help->browser(), Qt::Key_Escape);  // from the text, as the player reads
  EXPECT_FALSE(help->isVisible());
}

// Escape closes the informational windows; the side no longer has them open.
TEST_P(WindowPlaces, EscapeClosesTheInformationalWindows) {
  struct Window {
    const char* item;  // nullptr: the ship information, opened by the rules
    const char* name;
    int openBit;       // bit of openWindows, 0 none
  };
  const Window windows[] = {{"unitlistmnu", "FormUnitlist", OWN_LIST_OPEN_BIT},
                            {"Eunitlistmnu", "FormElist", ENEMY_LIST_OPEN_BIT},
                            {"Fleetlistmnu", "Formfleetlist", FLEET_LIST_OPEN_BIT},
                            {nullptr, "FormUnitinfo", UNIT_INFO_OPEN_BIT},
                            {"Reportmnu", "FormTextview", MESSAGE_LOG_OPEN_BIT},
                            {"QRNver", "FormVer", 0}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    if (w.item != nullptr) {
      window->menuItem(w.item)->trigger();
    } else {
      showUnitInfo(*gs, *host, 0);
    }
    QWidget* shown = visibleTopLevel(w.name);
    ASSERT_NE(shown, nullptr);
    if (w.openBit != 0) {
      EXPECT_NE(gs->openWindows[0] & w.openBit, 0);
    }
    QWidget* focus = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keyClick(focus, Qt::Key_Escape);
    window->refreshFromModel();
    EXPECT_FALSE(shown->isVisible());
    if (w.openBit != 0) {
      EXPECT_EQ(gs->openWindows[0] & w.openBit, 0);
    }
  }
  // The battle record and the results table, modal.
  for (const char* item : {"FireRecmnu", "Senkamnu"}) {
    SCOPED_TRACE(item);
    QWidget* shown = nullptr;
    chooseModal(item, [&shown](QWidget* w) {
      shown = w;
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isVisible());
  }
}

// A notch of the wheel scrolls a ship list by three lines, the scroll bar with it; the
// wheel stops at either end, and a list that fits its window does not scroll.
TEST_P(WindowPlaces, TheWheelScrollsTheShipLists) {
  auto wheel = [](QWidget* w, int notches) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  for (const char* item : {"unitlistmnu", "Eunitlistmnu"}) {
    SCOPED_TRACE(item);
    window->menuItem(item)->trigger();
    auto* list = dynamic_cast<ui::ShipListWindow*>(
        visibleTopLevel(std::string(item) == "unitlistmnu" ? "FormUnitlist" : "FormElist"));
    ASSERT_NE(list, nullptr);
    const ShipListScreen& model = list->list();
    ASSERT_GT(model.lineCount, ShipListScreen::SHOWN_LINES + 6);
    wheel(list, -1);  // towards the player: down the list
    EXPECT_EQ(model.scroll, 3);
    EXPECT_EQ(list->scrollBar()->value(), 3);
    wheel(list, -2);
    EXPECT_EQ(model.scroll, 9 < model.scrollMax ? 9 : model.scrollMax);
    wheel(list, 1);
    EXPECT_EQ(model.scroll, (9 < model.scrollMax ? 9 : model.scrollMax) - 3);
    wheel(list, 40);
    EXPECT_EQ(model.scroll, 0);
    wheel(list, -40);
    EXPECT_EQ(model.scroll, model.scrollMax);
    // Half a notch at a time (a fine wheel) scrolls once two halves make a notch.
    wheel(list, 40);
    QWheelEvent half(QPointF(10, 10), list->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -60),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &half);
    EXPECT_EQ(model.scroll, 0);
    QApplication::sendEvent(list, &half);
    EXPECT_EQ(model.scroll, 3);
    list->close();
  }
}

// The saved-game list: its caption with the free space whole, its lines without a
// horizontal scroll bar, the window inside the screen.
TEST_P(WindowPlaces, SlotListIsAsWideAsItsCaptionAndLines) {
  // A game in the last slot: the longest kind of line (both sides played by users, turn 49).
  gs->controller = {YES, YES};
  gs->turnNo = 49;
  ASSERT_FALSE(writeSlot(game.dir.toStdString(), 35, buildSlotImage(*gs)).has_value());
  gs->controller = {YES, NO};
  gs->turnNo = 0;
  chooseModal("gameload", [](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("LISTBOX");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 36);
    EXPECT_TRUE(list->item(35)->text().startsWith("DAT5 "));
    EXPECT_TRUE(w->windowTitle().endsWith("bytes)"));
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < list->count(); ++i) {
      EXPECT_LE(list->visualItemRect(list->item(i)).left() +
                    QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()),
                list->viewport()->width())
          << i;
    }
    // The caption in the game's bold font, beside room for the window's own buttons.
    QFont bold = w->font();
    bold.setBold(true);
    EXPECT_GT(w->width(), QFontMetrics(bold).horizontalAdvance(w->windowTitle()));
    expectInside(w);
  });
}

}  // namespace
}  // namespace volcane
