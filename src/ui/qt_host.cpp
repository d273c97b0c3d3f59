/*
 * Implements the Host interface with Qt: one QTimer per timer id, message boxes, windows built
 * lazily by id, wave playback through players taken in turn, and starting the set-up program.
 * Timeouts call the timer handlers and then the after-rules callback so the windows follow the
 * rules. Choices and windows go first to an installed handler (choice handler, GameWindows
 * dialogs); only without one, or for ids the dialogs don't handle, do plain Qt widgets or message
 * boxes answer. Each sound file is checked, and its verdict cached, before the sound module is
 * loaded with the first sound.
 */
#include "ui/qt_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <span>

#include "ui/display_scale.h"
#include "ui/sound_effects.h"
#include "ui/wave_check.h"
#include "ui/windows.h"

namespace volcane {

namespace {

// The names follow WindowId's order, and an id past the table gives "?"; they serve only as the
// title and text of showModal's fallback box.
const char* windowIdName(WindowId id) {
  static constexpr const char* names[] = {
      "FormSelect", "FormText",   "FormTextview", "FormMapsel",    "FormSETTEI", "FormPlayer",
      "FormStaff",  "FormVer",    "FormUnitinfo", "FormUnitlist",  "FormElist",  "Formfleetlist",
      "FormUnitRec", "WmapForm",  "formMAPSIZE",  "FormAnime",    "FormMapreport"};
  const auto i = static_cast<std::size_t>(id);
  return i < std::size(names) ? names[i] : "?";
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Each timer is parented to the host and is deleted with it; the lambda captures its own index so
// each timeout reaches onTimeout with the right id.
QtHost::QtHost(QObject* parent) : QObject(parent) {
  for (int i = 0; i < TIMER_COUNT; ++i) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(timerName(static_cast<TimerId>(i))));
    connect(timer, &QTimer::timeout, this, [this, i] { onTimeout(static_cast<TimerId>(i)); });
    timers_[i] = timer;
  }
}

QtHost::~QtHost() = default;

// Dropping any pending maker makes window() return this widget instead of building another one;
// ids out of range are ignored.
void QtHost::registerWindow(WindowId id, QWidget* window) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= windows_.size()) return;
  windows_[i] = window;
  makers_[i] = nullptr;
}

void QtHost::registerWindow(WindowId id, std::function<QWidget*()> make) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= windows_.size()) return;
  windows_[i] = nullptr;
  makers_[i] = std::move(make);
}

QWidget* QtHost::window(WindowId id) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= windows_.size()) return nullptr;
  // The maker is moved out and cleared before it runs, so it runs at most once; if the widget it
  // made is later deleted, the QPointer turns null and window() returns nullptr.
  if (makers_[i]) {
    const std::function<QWidget*()> make = std::move(makers_[i]);
    makers_[i] = nullptr;
    const ui::DisplayScaleHeld held;  // the window is built under one reading of the scale
    windows_[i] = make();
  }
  return windows_[i].data();
}

// Never calls a maker, so hideWindow builds nothing for a window that was never shown.
QWidget* QtHost::windowIfMade(WindowId id) const {
  const auto i = static_cast<std::size_t>(id);
  return i < windows_.size() ? windows_[i].data() : nullptr;
}

bool QtHost::showChoice(const std::string& text, const std::string& title,
                        const std::string& firstButton, const std::string& secondButton) {
  // The choice handler wins over the dialogs, and unlike the dialogs path it is not followed by
  // afterRules_.
  if (choice_) return choice_(text, title, firstButton, secondButton);
  if (dialogs_) {
    const bool first = dialogs_->askChoice(text, title, firstButton, secondButton);
    if (afterRules_) afterRules_();
    return first;
  }
  // The first button is the default; the second button or closing the box both return false.
  QMessageBox box(QMessageBox::Question, qs(title), qs(text), QMessageBox::NoButton, main_);
  box.setObjectName("FormSelect");
  ui::scaleMessageBox(box);
  QPushButton* first = box.addButton(qs(firstButton), QMessageBox::YesRole);
  box.addButton(qs(secondButton), QMessageBox::NoRole);
  box.setDefaultButton(first);
  box.exec();
  return box.clickedButton() == first;
}

