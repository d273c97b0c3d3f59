/*
 * Drives the game's real windows from the event loop without anyone at the screen. Free helpers
 * choose the offscreen platform, set the font and working directory, run the event loop until a
 * condition holds, and read memory fields of the process. WindowDriver keeps references to the
 * main window, game state and host. startScenario clicks through the title and map size window,
 * then starts the modals_ timer. On each tick look() finds the active modal window, offers it to
 * the interceptor and lets answer() pick a reply by the window's object name; listed_ and settled_
 * let the scenario list and settings window be answered once per start.
 */
#include "window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <fstream>

#include "state/game_state.h"
#include "ui/hand_over_window.h"
#include "ui/main_window.h"
#include "ui/map_size_window.h"
#include "ui/qt_host.h"
#include "ui/settings_window.h"
#include "ui/windows.h"

namespace volcane::tools {

namespace {

constexpr int LOOK_MS = 5;           // how often the modal windows are looked at
constexpr int WAKE_MS = 10;          // the longest wait for an event before done() is asked
constexpr int ANSWER_AGAIN_MS = 50;  // a window answered stays answered this long

// A click delivered once the current event has been handled: a modal window's own event
// loop must be running when its button is pressed.
void clickLater(QWidget* w) {
  if (w == nullptr) return;
  // Passing w as the context means the queued click is dropped if w is destroyed before it runs.
  QTimer::singleShot(0, w, [w] { QTest::mouseClick(w, Qt::LeftButton); });
}

// A check box set through a click, as the player sets it: the window tells the game.
void setChecked(QCheckBox* box, bool on) {
  // The box is clicked only when its state differs, so a repeated call with the same value does
  // nothing.
  if (box->isChecked() != on) box->click();
}

}  // namespace

void chooseOffscreenPlatform() {
  // Qt reads this when the QApplication is built, so setting it later has no effect; a platform
  // already chosen is left as it is.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString enterWorkingDirectory(const char* dir) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setStyleHint(QFont::TypeWriter);
  QApplication::setFont(font);
  // Line buffering lets each printed line appear at once even when standard output is a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The path is resolved against the old current directory before it is replaced.
  const QString path = QDir(QString::fromLocal8Bit(dir)).absolutePath();
  QDir::setCurrent(path);
  return path;
}

bool runUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  // Its timeouts are events, so WaitForMoreEvents returns at least every WAKE_MS; without it a
  // quiet loop could block and never ask done() again.
  QTimer wake;  // ends the wait for events often enough to ask done() again
  wake.start(WAKE_MS);
  while (!done()) {
    // The timeout is checked only between event batches, so the wait can run slightly past ms.
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Since done() never holds, this always waits the full ms.
void settle(int ms) { runUntil([] { return false; }, ms); }

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

WindowDriver::WindowDriver(MainWindow& window, gameState& gs, QtHost& host)
    : window_(window), gs_(gs), host_(host) {
  clock_.start();
  modals_.setInterval(LOOK_MS);
  // Nothing is answered until startScenario starts this timer.
  QObject::connect(&modals_, &QTimer::timeout, [this] { look(); });
  QObject::connect(&progress_, &QTimer::timeout, [this] {
    std::fprintf(stderr, "%s\n", progressLine().c_str());
  });
}

WindowDriver::~WindowDriver() = default;

bool WindowDriver::startScenario(const GameSettings& settings, int ms) {
  settings_ = settings;
  listed_ = settled_ = false;
  host_.fireTimer(TimerId::DSPtitleTimer);
  QTest::mouseClick(window_.findChild<QWidget*>("DSPPicture"), Qt::LeftButton);
  window_.mapSizeWindow()->option(settings.mapSizeOption)->click();
  window_.mapSizeWindow()->hide();
  // Polling begins before the load menu so the scenario list and settings window get answered.
  modals_.start();
  return startAgain(ms);
}

bool WindowDriver::startAgain(int ms) {
  // Clearing settled_ keeps the wait from ending on the previous game's uiMode.
  listed_ = settled_ = false;
  window_.menuItem("FILELOAD")->trigger();
  return runUntil([this] { return gs_.uiMode != UI_NO_GAME && settled_; }, ms);
}

void WindowDriver::look() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr || !w->isVisible()) return;
  // Answered a moment ago: the answer is on its way.
  if (w == answered_ && clock_.elapsed() - answeredAt_ < ANSWER_AGAIN_MS) return;
  // A taken window leaves answered_ unchanged, so it is offered again on the next tick.
  if (intercept_ && intercept_(w)) return;
  answer(w);
}

