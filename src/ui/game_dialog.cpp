#include "ui/game_dialog.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMetaMethod>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/display_scale.h"

namespace volcane::ui {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QCursor gameCursor() {
  static const QCursor cursor = [] {
    const QString file = QStringLiteral("cusol.ico");
    if (!QFile::exists(file)) return QCursor(Qt::ArrowCursor);
    const QPixmap picture(file);
    if (picture.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(picture, 0, 0);  // the pointer's tip is the picture's top left corner
  }();
  return cursor;
}

Qt::WindowFlags dialogWindowFlags(bool closeBox) {
  // A caption bar of its own choosing: no system menu, no minimise or maximise button, and
  // a close button only for a window with a control box.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowCloseButtonHint;
  return flags;
}

GameDialog::GameDialog(QWidget* parent, gameState& gs, const char* objectName, int widthTwips,
                       int heightTwips, bool closable)
    : QDialog(parent), gs_(gs), widthTwips_(widthTwips), heightTwips_(heightTwips),
      closable_(closable) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowFlags(dialogWindowFlags(closable_));
  setCursor(gameCursor());
  setFont(gameFont());
}

void GameDialog::applyDisplayScale() {
  setFont(gameFont());
  scaleIndicators(this, displayScale());
  const QSize design = twipsSize(widthTwips_, heightTwips_);
  if (layout()) layout()->activate();
  const QSize size = design.expandedTo(minimumSizeHint()).expandedTo(contentsNeed());
  // A window without a control box has a fixed size, so the window manager offers neither
  // maximising nor resizing.
  if (closable_) {
    resize(size);
  } else {
    setFixedSize(size);
  }
}

void GameDialog::centreOnParent() {
  centreInsideScreen(this);
  placed_ = true;
}

QRect workAreaAt(const QWidget* window, QPoint at) {
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr && window->parentWidget()) screen = window->parentWidget()->window()->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins windowFrameMargins(const QWidget* window) {
  auto marginsOf = [](const QWidget* w) {
    const QRect frame = w->frameGeometry(), client = w->geometry();
    return QMargins(std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
                    std::max(0, frame.right() - client.right()),
                    std::max(0, frame.bottom() - client.bottom()));
  };
  QMargins margins = marginsOf(window);
  const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (main != nullptr && main != window && main->isVisible()) {
    const QMargins m = marginsOf(main);
    margins = QMargins(std::max(margins.left(), m.left()), std::max(margins.top(), m.top()),
                       std::max(margins.right(), m.right()), std::max(margins.bottom(), m.bottom()));
  }
  return margins;
}

void placeInsideScreen(QWidget* window, QRect client) {
  // Placed by the contents, which are known before a window is first shown, so that the
  // window stands at the same place at every showing whatever frame it gets later.
  const QMargins m = windowFrameMargins(window);
  const QRect area = workAreaAt(window, client.center());
  const QSize room(std::max(1, area.width() - m.left() - m.right()),
                   std::max(1, area.height() - m.top() - m.bottom()));
  const QSize size = client.size().boundedTo(room);
  if (size != client.size()) window->setMinimumSize(window->minimumSize().boundedTo(size));
  QRect frame = QRect(client.topLeft(), size).marginsAdded(m);
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  window->setGeometry(frame.marginsRemoved(m));
}

void placeFrameInsideScreen(QWidget* window, QPoint framePos) {
  const QMargins m = windowFrameMargins(window);
  placeInsideScreen(window, QRect(framePos + QPoint(m.left(), m.top()), window->size()));
}

void centreInsideScreen(QWidget* window) {
  const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  const QRect over = main ? main->geometry() : workAreaAt(window, QPoint());
  const QSize size = window->size();
  placeInsideScreen(window, QRect(over.left() + (over.width() - size.width()) / 2,
                                  over.top() + (over.height() - size.height()) / 2, size.width(),
                                  size.height()));
}

void GameDialog::runModal() {
  refresh();
  if (isVisible()) {  // already up: bring it to the front
    raise();
    activateWindow();
    return;
  }
  applyDisplayScale();
  centreOnParent();
  setModal(true);
  exec();
}

void GameDialog::showModeless() {
  refresh();
  if (!isVisible()) {
    applyDisplayScale();
    if (placed_) {
      placeInsideScreen(this, geometry());  // where it was, still inside the screen
    } else {
      centreOnParent();
    }
    setModal(false);
    show();
  }
  raise();
  activateWindow();
}

void GameDialog::reject() {
  // Escape and the close box: only windows with a control box react. Where the rules keep
  // track of the window they are told and hide it themselves; otherwise it just goes away.
  if (!closable_) return;
  if (isSignalConnected(QMetaMethod::fromSignal(&GameDialog::closeBoxClicked))) {
    emit closeBoxClicked();
  } else {
    hide();
  }
}

void GameDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

bool setListLines(QListWidget* list, const std::vector<std::string>& lines) {
  bool same = list->count() == static_cast<int>(lines.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->item(i)->text() == qs(lines[static_cast<std::size_t>(i)]);
  if (same) return false;
  list->clear();
  for (const std::string& line : lines) list->addItem(qs(line));
  return true;
}

GameDialog::MessageLabels GameDialog::layOutMessage(std::initializer_list<QPushButton*> buttons) {
  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* text = new QLabel(this);
  text->setObjectName("text1");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(image);
  top->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) {
    row->addWidget(b);
    row->addStretch(1);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(row);
  return {image, text};
}

}  // namespace volcane::ui
