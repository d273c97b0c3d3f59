#include "ui/choice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/display_scale.h"

namespace volcane::ui {

ChoiceDialog::ChoiceDialog(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormSelect", WIDTH, HEIGHT, false) {
  // A close box that answers like the second button; the window keeps its size.
  setWindowFlags(dialogWindowFlags(true));
  ok_ = new QPushButton(this);
  ok_->setObjectName("CommandOK");
  ok_->setDefault(true);
  no_ = new QPushButton(this);
  no_->setObjectName("CommandNO");
  no_->setAutoDefault(false);
  const MessageLabels labels = layOutMessage({ok_, no_});
  image1_ = labels.image;
  text1_ = labels.text;

  connect(ok_, &QPushButton::clicked, this, [this] {
    emit okClicked();
    done(QDialog::Accepted);
  });
  connect(no_, &QPushButton::clicked, this, [this] {
    emit noClicked();
    done(QDialog::Rejected);
  });
  applyDisplayScale();
  refresh();
}

void ChoiceDialog::paint(const QString& caption, const QString& text, const QString& first,
                         const QString& second) {
  setWindowTitle(caption);
  text1_->setText(text);
  ok_->setText(first);
  no_->setText(second);
  const int side = twips(480);
  image1_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(side, side));
  // Both buttons as wide as the wider caption, never narrower than 1200 twips.
  const int width = std::max({twips(1200), ok_->sizeHint().width(), no_->sizeHint().width()});
  ok_->setMinimumWidth(width);
  no_->setMinimumWidth(width);
}

void ChoiceDialog::refresh() {
  const FormSelectScreen& m = gs_.screen.shell.formSelect;
  paint(qs(m.caption), qs(m.text), qs(m.okCaption), qs(m.noCaption));
}

void ChoiceDialog::reject() {
  // The close box and Escape answer like the second button: every question keeps its
  // cautious answer there (再選択, ｷｬﾝｾﾙ, いいえ, 中 断, ｽｷｯﾌﾟ, or one shot in place of a
  // series, still asked to confirm).
  if (!isVisible()) return;
  no_->click();
}

bool ChoiceDialog::ask(const std::string& text, const std::string& title,
                       const std::string& firstButton, const std::string& secondButton) {
  paint(qs(title), qs(text), qs(firstButton), qs(secondButton));
  applyDisplayScale();
  centreOnParent();
  setModal(true);
  ok_->setFocus();
  return exec() == QDialog::Accepted;
}

}  // namespace volcane::ui
