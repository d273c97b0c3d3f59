#include "ui/hand_over_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include "flow/phase_cycle.h"
#include "ui/display_scale.h"

namespace volcane::ui {

HandOverWindow::HandOverWindow(QWidget* parent, gameState& gs, Host& host)
    : GameDialog(parent, gs, "FormPlayer", WIDTH, HEIGHT, false), host_(host) {
  command1_ = new QPushButton(this);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(command1_);

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, &HandOverWindow::timer1Elapsed);

  connect(command1_, &QPushButton::clicked, this, [this] {
    onHandOverToggle(gs_);
    refresh();
  });
  applyDisplayScale();
  refresh();
}

void HandOverWindow::refresh() {
  const FormPlayerScreen& form = gs_.screen.shell.formPlayer;
  const QString caption = qs(form.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  const QString button = qs(form.buttonCaption);
  if (command1_->text() != button) command1_->setText(button);
  if (!form.timerEnabled || !isVisible()) {
    timer1_->stop();
  } else if (!timer1_->isActive()) {
    timer1_->start(form.timerInterval);
  }
}

void HandOverWindow::timer1Elapsed() {
  timer1_->stop();
  onHandOverTimer(gs_, host_);  // the rules hide the window, which ends its modal run
  if (isVisible()) hide();
}

void HandOverWindow::showEvent(QShowEvent* event) {
  GameDialog::showEvent(event);
  // Shown by the rules (modally, through the host): sized, centred on the main window and
  // timed from now.
  applyDisplayScale();
  centreOnParent();
  timer1_->stop();
  refresh();
  const FormPlayerScreen& form = gs_.screen.shell.formPlayer;
  if (form.timerEnabled && !timer1_->isActive()) timer1_->start(form.timerInterval);
}

void HandOverWindow::hideEvent(QHideEvent* event) {
  timer1_->stop();
  GameDialog::hideEvent(event);
}

}  // namespace volcane::ui