MessageResult QtHost::messageBox(const std::string& text, const std::string& caption,
                                 MessageIcon icon, MessageButtons buttons) {
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case MessageIcon::None: qicon = QMessageBox::NoIcon; break;
    case MessageIcon::Critical: qicon = QMessageBox::Critical; break;
    case MessageIcon::Question: qicon = QMessageBox::Question; break;
    case MessageIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case MessageIcon::Information: qicon = QMessageBox::Information; break;
  }
  QMessageBox box(qicon, qs(caption), qs(text), QMessageBox::NoButton, main_);
  ui::scaleMessageBox(box);
  // Escape picks No, and only a click on Yes returns Yes. Any other button kind gets a single OK
  // and always returns Ok.
  if (buttons == MessageButtons::YesNo) {
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    yes->setObjectName("Yes");
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    no->setObjectName("No");
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MessageResult::Yes : MessageResult::No;
  }
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  ok->setObjectName("Ok");
  box.setDefaultButton(ok);
  box.exec();
  return MessageResult::Ok;
}

void QtHost::startTimer(TimerId id, int intervalMs) {
  const int i = static_cast<int>(id);
  if (i < 0 || i >= TIMER_COUNT) return;
  // An interval of zero or less stops the timer instead of starting it.
  if (intervalMs <= 0) {
    timers_[i]->stop();
    return;
  }
  timers_[i]->start(intervalMs);
}

void QtHost::stopTimer(TimerId id) {
  const int i = static_cast<int>(id);
  if (i >= 0 && i < TIMER_COUNT) timers_[i]->stop();
}

bool QtHost::timerRunning(TimerId id) const {
  const int i = static_cast<int>(id);
  return i >= 0 && i < TIMER_COUNT && timers_[i]->isActive();
}

// timerRunning checks the range first, so an id out of range or a stopped timer gives 0 before the
// array is indexed.
int QtHost::timerInterval(TimerId id) const {
  return timerRunning(id) ? timers_[static_cast<int>(id)]->interval() : 0;
}

// The handler runs synchronously here; the QTimer's own schedule is left as it was.
bool QtHost::fireTimer(TimerId id) {
  if (!timerRunning(id)) return false;
  onTimeout(id);
  return true;
}

void QtHost::onTimeout(TimerId id) {
  if (handlers_) handlers_->onTimer(id);
  if (afterRules_) afterRules_();
}

// A cache hit needs both the same size and the same modification time. A file over
// MAX_SOUND_FILE_BYTES, or one that fails to open, is recorded as unplayable without being read,
// and negative verdicts are cached too.
bool QtHost::soundFilePlayable(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;  // missing, or a folder or pipe that is no wave file
  const CheckedSound now{info.size(), info.lastModified(), false};
  const auto known = checkedSounds_.constFind(path);
  if (known != checkedSounds_.cend() && known->size == now.size && known->changed == now.changed)
    return known->playable;
  CheckedSound checked = now;
  QFile file(path);
  if (now.size <= static_cast<qint64>(MAX_SOUND_FILE_BYTES) && file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.read(static_cast<qint64>(MAX_SOUND_FILE_BYTES) + 1);
    checked.playable = playableWave(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size())));
  }
  checkedSounds_.insert(path, checked);
  return checked.playable;
}

