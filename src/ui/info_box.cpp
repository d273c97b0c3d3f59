/*
 * Shows a closable message box painted from gs.screen.shell.formText, with an information icon
 * beside wrapping text and a single default button. Both the button and the close box emit
 * command1Clicked, so the rules handle either the same way.
 */
#include "ui/info_box.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/display_scale.h"

namespace volcane::ui {

InfoBox::InfoBox(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormText", WIDTH, HEIGHT, true) {
  command1_ = new QPushButton(this);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);
  const MessageLabels labels = layOutMessage({command1_});
  image1_ = labels.image;
  text1_ = labels.text;

  connect(command1_, &QPushButton::clicked, this, &InfoBox::command1Clicked);
  // Because this signal is connected, GameDialog::reject emits it instead of hiding the box
  // itself.
  connect(this, &GameDialog::closeBoxClicked, this, &InfoBox::command1Clicked);
  applyDisplayScale();
  refresh();
}

void InfoBox::refresh() {
  const FormTextScreen& m = gs_.screen.shell.formText;
  setWindowTitle(qs(m.caption));
  text1_->setText(qs(m.text));
  command1_->setText(qs(m.buttonCaption));
  // The button is at least 1200 twips wide (80 px at 1×), or wider if its caption needs more.
  command1_->setMinimumWidth(std::max(twips(1200), command1_->sizeHint().width()));
  // 480 twips is 32 px at 1× and 64 px at 2×; recomputing it on each refresh follows scale
  // changes.
  const int side = twips(480);
  image1_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
}

}  // namespace volcane::ui
