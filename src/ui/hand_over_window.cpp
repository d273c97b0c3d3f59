#include "ui/hand_over_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "game/phase_cycle.h"
#include "ui/display_scale.h"

namespace volcane::ui {

HandOverWindow::HandOverWindow(QWidget* parent, gameState& gs, Host& host)
    : GameDialog(parent, gs, "FormPlayer", WIDTH, HEIGHT, false), host_(host) {
  label_ = new QLabel(this);
  label_->setObjectName("Label1");
  label_->setAlignment(Qt::AlignCenter);
  command1_ = new QPushButton(this);
  command1_->setObjectName("Command1");
  // Neither the Enter key nor a click meant for the phase-end question presses it.
  command1_->setAutoDefault(false);
  command1_->setFocusPolicy(Qt::NoFocus);
  command1_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(twips(60), twips(30), twips(60), twips(60));
  layout->setSpacing(twips(30));
  layout->addWidget(label_);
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
  if (label_->text() != caption) label_->setText(caption);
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
  shownFor_.start();
  timer1_->stop();
  refresh();
  const FormPlayerScreen& form = gs_.screen.shell.formPlayer;
  if (form.timerEnabled && !timer1_->isActive()) timer1_->start(form.timerInterval);
}

bool HandOverWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == command1_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        // Too soon after the window appeared: the press belongs to the question before it.
        if (!shownFor_.isValid() ||
            shownFor_.elapsed() < QApplication::doubleClickInterval())
          return true;
        break;
      default: break;
    }
  }
  return GameDialog::eventFilter(watched, event);
}

void HandOverWindow::hideEvent(QHideEvent* event) {
  timer1_->stop();
  GameDialog::hideEvent(event);
}

}  // namespace volcane::ui
