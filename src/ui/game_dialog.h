// What every dialog and secondary window of the game shares: the game's font and cursor,
// a size in twips at the display scale, centring on the main window, and showing modally
// until the rules hide the window again.
#pragma once

#include <QDialog>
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
