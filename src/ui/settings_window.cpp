/*
 * A settings dialog: three two-option frames, two check boxes, a time combo box and an OK button.
 * refresh paints all of them from gs.screen.shell.formSETTEI. User actions leave as signals
 * carrying control indices. painting_ is up while refresh writes the widgets, so its changes are
 * not sent back as choices. placeFromModel puts the dialog at the model's place in twips, counted
 * from the main window.
 */
#include "ui/settings_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/display_scale.h"

namespace volcane::ui {

namespace {

// A frame with two option buttons under one exclusive group; the buttons carry the
// control indices of their option array. A frame of a side names its navy above them.
QGroupBox* optionFrame(QWidget* parent, const char* frameName, const char* optionName,
                       int firstIndex, std::array<QRadioButton*, 2>& buttons,
                       QLabel** navy = nullptr) {
  // The group and layout below belong to the frame.
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(QString::fromLatin1(frameName));
  auto* group = new QButtonGroup(frame);
  auto* layout = new QVBoxLayout(frame);
  if (navy != nullptr) {
    *navy = new QLabel(frame);
    (*navy)->setObjectName(QString::fromLatin1(frameName).replace(QLatin1String("Frame"),
                                                                  QLatin1String("Navy")));
    layout->addWidget(*navy);
  }
  for (int i = 0; i < 2; ++i) {
    buttons[i] = new QRadioButton(frame);
    // Names and group ids count from firstIndex: firstIndex 2 gives "Player2Option1(2)" and
    // "Player2Option1(3)".
    buttons[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(optionName))
                                  .arg(firstIndex + i));
    group->addButton(buttons[i], firstIndex + i);
    layout->addWidget(buttons[i]);
  }
  return frame;
}

void paintOptions(std::array<QRadioButton*, 2>& buttons, const std::vector<std::string>& captions,
                  int selected) {
  for (int i = 0; i < 2; ++i) {
    // A missing caption leaves its button blank.
    buttons[i]->setText(i < static_cast<int>(captions.size()) ? qs(captions[i]) : QString());
  }
  // An exclusive group cannot show "none chosen" through setChecked(false) alone.
  QButtonGroup* group = buttons[0]->group();
  group->setExclusive(false);
  // A selected value other than 0 or 1 checks neither button.
  for (int i = 0; i < 2; ++i) buttons[i]->setChecked(i == selected);
  group->setExclusive(true);
}

}  // namespace

