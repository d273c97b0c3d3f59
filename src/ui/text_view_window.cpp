#include "ui/text_view_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/display_scale.h"

namespace volcane::ui {

TextViewWindow::TextViewWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormTextview", WIDTH, HEIGHT, true) {
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long lines wrap to the window; nothing is cut at its right edge.
  list_->setWordWrap(true);
  list_->setTextElideMode(Qt::ElideNone);
  list_->setResizeMode(QListView::Adjust);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // "閉じる" closes the window as its close box and Escape do.
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName("CloseButton");
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &GameDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  applyDisplayScale();
  refresh();
}

void TextViewWindow::showEvent(QShowEvent* event) {
  GameDialog::showEvent(event);
  // The button has the focus, so that Enter closes the window (the victory text at the end
  // of a game waits for it).
  close_->setFocus();
}

void TextViewWindow::refresh() {
  const FormTextviewScreen& m = gs_.screen.shell.formTextview;
  setWindowTitle(qs(m.caption));
  setEnabled(m.enabled);
  close_->setMinimumWidth(std::max(twips(1200), close_->sizeHint().width()));
  const bool refilled = setListLines(list_, m.lines);
  const int selected = m.selected >= 0 && m.selected < list_->count() ? m.selected : -1;
  if (!refilled && shownSelected_ == selected) return;  // the player's own clicks stay
  shownSelected_ = selected;
  // The selected line (the newest message) is brought into view; a text without a
  // selected line (a scenario description) is read from its first line.
  list_->setCurrentRow(selected);
  if (selected >= 0) {
    list_->scrollToItem(list_->item(selected));
  } else {
    list_->scrollToTop();
  }
}

}  // namespace volcane::ui
