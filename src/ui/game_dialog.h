// What every dialog and secondary window of the game shares: the game's font and cursor,
// a size in twips at the display scale, centring on the main window, and showing modally
// until the rules hide the window again.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "state/game_state.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace volcane::ui {

QString qs(const std::string& text);

// Shows `lines` in a list box, replacing its items only when they differ (so the selection
// and scroll position survive a repaint that changes nothing); true when they were replaced.
bool setListLines(QListWidget* list, const std::vector<std::string>& lines);

// The mouse pointer of the game's windows (cusol.ico in the working directory); the
// platform's arrow when the file is missing.
QCursor gameCursor();

// The work area (the screen without its panels) of the screen a window is to stand on: the
// screen under `at`, else the main window's, else the first screen.
QRect workAreaAt(const QWidget* window, QPoint at);

// How far a window's frame reaches beyond its contents: known once the window has been
// shown; until then the frame the window manager gave the main window stands in for it.
QMargins windowFrameMargins(const QWidget* window);

// Puts the window's contents at `client`, moved and, where the window is larger than the
// work area, shrunk, so that the window with its frame stands inside the work area.
void placeInsideScreen(QWidget* window, QRect client);
// The same for a window whose frame is to stand at framePos (where the player left it).
void placeFrameInsideScreen(QWidget* window, QPoint framePos);
// The window's contents centred on the main window's (the parent's window), inside the
// work area.
void centreInsideScreen(QWidget* window);

// The window flags of the game's dialogs: a caption, no minimise or maximise button, a close
// button only when closeBox.
Qt::WindowFlags dialogWindowFlags(bool closeBox);

class GameDialog : public QDialog {
  Q_OBJECT
 public:
  // widthTwips/heightTwips: the window's design size; it grows when the text needs more.
  // closable: false for the windows without a control box, which close only through their
  // own buttons (neither the close box nor Escape closes them).
  GameDialog(QWidget* parent, gameState& gs, const char* objectName, int widthTwips,
             int heightTwips, bool closable);

  // Repaints the window from the screen model.
  virtual void refresh() = 0;

  // New size and fonts after the display scale changed.
  virtual void applyDisplayScale();

  // Paints, centres on the main window and shows modally; returns when the window is hidden.
  void runModal();
  // Paints, centres (the first time) and shows modelessly.
  void showModeless();

  // Centres the window on its parent (or on the screen without one).
  void centreOnParent();

  void reject() override;

 signals:
  // The player closed the window with its close box (only windows that have one).
  void closeBoxClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;

  // What the window's texts need beyond its design size and its layout's least size (the
  // whole caption, the widest line of a list); empty when nothing.
  virtual QSize contentsNeed() const { return {}; }

  // The layout of the question and message boxes: the picture `Image1` at the left, the
  // centred, wrapping message `text1` beside it, and the buttons centred in a row below.
  struct MessageLabels {
    QLabel* image;
    QLabel* text;
  };
  MessageLabels layOutMessage(std::initializer_list<QPushButton*> buttons);
  gameState& gs_;

 private:
  int widthTwips_, heightTwips_;
  bool closable_;
  bool placed_ = false;
};

}  // namespace volcane::ui
