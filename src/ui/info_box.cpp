#include "ui/info_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/display_scale.h"

namespace volcane::ui {

InfoBox::InfoBox(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormText", WIDTH, HEIGHT, true) {
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  text1_ = new QLabel(this);
  text1_->setObjectName("text1");
  text1_->setAlignment(Qt::AlignCenter);
  text1_->setWordWrap(true);
  command1_ = new QPushButton(this);
  command1_->setObjectName("Command1");
  command1_->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(image1_);
  top->addWidget(text1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(command1_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  connect(command1_, &QPushButton::clicked, this, &InfoBox::command1Clicked);
  connect(this, &GameDialog::closeBoxClicked, this, &InfoBox::command1Clicked);
  applyDisplayScale();
  refresh();
}

void InfoBox::refresh() {
  const FormTextScreen& m = gs_.screen.shell.formText;
  setWindowTitle(qs(m.caption));
  text1_->setText(qs(m.text));
  command1_->setText(qs(m.buttonCaption));
  command1_->setMinimumWidth(std::max(twips(1200), command1_->sizeHint().width()));
  const int side = twips(480);
  image1_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
}

}  // namespace volcane::ui
