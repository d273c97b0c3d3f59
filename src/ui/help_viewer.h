// The help viewer "ヴォルカネ ヘルプ": the HTML manual (qrnhelp2.html and its pictures under
// help/ in the working directory) with back, forward, contents and close buttons (Escape
// closes it too). A missing manual is reported inside the window.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace volcane::ui {

class HelpViewer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int WIDTH = 9600, HEIGHT = 9000;  // twips

  explicit HelpViewer(QWidget* parent);

  // Opens a manual at its contents (the top of the file) and shows the window.
  void openManual(const QString& file);

  // Back to the contents of the manual now open.
  void showContents();

  QTextBrowser* browser() const { return browser_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* forwardButton() const { return forward_; }
  QPushButton* contentsButton() const { return contents_; }
  QPushButton* closeButton() const { return close_; }
  bool manualFound() const { return found_; }

  void applyDisplayScale();

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Escape closes the window

 private:
  QTextBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
  QPushButton* contents_;
  QPushButton* close_;
  QString file_;
  bool found_ = false;
  bool placed_ = false;
};

}  // namespace volcane::ui
