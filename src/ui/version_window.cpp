/*
 * Shows the product, version, rank and maker lines from gs.screen.shell.formVer under a picture,
 * in a vertical layout built once in the constructor. refresh rewrites the texts from the model
 * and reloads the picture only while the window is visible. showEvent reloads the picture each
 * time the window opens.
 */
#include "ui/version_window.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/display_scale.h"

namespace volcane::ui {

VersionWindow::VersionWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormVer", gs.screen.shell.formVer.width,
                 gs.screen.shell.formVer.height, true) {
  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setAlignment(Qt::AlignCenter);
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label1_->setAlignment(Qt::AlignCenter);
  label2_ = new QLabel(this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignCenter);
  admiral_ = new QLabel(this);
  admiral_->setObjectName("admiral");
  admiral_->setAlignment(Qt::AlignCenter);
  maker_ = new QLabel(this);
  maker_->setObjectName("Label3");
  maker_->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  // Stretch factor 1 gives the picture all spare height, so the text rows keep their natural
  // height.
  layout->addWidget(image_, 1);
  layout->addWidget(label1_);
  layout->addWidget(label2_);
  layout->addSpacing(twips(120));
  layout->addWidget(admiral_);
  layout->addSpacing(twips(120));
  layout->addWidget(maker_);
  applyDisplayScale();
  refresh();
}

void VersionWindow::refresh() {
  const FormVerScreen& m = gs_.screen.shell.formVer;
  setWindowTitle(qs(m.caption));
  label1_->setFont(gameFont(12, true));
  label1_->setText(qs(m.label1));
  label2_->setText(qs(m.label2));
  // The rank line breaks with a carriage return between the name and the title.
  QString admiral = qs(m.admiral);
  // Pairs go first: on "A\r\nB", replacing the lone '\r' first would leave two line breaks.
  admiral.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  admiral.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  admiral_->setText(admiral);
  // Hidden when empty so no blank row shows, though both spacings around it remain.
  admiral_->setVisible(!admiral.isEmpty());
  QStringList maker;
  for (const std::string& line : m.makerLines) maker << qs(line);
  maker_->setText(maker.join(QLatin1Char('\n')));
  if (isVisible()) loadPicture();
}

void VersionWindow::showEvent(QShowEvent* event) {
  loadPicture();
  GameDialog::showEvent(event);
}

void VersionWindow::loadPicture() {
  const FormVerScreen& m = gs_.screen.shell.formVer;
  const QString file = qs(m.pictureFile);
  QPixmap picture;
  if (QFile::exists(file)) picture.load(file);
  if (!picture.isNull()) {
    // The room is the full width and half the height, and the aspect ratio is kept, so the picture
    // may fill only one of them.
    const QSize room = twipsSize(m.width, m.height / 2);
    image_->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image_->show();
  } else {
    image_->clear();
    image_->hide();
  }
}

}  // namespace volcane::ui
