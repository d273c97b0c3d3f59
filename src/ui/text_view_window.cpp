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
  QStringList lines;
  for (const std::string& line : m.lines) lines << qs(line);
  bool same = list_->count() == lines.size();
  for (int i = 0; same && i < lines.size(); ++i) same = list_->item(i)->text() == lines[i];
  if (!same) {
    list_->clear();
    list_->addItems(lines);
    if (list_->count() > 0) list_->scrollToBottom();
  }
}

}  // namespace volcane::ui