void QtHost::playSound(const std::string& fileName) {
  // A sound whose file is missing or damaged is skipped without taking a player: a damaged
  // wave file handed to the sound library can stop the game for good.
  const QString path = QDir(workingDirectory_).absoluteFilePath(qs(fileName));
  if (!soundFilePlayable(path)) return;
  // Six players taken in turn, so up to six sounds overlap; a seventh reuses the first.
  const int i = nextPlayer_;
  // With nextPlayer_ at 5 this sound takes player 5 and the next one wraps to 0.
  nextPlayer_ = (nextPlayer_ + 1) % SOUND_PLAYERS;
  ++soundsStarted_;
  // The flag is set before loading, so a load that returns null is not retried; later sounds still
  // advance the counters but play nothing.
  if (!soundLoaded_) {
    soundLoaded_ = true;
    sound_.reset(loadSoundEffects(this));
  }
  if (sound_) sound_->play(i, path);
}

bool QtHost::fileExists(const std::string& fileName) const {
  return QFileInfo::exists(QDir(workingDirectory_).absoluteFilePath(qs(fileName)));
}

void QtHost::showAnimationFrame(int picture, int frame) {
  if (showAnim_) showAnim_(picture, frame);
}

void QtHost::hideAnimation() {
  if (hideAnim_) hideAnim_();
}

void QtHost::showModal(WindowId id) {
  // The main window shows what the rules left before the modal window takes over.
  if (afterRules_) afterRules_();
  if (dialogs_ && ui::GameWindows::handles(id)) {
    dialogs_->showModal(id);
    // Run again after the dialog closes so the main window shows what the dialog changed.
    if (afterRules_) afterRules_();
    return;
  }
  QWidget* w = window(id);
  if (!w) {
    // The window is not part of this program yet: say which one would have opened.
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(windowIdName(id)),
                    QString::fromLatin1(windowIdName(id)), QMessageBox::NoButton, main_);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return;
  }
  // A QDialog runs its own modal loop.
  if (auto* dialog = qobject_cast<QDialog*>(w)) {
    dialog->exec();
    return;
  }
  // A plain window: modal until it is hidden.
  const Qt::WindowModality before = w->windowModality();
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!w->isVisible()) loop.quit();
  });
  poll.start(30);
  loop.exec();
  w->setWindowModality(before);
}

void QtHost::showWindow(WindowId id) {
  if (dialogs_ && ui::GameWindows::handles(id)) {
    dialogs_->show(id);
    return;
  }
  // window() builds a lazily registered window now if needed, and raise brings an existing one to
  // the front.
  if (QWidget* w = window(id)) {
    w->show();
    w->raise();
  }
}

void QtHost::hideWindow(WindowId id) {
  if (dialogs_ && ui::GameWindows::handles(id)) {
    dialogs_->hide(id);
    return;
  }
  if (QWidget* w = windowIfMade(id)) w->hide();
}

void QtHost::repaintNow() {
  if (main_) main_->repaint();
}

void QtHost::popupMenu(PopupMenuId id, int xTwips, int yTwips) {
  if (popup_) popup_(id, xTwips, yTwips);
}

Host::ScreenPixels QtHost::screenPixels() const {
  // The screen as the game's geometry sees it: at a larger display scale fewer twips fit.
  ScreenPixels pixels;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->availableGeometry().size();
    const double scale = ui::displayScale();
    // For example, an available 1920×1040 at scale 1.5 gives 1280×693, since 1040/1.5 = 693.3 is
    // truncated. With no primary screen the ScreenPixels defaults are returned.
    pixels.width = static_cast<int>(size.width() / scale);
    pixels.height = static_cast<int>(size.height() / scale);
  }
  return pixels;
}

bool QtHost::startSetupProgram() {
  // Only the copy installed beside the game is trusted, never one found in the working
  // directory or on the search path.
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/qrndatae");
  // The absolute working directory is both the program's only argument and its working directory.
  const QString dir = QDir(workingDirectory_).absolutePath();
  if (!startDetached(program, {dir}, dir)) return false;
  // Recorded only after a successful start, so setupProgramStarted stays empty after a failure.
  setupStarted_ = program;
  return true;
}

bool QtHost::startDetached(const QString& program, const QStringList& arguments,
                           const QString& workingDirectory) {
  return QProcess::startDetached(program, arguments, workingDirectory);
}

}  // namespace volcane
