/*
 * Builds the credits dialog: a read-only, unwrapped text box over a centred close button that
 * rejects the dialog. The constructor lays out the widgets, applies the display scale, then calls
 * refresh, which copies the caption and lines from gs.screen.shell.formStaff.
 */
#include "ui/staff_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/display_scale.h"

namespace volcane::ui {

StaffWindow::StaffWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormStaff", WIDTH, HEIGHT, true) {
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("Text1");
  text_->setReadOnly(true);
  // Lines keep their own breaks and scroll sideways instead of wrapping.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName("Command1");
  close_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  layout->addLayout(buttons);
  connect(close_, &QPushButton::clicked, this, &GameDialog::reject);
  applyDisplayScale();
  refresh();
}

void StaffWindow::refresh() {
  const FormStaffScreen& m = gs_.screen.shell.formStaff;
  setWindowTitle(qs(m.caption));
  QStringList lines;
  for (const std::string& line : m.lines) lines << qs(line);
  text_->setPlainText(lines.join(QLatin1Char('\n')));
  // The button is never narrower than 1200 twips, and widens when its text needs more.
  close_->setMinimumWidth(std::max(twips(1200), close_->sizeHint().width()));
}

}  // namespace volcane::ui
