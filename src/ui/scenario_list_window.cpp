#include "ui/scenario_list_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/display_scale.h"

namespace volcane::ui {

ScenarioListWindow::ScenarioListWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormMapsel", gs.screen.shell.formMapsel.width,
                 gs.screen.shell.formMapsel.height, false) {
  list_ = new QListWidget(this);
  list_->setObjectName("LISTBOX");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->viewport()->installEventFilter(this);
  command1_ = new QPushButton(this);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);
  command2_ = new QPushButton(this);
  command2_->setObjectName("Command2");
  command2_->setAutoDefault(false);
  command3_ = new QPushButton(this);
  command3_->setObjectName("Command3");
  command3_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command1_);
  buttons->addStretch(1);
  buttons->addWidget(command3_);
  buttons->addWidget(command2_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  connect(command1_, &QPushButton::clicked, this, &ScenarioListWindow::command1Clicked);
  connect(command2_, &QPushButton::clicked, this, &ScenarioListWindow::command2Clicked);
  connect(command3_, &QPushButton::clicked, this, &ScenarioListWindow::command3Clicked);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!painting_ && row >= 0) emit entrySelected(row);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    emit entryDoubleClicked(list_->row(item));
  });
  applyDisplayScale();
  refresh();
}

bool ScenarioListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      emit rightButtonPressed();
      return true;
    }
    if (press->button() == Qt::LeftButton) {
      // A press on the entry already chosen selects it again (the description button's
      // state is looked at anew).
      const QListWidgetItem* item = list_->itemAt(press->position().toPoint());
      if (item && list_->row(item) == list_->currentRow()) emit entrySelected(list_->currentRow());
    }
  }
  return GameDialog::eventFilter(watched, event);
}

QSize ScenarioListWindow::contentsNeed() const {
  // The caption bar: the caption in the wider of the game's font and the desktop's, both
  // bold (the window manager draws it in a font of its own), and room for the window
  // manager's icon and buttons beside it.
  int captionWidth = 0;
  for (QFont captionFont : {font(), QApplication::font()}) {
    captionFont.setBold(true);
    const QFontMetrics caption(captionFont);
    captionWidth = std::max(captionWidth, caption.horizontalAdvance(windowTitle()) + 8 * caption.height());
  }
  // The list: its widest line with the vertical scroll bar, the list's frame and the margins
  // of the window's layout beside it.
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  const int listWidth = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                        list_->verticalScrollBar()->sizeHint().width() + margins.left() +
                        margins.right();
  return {std::max(captionWidth, listWidth), 0};
}

void ScenarioListWindow::refresh() {
  const FormMapselScreen& m = gs_.screen.shell.formMapsel;
  painting_ = true;
  setWindowTitle(qs(m.caption));
  setListLines(list_, m.lines);
  const int selected = m.selected >= 0 && m.selected < list_->count() ? m.selected : -1;
  if (list_->currentRow() != selected) list_->setCurrentRow(selected);
  if (selected >= 0) list_->scrollToItem(list_->item(selected));
  command1_->setText(qs(m.command1Caption));
  command1_->setEnabled(m.command1Enabled);
  command2_->setText(qs(m.command2Caption));
  command2_->setEnabled(m.command2Enabled);
  command3_->setText(qs(m.command3Caption));
  command3_->setEnabled(m.command3Enabled);
  for (QPushButton* b : {command1_, command2_, command3_}) {
    b->setMinimumWidth(std::max(twips(1200), b->sizeHint().width()));
  }
  painting_ = false;
}

}  // namespace volcane::ui
