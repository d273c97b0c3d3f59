#include "ui/map_size_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/display_scale.h"
#include "ui/game_dialog.h"

namespace volcane {

MapSizeForm::MapSizeForm(gameState& gs, QWidget* parent) : QDialog(parent), gs_(gs) {
  setObjectName("formMAPSIZE");
  setWindowTitle(QString::fromUtf8(MAP_SIZE_WINDOW_CAPTION));
  // Fixed size, no control box: it closes only through "O  K".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setCursor(ui::gameCursor());
  build();
}

void MapSizeForm::build() {
  auto* layout = new QVBoxLayout(this);
  auto* sizes = new QGroupBox(this);
  sizes->setObjectName("MapsizeFrame");
  auto* sizeLayout = new QVBoxLayout(sizes);
  auto* sizeGroup = new QButtonGroup(this);
  for (int i = 0; i < MAP_SIZE_OPTIONS; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(MAP_SIZES[i].caption), sizes);
    b->setObjectName(QStringLiteral("MapsizeOption%1").arg(i));
    sizeGroup->addButton(b, i);
    sizeLayout->addWidget(b);
    options_[i] = b;
    connect(b, &QRadioButton::clicked, this, [this, i] {
      mapSizeOptionClick(gs_, i);
      emit rulesCalled();
      sync(scale_);  // the scales that fit change with the size
    });
  }
  layout->addWidget(sizes);

  auto* scaleBox = new QGroupBox(QStringLiteral("表示倍率"), this);
  scaleBox->setObjectName("ScaleFrame");
  auto* scaleLayout = new QHBoxLayout(scaleBox);
  auto* scaleGroup = new QButtonGroup(this);
  static constexpr const char* captions[DISPLAY_SCALES] = {"１倍", "１．５倍", "２倍"};
  for (int i = 0; i < DISPLAY_SCALES; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(captions[i]), scaleBox);
    b->setObjectName(QStringLiteral("ScaleOption%1").arg(i));
    scaleGroup->addButton(b, i);
    scaleLayout->addWidget(b);
    scales_[i] = b;
    connect(b, &QRadioButton::clicked, this,
            [this, i] {
              emit scaleChosen(DISPLAY_SCALE_VALUES[i]);
              sync(DISPLAY_SCALE_VALUES[i]);  // what fits changes with the scale
            });
  }
  layout->addWidget(scaleBox);

  ok_ = new QPushButton(QString::fromUtf8(MAP_SIZE_OK_CAPTION), this);
  ok_->setObjectName("SetteiCommand0");
  connect(ok_, &QPushButton::clicked, this, [this] {
    closeMapSizeWindow(gs_);
    emit rulesCalled();
    accept();
  });
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(ok_);
  okRow->addStretch();
  layout->addLayout(okRow);
  applyScale(ui::displayScale());
}

void MapSizeForm::applyScale(double scale) {
  scale_ = scale;
  const QFont font = ui::gameFont(9.0);
  for (QWidget* w : findChildren<QWidget*>()) w->setFont(font);
  setFont(font);
  ui::scaleIndicators(this, scale);
  // The design size at the scale, grown where a caption needs more room.
  setMinimumSize(static_cast<int>(MAP_SIZE_WINDOW_WIDTH * scale / ui::TWIPS_PER_PIXEL),
                 static_cast<int>(MAP_SIZE_WINDOW_HEIGHT * scale / ui::TWIPS_PER_PIXEL));
  adjustSize();
  setFixedSize(sizeHint().expandedTo(minimumSize()));
}

void MapSizeForm::sync(double scale) {
  const int selected = gs_.screen.map.sizeWindow.selected;
  if (selected >= 0 && selected < MAP_SIZE_OPTIONS) options_[selected]->setChecked(true);
  for (int i = 0; i < DISPLAY_SCALES; ++i)
    if (DISPLAY_SCALE_VALUES[i] == scale) scales_[i]->setChecked(true);
  // Only what fits the screen is offered: a size whose window would reach past the work area
  // at the current scale, and a scale under which the current size would, stay disabled
  // (the smallest size and 1× always remain).
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  auto fits = [&area](int cols, int rows, double s) {
    return mapSizeFitsScreen(cols, rows, static_cast<int>(area.width() / s),
                             static_cast<int>(area.height() / s));
  };
  for (int i = 0; i < MAP_SIZE_OPTIONS; ++i)
    options_[i]->setEnabled(i == 0 || fits(MAP_SIZES[i].cols, MAP_SIZES[i].rows, scale));
  for (int i = 0; i < DISPLAY_SCALES; ++i)
    scales_[i]->setEnabled(DISPLAY_SCALE_VALUES[i] == 1.0 ||
                           fits(gs_.viewCols, gs_.viewRows, DISPLAY_SCALE_VALUES[i]));
  const auto& w = gs_.screen.map.sizeWindow;
  ui::placeFrameInsideScreen(this, QPoint(ui::twips(w.left), ui::twips(w.top)));
}

void MapSizeForm::reject() {
  // Escape closes like "O  K": the window has no other way out.
  closeMapSizeWindow(gs_);
  emit rulesCalled();
  QDialog::reject();
}

}  // namespace volcane