void WindowDriver::answer(QWidget* w) {
  const QString name = w->objectName();
  if (qEnvironmentVariableIsSet("VOLCANE_DRIVER_TRACE")) {
    QString text;
    for (const QLabel* l : w->findChildren<QLabel*>()) text += l->text() + " | ";
    for (const QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>()) text += t->toPlainText() + " | ";
    for (const QTextEdit* t : w->findChildren<QTextEdit*>()) text += t->toPlainText() + " | ";
    std::fprintf(stderr, "answer: turn %d side %d %s \"%s\" %s\n", gs_.turnNo, gs_.phaseSide,
                 name.toLocal8Bit().constData(), w->windowTitle().toLocal8Bit().constData(),
                 text.simplified().left(300).toLocal8Bit().constData());
  }
  if (name == "FormAnime") return;  // closes itself after its last frame
  if (name == "FormMapsel") {
    if (listed_) return;
    auto* list = w->findChild<QListWidget*>("LISTBOX");
    // Row 3 needs at least four entries; until then listed_ stays false and a later tick tries
    // again.
    if (list == nullptr || list->count() <= settings_.scenarioRow) return;  // still filling
    listed_ = true;
    const int row = settings_.scenarioRow;
    // The row's rectangle centre is clicked, then Command1, from inside the modal window's own
    // loop.
    QTimer::singleShot(0, w, [list, w, row] {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(row)).center());
      QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
  } else if (name == "FormSETTEI") {
    if (settled_) return;
    settled_ = true;
    ui::SettingsWindow* s = window_.dialogs()->settingsWindow();
    s->sakutekiOption(settings_.search ? 0 : 1)->click();
    s->player1Option(settings_.firstByComputer ? 1 : 0)->click();
    s->player2Option(settings_.secondByComputer ? 3 : 2)->click();
    setChecked(s->animeCheck(), false);
    setChecked(s->seCheck(), false);
    s->timewaitset()->setCurrentIndex(settings_.displayTime);
    // setCurrentIndex does not emit activated, so it is emitted here for the window's handler to
    // see the choice.
    emit s->timewaitset()->activated(settings_.displayTime);
    // The OK click is queued so the choices above are handled first.
    clickLater(s->okButton());
  } else if (name == "FormSelect") {
    clickLater(w->findChild<QPushButton*>("CommandOK"));
  } else if (name == "FormPlayer") {
    auto* form = static_cast<ui::HandOverWindow*>(w);
    QTimer::singleShot(0, form, [form] { form->timer1Elapsed(); });
  } else if (name == "FormText") {
    clickLater(w->findChild<QPushButton*>("Command1"));
  } else {
    // Any other modal window is closed, again through the queue.
    QTimer::singleShot(0, w, [w] { w->close(); });
  }
  answered_ = w;
  answeredAt_ = clock_.elapsed();
}

std::string WindowDriver::progressLine() const {
  // arg() fills the lowest-numbered placeholder first, so the ship counts, passed last, fill %9
  // and %10 after the side.
  QString line = QStringLiteral("progress: turn %1 side %2 ships %9/%10 uiMode %3 busy %4/%5/%6/%7 effects %8")
                     .arg(gs_.turnNo)
                     .arg(gs_.phaseSide)
                     .arg(gs_.uiMode)
                     .arg(gs_.computerBusy)
                     .arg(gs_.animationBusy)
                     .arg(gs_.messageBusy)
                     .arg(gs_.textBusy)
                     .arg(gs_.effectQueue.size())
                     .arg(gs_.shipsLeft[0])
                     .arg(gs_.shipsLeft[1]);
  line += QStringLiteral(" timers");
  for (int t = 0; t < TIMER_COUNT; ++t)
    if (host_.timerRunning(static_cast<TimerId>(t)))
      line += QStringLiteral(" ") + QString::fromLatin1(timerName(static_cast<TimerId>(t)));
  const QWidget* modal = QApplication::activeModalWidget();
  line += QStringLiteral(" modal ") + (modal != nullptr ? modal->objectName() : QStringLiteral("-"));
  line += QStringLiteral(" windows");
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) line += QStringLiteral(" ") + w->objectName();
  return line.toStdString();
}

void WindowDriver::reportProgress(int ms) {
  // Zero or less stops the reports; start() on a running timer restarts it with the new interval.
  if (ms <= 0) {
    progress_.stop();
    return;
  }
  progress_.start(ms);
}

}  // namespace volcane::tools
