// The end of a game in the real main window at 1× and 2×: the user's phase of scenario 2
// ends with the enemy's last ship sunk, and the results table, each navy's battle record,
// the victory text and the result box follow one another, each with its button holding the
// focus and inside the screen, each closed from the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "ui/main_window.h"
#include "window_game.h"

namespace volcane {
namespace {

void rememberScale(double scale) {
  QSettings settings(QStringLiteral("Volcane"), QStringLiteral("volcane"));
  settings.setValue(QStringLiteral("displayScale"), scale);
  settings.sync();
}

// A modal window as the player met it.
struct Met {
  QString name;        // object name, or the text of a message box
  QString button;      // the caption of the button with the focus
  bool inside = true;  // the window with its frame inside the screen's work area
};

// Calls back with every window as it is shown.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) {
    qApp->installEventFilter(this);
  }
  ~ShowWatcher() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow()) shown_(w);
    }
    return false;
  }

 private:
  std::function<void(QWidget*)> shown_;
};

class GameEndWindows : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    rememberScale(GetParam());
    if (!game.open(2)) GTEST_SKIP() << "qrndatae could not lay out the working directory";
    game.begin(2);
    gs = game.gs.get();
  }
  void TearDown() override {
    game.close();
    rememberScale(1.0);
  }

  testing_ui::WindowGame game;
  gameState* gs = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Scales, GameEndWindows, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1.0 ? "One" : "Twice"; });

TEST_P(GameEndWindows, EachEndWindowHasAFocusedButtonAndClosesFromTheKeyboard) {
  // The Graf Spee, side 1's only ship, has gone down: the victory script gives side 0 the
  // game as the phase ends.
  const int spee = UNITS_PER_SIDE;
  ASSERT_EQ(gs->unitCount[1], 1);
  gs->up[12][spee] = 1;
  gs->up[10][spee] = gs->up[7][spee];
  gs->shipsLeft[1] = 0;

  // Every modal window is noted as it shows (the same window may show twice in a row, as
  // the battle record does) and closed from the keyboard: Enter where the button with the
  // focus is to be pressed, Escape on the first battle record and on the result box.
  std::vector<Met> met;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  int records = 0;
  ShowWatcher watcher([&](QWidget* w) {
    if (!w->isModal() || w->objectName() == "FormAnime") return;
    QTimer::singleShot(10, w, [&, w] {
      Met m;
      auto* box = qobject_cast<QMessageBox*>(w);
      m.name = box ? box->text() : w->objectName();
      auto* focus = qobject_cast<QPushButton*>(w->focusWidget());
      m.button = focus ? focus->text() : QString();
      m.inside = area.contains(w->frameGeometry());
      met.push_back(m);
      Qt::Key key = Qt::Key_Return;
      if (m.name == "FormUnitRec" && records++ == 0) key = Qt::Key_Escape;
      if (box != nullptr) key = Qt::Key_Escape;
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key);
    });
  });

  // A window its key did not close would hold the test for ever: it fails instead.
  QObject guard;
  QTimer::singleShot(15000, &guard, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isModal() && w->isVisible()) {
        ADD_FAILURE() << w->objectName().toStdString() << " stayed open";
        w->hide();
      }
    }
  });
  game.window->menuItem("Nextturnmnu")->trigger();  // "ﾌｪｲｽﾞを終了します": Enter gives Ｏ Ｋ
  for (int i = 0; i < 2000 && !(gs->uiMode == UI_NO_GAME && gs->phaseEndBusy == 0 &&
                                QApplication::activeModalWidget() == nullptr);
       ++i)
    QTest::qWait(5);
  ASSERT_EQ(gs->uiMode, UI_NO_GAME);

  // The question, then the end of the game in its order; a promotion may follow the result.
  QStringList names;
  for (const Met& m : met) names << m.name;
  ASSERT_GE(met.size(), 6u) << names.join(", ").toStdString();
  const QStringList expected = {"FormSelect",   "FormMapreport", "FormUnitRec", "FormUnitRec",
                                "FormTextview", QString::fromStdString(gs->countryName[0] + "の勝利です")};
  EXPECT_EQ(names.mid(0, 6), expected);
  for (std::size_t i = 1; i < 5; ++i) {
    SCOPED_TRACE(met[i].name.toStdString());
    EXPECT_EQ(met[i].button, "閉じる");
    EXPECT_TRUE(met[i].inside);
  }
  EXPECT_FALSE(met[5].button.isEmpty());  // the result box's own button
  EXPECT_TRUE(met[5].inside);
  // Every window went away when its key was pressed.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != game.window.get() && w->isVisible()) ADD_FAILURE() << w->objectName().toStdString() << " stayed";
}

}  // namespace
}  // namespace volcane
