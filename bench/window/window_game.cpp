// The real main window through a computer-against-computer game, for its memory: scenario 5
// on the 26 x 22 map with search on, no animations, sounds or information boxes, played
// until the given turn (50 by default) or the game's end. Prints the resident memory at the
// title and at the end, in kB, as "title_rss_kb N", "turns T", "end_rss_kb N", "peak_rss_kb N".
//
//   volcane_window_game DIR [TURNS]     DIR: a working directory laid out by qrndatae
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "state/game_state.h"
#include "ui/hand_over_window.h"
#include "ui/main_window.h"
#include "ui/map_size_window.h"
#include "ui/qt_host.h"
#include "ui/settings_window.h"
#include "ui/windows.h"

using namespace volcane;

namespace {

// A field of /proc/self/status in kB.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

// Lets the event loop run until done() holds or ms have passed; false on the timeout.
template <typename Done>
bool runUntil(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: volcane_window_game DIR [TURNS]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  QApplication::setFont(font);
  const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int turns = argc > 2 ? std::atoi(argv[2]) : 50;
  QDir::setCurrent(dir);

  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  QtHost host;
  MainWindow window(*gs, host, dir.toStdString());
  if (!window.startUp("")) {
    std::fprintf(stderr, "volcane_window_game: %s is not laid out (run qrndatae)\n", argv[1]);
    return 1;
  }
  window.show();
  QWidget* title = window.findChild<QWidget*>("DSPPicture");
  runUntil([] { return false; }, 500);  // the title painted and settled
  std::printf("title_rss_kb %ld\n", statusKb("VmRSS"));

  // Past the title, the largest map, then scenario 5 with the computer on both sides.
  host.fireTimer(TimerId::DSPtitleTimer);
  QTest::mouseClick(title, Qt::LeftButton);
  window.mapSizeWindow()->option(6)->click();
  window.mapSizeWindow()->hide();

  // Every modal window answered as a player who only watches would.
  QTimer modals;
  bool listed = false, settled = false;
  QObject::connect(&modals, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || !w->isVisible()) return;
    const QString name = w->objectName();
    if (name == "FormMapsel" && !listed) {
      auto* list = w->findChild<QListWidget*>("LISTBOX");
      if (list == nullptr || list->count() < 4) return;
      listed = true;
      QTimer::singleShot(0, [list, w] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      });
    } else if (name == "FormSETTEI" && !settled) {
      settled = true;
      auto* s = window.dialogs()->settingsWindow();
      s->sakutekiOption(0)->click();
      s->player1Option(1)->click();
      s->player2Option(3)->click();
      s->animeCheck()->setChecked(false);
      s->seCheck()->setChecked(false);
      s->timewaitset()->setCurrentIndex(1);
      emit s->timewaitset()->activated(1);
      QTimer::singleShot(0, [s] { QTest::mouseClick(s->okButton(), Qt::LeftButton); });
    } else if (name == "FormSelect") {
      auto* ok = w->findChild<QPushButton*>("CommandOK");
      QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    } else if (name == "FormPlayer") {
      auto* form = static_cast<ui::HandOverWindow*>(w);
      QTimer::singleShot(0, form, [form] { form->timer1Elapsed(); });
    } else if (name == "FormText") {
      auto* b = w->findChild<QPushButton*>("Command1");
      QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
    } else {
      QTimer::singleShot(0, w, [w] { w->close(); });
    }
  });
  modals.start(5);
  window.menuItem("FILELOAD")->trigger();
  if (!runUntil([&] { return gs->uiMode != UI_NO_GAME; }, 30000) || gs->scenarioNo != 5) {
    std::fprintf(stderr, "volcane_window_game: scenario 5 did not start\n");
    return 1;
  }
  const bool reached = runUntil(
      [&] { return gs->turnNo >= turns || gs->uiMode == UI_NO_GAME; }, 30 * 60 * 1000);
  runUntil([] { return false; }, 300);
  std::printf("turns %d%s\n", static_cast<int>(gs->turnNo), reached ? "" : " (timed out)");
  std::printf("end_rss_kb %ld\n", statusKb("VmRSS"));
  std::printf("peak_rss_kb %ld\n", statusKb("VmHWM"));
  modals.stop();
  return reached ? 0 : 1;
}