SettingsWindow::SettingsWindow(QWidget* parent, gameState& gs)
    : GameDialog(parent, gs, "FormSETTEI", WIDTH, HEIGHT, false) {
  searchFrame_ = optionFrame(this, "SakutekiFrame", "SakutekiOption1", 0, search_);
  firstFrame_ = optionFrame(this, "Player1Frame", "Player1Option1", 0, first_, &firstNavy_);
  // The second side's buttons carry 2 and 3, so its signal sends 2 or 3.
  secondFrame_ = optionFrame(this, "Player2Frame", "Player2Option1", 2, second_, &secondNavy_);
  anime_ = new QCheckBox(this);
  anime_->setObjectName("ANIMECheck");
  sound_ = new QCheckBox(this);
  sound_->setObjectName("SECheck");
  timeFrame_ = new QGroupBox(this);
  timeFrame_->setObjectName("TimeFrame");
  time_ = new QComboBox(timeFrame_);
  time_->setObjectName("Timewaitset");
  time_->setEditable(false);
  auto* timeLayout = new QVBoxLayout(timeFrame_);
  timeLayout->addWidget(time_);
  ok_ = new QPushButton(this);
  ok_->setObjectName("SetteiCommand1");
  ok_->setDefault(true);

  auto* options = new QHBoxLayout;
  options->addWidget(searchFrame_);
  options->addWidget(firstFrame_);
  options->addWidget(secondFrame_);
  auto* checks = new QVBoxLayout;
  checks->addWidget(anime_);
  checks->addWidget(sound_);
  checks->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(checks, 1);
  middle->addWidget(timeFrame_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(ok_);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addLayout(middle);
  layout->addStretch(1);
  layout->addLayout(bottom);

  // Connects each button's clicked to the given signal, sending the button's own index.
  auto forward = [this](std::array<QRadioButton*, 2>& buttons, int firstIndex,
                        void (SettingsWindow::*signal)(int)) {
    for (int i = 0; i < 2; ++i) {
      connect(buttons[i], &QRadioButton::clicked, this, [this, signal, index = firstIndex + i] {
        // Nothing is reported while refresh is painting.
        if (!painting_) emit(this->*signal)(index);
      });
    }
  };
  forward(search_, 0, &SettingsWindow::sakutekiOptionClicked);
  forward(first_, 0, &SettingsWindow::player1OptionClicked);
  forward(second_, 2, &SettingsWindow::player2OptionClicked);
  connect(anime_, &QCheckBox::clicked, this, &SettingsWindow::animeCheckClicked);
  connect(sound_, &QCheckBox::clicked, this, &SettingsWindow::seCheckClicked);
  connect(time_, &QComboBox::activated, this, [this](int index) {
    if (!painting_) emit timewaitsetChosen(index);
  });
  connect(ok_, &QPushButton::clicked, this, &SettingsWindow::okClicked);
  applyDisplayScale();
  refresh();
}

void SettingsWindow::refresh() {
  const FormSETTEIScreen& m = gs_.screen.shell.formSETTEI;
  painting_ = true;
  setWindowTitle(qs(m.caption));
  searchFrame_->setTitle(qs(m.searchFrame));
  firstFrame_->setTitle(qs(m.firstFrame));
  secondFrame_->setTitle(qs(m.secondFrame));
  timeFrame_->setTitle(qs(m.timeFrame));
  firstNavy_->setText(qs(m.navyNames[0]));
  // An empty navy name hides its label.
  firstNavy_->setVisible(!m.navyNames[0].empty());
  secondNavy_->setText(qs(m.navyNames[1]));
  secondNavy_->setVisible(!m.navyNames[1].empty());
  paintOptions(search_, m.searchOptions, m.searchSelected);
  paintOptions(first_, m.firstOptions, m.firstSelected);
  // The model counts the second side's choice as 2 or 3; minus 2 makes it a button position: 3
  // checks the second button, 2 the first, anything else neither.
  paintOptions(second_, m.secondOptions, m.secondSelected - 2);
  anime_->setText(qs(m.animeCaption));
  anime_->setChecked(m.animeChecked);
  sound_->setText(qs(m.soundCaption));
  sound_->setChecked(m.soundChecked);
  {
    const QSignalBlocker block(time_);
    QStringList items;
    for (const std::string& item : m.timeItems) items << qs(item);
    // Items are rebuilt only when their texts differ, so a refresh with the same list leaves the
    // box as it is.
    bool same = time_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = time_->itemText(i) == items[i];
    if (!same) {
      time_->clear();
      for (int i = 0; i < items.size(); ++i) {
        // A missing data entry becomes 0.
        const int data = i < static_cast<int>(m.timeItemData.size()) ? m.timeItemData[i] : 0;
        time_->addItem(items[i], data);
      }
    }
    // An out-of-range timeSelected leaves no item chosen.
    time_->setCurrentIndex(m.timeSelected >= 0 && m.timeSelected < time_->count()
                               ? m.timeSelected : -1);
  }
  ok_->setText(qs(m.okCaption));
  // At least 1200 twips wide, more if the caption needs it.
  ok_->setMinimumWidth(std::max(twips(1200), ok_->sizeHint().width()));
  painting_ = false;
}

void SettingsWindow::placeFromModel() {
  const FormSETTEIScreen& m = gs_.screen.shell.formSETTEI;
  // The place is counted from the top left of the main window's contents under its menu
  // bar, and the window's own contents are put there: the same place at every showing,
  // never over the menu bar.
  QPoint origin(0, 0);
  if (parentWidget()) {
    QWidget* main = parentWidget()->window();
    // The geometry's top left is that of the contents, without the frame, so only the menu bar's
    // height is added below it.
    origin = main->geometry().topLeft();
    if (const auto* mw = qobject_cast<QMainWindow*>(main); mw && mw->menuWidget())
      origin.ry() += mw->menuWidget()->height();
  }
  // m.left and m.top are twips from that origin; the rectangle is the dialog's own contents at
  // that place, kept inside the screen.
  placeInsideScreen(this, QRect(origin + QPoint(twips(m.left), twips(m.top)), size()));
}

}  // namespace volcane::ui
