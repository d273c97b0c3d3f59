/*
 * Shows an HTML manual in a separate top-level window, with a contents button, back and forward
 * buttons, and a close button. openManual checks the file, then loads either the manual or an
 * in-window error page. It resets the browsing history, places the window, then shows and raises
 * it. showContents reloads the remembered file, but only if it was found. The browser's history
 * signals drive the back and forward buttons, and applyDisplayScale sizes the window from its
 * twips design size.
 */
#include "ui/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/display_scale.h"
#include "ui/game_dialog.h"

namespace volcane::ui {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpViewer");
  setWindowTitle(QStringLiteral("ヴォルカネ ヘルプ"));
  setCursor(gameCursor());
  back_ = new QPushButton(QStringLiteral("← 戻る"), this);
  back_->setObjectName("HelpBack");
  forward_ = new QPushButton(QStringLiteral("進む →"), this);
  forward_->setObjectName("HelpForward");
  contents_ = new QPushButton(QStringLiteral("目次"), this);
  contents_->setObjectName("HelpContents");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser");
  // Links inside the manual open in the browser itself, while external links go to the desktop's
  // handler.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName("HelpClose");
  // Both start disabled and are enabled later by the browser's availability signals.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents_, &QPushButton::clicked, this, &HelpViewer::showContents);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  applyDisplayScale();
}

void HelpViewer::applyDisplayScale() {
  setFont(gameFont(10.5));
  browser_->setFont(gameFont(10.5));
  // 9600 × 9000 twips is 640 × 600 px at 1× and 1280 × 1200 px at 2×, never smaller than the
  // layout's minimum.
  const QSize size = twipsSize(WIDTH, HEIGHT).expandedTo(minimumSizeHint());
  // A visible window keeps its top-left corner and is clamped into the screen; a hidden one is
  // only resized.
  if (isVisible()) {
    placeInsideScreen(this, QRect(geometry().topLeft(), size));
  } else {
    resize(size);
  }
}

void HelpViewer::openManual(const QString& file) {
  file_ = file;
  const QFileInfo info(file);
  // A directory or an unreadable file counts as missing.
  found_ = info.isFile() && info.isReadable();
  if (found_) {
    // The manual's own folder becomes the search path, so its relative picture names resolve.
    browser_->setSearchPaths({info.absolutePath()});
    browser_->clearHistory();
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // Clearing again after loading leaves no back entry to a previous manual.
    browser_->clearHistory();
  } else {
    browser_->clearHistory();
    // The file name is HTML-escaped, so it shows literally inside the error page.
    browser_->setHtml(
        QStringLiteral("<h2>ヘルプが見つかりません</h2>"
                       "<p>ヘルプファイル <b>%1</b> がありません。</p>"
                       "<p>ゲームのフォルダーにヘルプファイルと help フォルダーがあるか"
                       "確かめてください。セットアップをやり直すと入れ直されます。</p>")
            .arg(info.fileName().toHtmlEscaped()));
  }
  back_->setEnabled(false);
  forward_->setEnabled(false);
  // Centred on the main window the first time, later where the player left it; inside the
  // screen either way, made smaller where the screen is.
  if (!placed_) {
    centreInsideScreen(this);
    placed_ = true;
  } else if (!isVisible()) {
    // If the window is hidden after an earlier showing, it reappears at its last geometry, pulled
    // back inside the current screen; a visible window stays where it is.
    placeInsideScreen(this, geometry());
  }
  show();
  raise();
  activateWindow();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpViewer::showContents() {
  // With no manual found there is nothing to go back to, so the error page stays.
  if (!found_) return;
  browser_->setSource(QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath()));
}

}  // namespace volcane::ui
