#include "ui/text_view_window.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace volcane::ui {

TextViewWindow::TextViewWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormTextview", WIDTH, HEIGHT, true) {
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  applyDisplayScale();
  refresh();
}

void TextViewWindow::refresh() {
  const FormTextviewScreen& m = gs_.screen.shell.formTextview;
  setWindowTitle(qs(m.caption));
  setEnabled(m.enabled);
  if (setListLines(list_, m.lines) && list_->count() > 0) list_->scrollToBottom();
}

}  // namespace volcane::ui
