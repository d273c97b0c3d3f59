/*
 * Shows one ship's portrait, labels and bar gauges in a fixed-size tool window laid out in twips.
 * The constructor makes every label once and files it in labels_ by name. fromModel copies the
 * texts and colours of gs.screen.unitInfo into those labels by name, and reloads the portrait when
 * its file changes. paintEvent reads the gauges from the model on each paint. The show, move and
 * close handlers keep the window's place and visibility in the shell's TOOL_UNIT_INFO entry.
 */
#include "ui/unit_info_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "game/phase_cycle.h"
#include "reports/unit_info.h"
#include "ui/display_scale.h"
#include "ui/game_dialog.h"
#include "ui/picture_set.h"

namespace volcane::ui {

namespace {

constexpr int WIDTH = 5130, HEIGHT = 4050;
constexpr int PICTURE_WIDTH = 2400, PICTURE_HEIGHT = 1800;
constexpr int ROW = 225, LABEL_HEIGHT = 210;
constexpr int LEFT_PANEL_X = 1360, LEFT_PANEL_Y = 1812, LEFT_PANEL_H = 2250;
constexpr int RIGHT_PANEL_X = 4000, RIGHT_PANEL_Y = 1350, RIGHT_PANEL_H = 2700;
constexpr int PANEL_WIDTH = 1000;

// Splits a 0xRRGGBB value into its three bytes: 0xFF8000 gives red 255, green 128, blue 0.
QColor rgb(unsigned c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
// Inverse of twips(): it scales by 1440 over the pixel count of 1440 twips, and the max keeps a
// zero count from dividing by zero. If twips(1440) gives 96, then 48 pixels come back as 720
// twips.
int toTwips(int pixels) { return pixels * 1440 / std::max(1, twips(1440)); }

}  // namespace

UnitInfoWindow::UnitInfoWindow(gameState& gs, QWidget* parent, std::filesystem::path dir)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gs_(gs), dir_(std::move(dir)) {
  setObjectName("FormUnitinfo");
  setWindowTitle("艦船情報");
  setFixedSize(twipsSize(WIDTH, HEIGHT));
  setFont(gameFont(8.0));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  // Beside the picture: name, side, class, control, fleet and experience.
  const int x = PICTURE_WIDTH + 60;
  const char* rows[] = {"艦名", "所属", "艦種", "操作"};
  const char* values[] = {"Label_uname", "Label_country", "Label_class", "Label_sousa"};
  for (int i = 0; i < 4; ++i) {
    // Captions are keyed with a cap_ prefix so they never collide in labels_ with the value
    // labels, whose keys are the names fromModel receives from the model.
    addLabel(std::string("cap_") + rows[i], x, 60 + i * ROW, 500)->setText(rows[i]);
    addLabel(values[i], x + 500, 60 + i * ROW, WIDTH - x - 560);
  }
  addLabel("cap_第", x, 60 + 4 * ROW, 200)->setText("第");
  addLabel("Label_fleet", x + 200, 60 + 4 * ROW, 250);
  addLabel("cap_艦隊所属", x + 450, 60 + 4 * ROW, 900)->setText("艦隊所属");
  addLabel("cap_経験値", x, RIGHT_PANEL_Y, 600)->setText("経験値");
  addLabel("Label_exp", x + 600, RIGHT_PANEL_Y, 1000);
  addLabel("Label_sunk", x, 60 + 5 * ROW, 1000);
  addLabel("Label_end", x + 1100, 60 + 5 * ROW, 700);

  // The left panel below the picture, the right one below the experience row.
  struct Row {
    const char* caption;
    const char* value;
    int y;
    int group;  // 1 secondary guns, 2 torpedoes
  };
  const Row left[] = {{"主砲火力", "Label_up4", 1812, 0}, {"主砲射程", "Label_up5", 2037, 0},
                      {"主砲弾数", "Label_up18", 2262, 0}, {"副砲火力", "Label_up34", 2712, 1},
                      {"副砲射程", "Label_up33", 2937, 1}, {"副砲弾数", "Label_up36", 3162, 1},
                      {"雷撃力", "Label_up17", 3612, 2}, {"魚雷残", "Label_up19", 3837, 2}};
  for (const Row& r : left) {
    QLabel* c = addLabel(std::string("cap_") + r.caption, 60, r.y, 760);
    c->setText(r.caption);
    if (r.group == 1) secondaryCaptions_.push_back(c);
    if (r.group == 2) torpedoCaptions_.push_back(c);
    // Values start at 820 and are 520 twips wide, ending at 1340, just short of the grey left
    // panel at 1360.
    addLabel(r.value, 820, r.y, LEFT_PANEL_X - 840);
  }
  const Row right[] = {{"装甲", "Label_up6", 1812, 0}, {"速力", "Label_up8", 2037, 0},
                       {"耐久", "Label_up7", 2262, 0}, {"資材", "Label_up42", 2487, 0},
                       {"AP残", "Label_up21", 2937, 0}, {"功撃AP", "Label_up22", 3162, 0},
                       {"移動AP", "Label_up23", 3387, 0}, {"索敵距離", "Label_up20", 3837, 0}};
  for (const Row& r : right) {
    // Captions sit at 2440 and values at 3160, 820 twips wide, so the values end at 3980, just
    // before the grey right panel at 4000.
    addLabel(std::string("cap_") + r.caption, LEFT_PANEL_X + PANEL_WIDTH + 80, r.y, 720)->setText(r.caption);
    addLabel(r.value, LEFT_PANEL_X + PANEL_WIDTH + 800, r.y, RIGHT_PANEL_X - LEFT_PANEL_X - PANEL_WIDTH - 820);
  }
}

QLabel* UnitInfoWindow::addLabel(const std::string& name, int x, int y, int w) {
  auto* l = new QLabel(this);
  l->setObjectName(qs(name));
  l->setGeometry(twips(x), twips(y), twips(w), twips(LABEL_HEIGHT));
  // A repeated name replaces the earlier entry, leaving the earlier label on the window but out of
  // reach of label() and fromModel.
  labels_[name] = l;
  return l;
}

QLabel* UnitInfoWindow::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}

void UnitInfoWindow::fromModel() {
  const UnitInfoScreen& s = gs_.screen.unitInfo;
  // Unchanged labels and picture skip the relabelling, but update() still runs because paintEvent
  // reads the gauges from the model and they may have changed.
  if (s.labels == shown_ && s.pictureFile == pictureShown_) {
    update();
    return;
  }
  shown_ = s.labels;
  for (const InfoLabel& l : s.labels) {
    QLabel* w = label(l.name);
    if (!w) continue;
    w->setText(qs(l.text));
    QPalette pal = w->palette();
    // A colour of 0 is drawn white rather than black.
    pal.setColor(QPalette::WindowText, l.rgb != 0 ? rgb(l.rgb) : QColor(Qt::white));
    w->setPalette(pal);
  }
  // Caption visibility is only reapplied here, after a change of labels or picture.
  for (QLabel* c : secondaryCaptions_) c->setVisible(s.secondaryShown);
  for (QLabel* c : torpedoCaptions_) c->setVisible(s.torpedoShown);
  if (s.pictureFile != pictureShown_) {
    pictureShown_ = s.pictureFile;
    const QImage strip(qs((dir_ / s.pictureFile).string()));
    const int w = PICTURE_WIDTH / TWIPS_PER_PIXEL, h = PICTURE_HEIGHT / TWIPS_PER_PIXEL;
    // A missing or unreadable file gives a null image, which falls back to a placeholder picked by
    // s.up[2] (at least 1). Otherwise the portrait-sized top-left corner of the strip is cut out,
    // clipped to the strip's own size.
    portrait_ = strip.isNull() ? PictureSet::placeholder(std::max<int>(1, s.up[2])).toImage().scaled(w, h)
                               : strip.copy(0, 0, std::min(w, strip.width()), std::min(h, strip.height()));
  }
  update();
}

void UnitInfoWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QRect(0, 0, twips(PICTURE_WIDTH), twips(PICTURE_HEIGHT)), portrait_);
  const QColor grey(192, 192, 192);
  p.fillRect(twips(LEFT_PANEL_X), twips(LEFT_PANEL_Y), twips(PANEL_WIDTH), twips(LEFT_PANEL_H), grey);
  p.fillRect(twips(RIGHT_PANEL_X), twips(RIGHT_PANEL_Y), twips(PANEL_WIDTH), twips(RIGHT_PANEL_H), grey);
  for (const InfoGauge& g : gs_.screen.unitInfo.gauges) {
    // Gauges of zero or negative length are skipped.
    if (g.length <= 0) continue;
    p.fillRect(twips(g.x), twips(g.y), twips(g.length), twips(UnitInfoScreen::GAUGE_HEIGHT), rgb(g.rgb));
  }
}

void UnitInfoWindow::showEvent(QShowEvent*) {
  fromModel();
  // Centred on the main window the first time, else where the side left it; inside the
  // screen either way.
  const ToolWindowScreen& kept = gs_.screen.shell.toolWindows[TOOL_UNIT_INFO];
  // A stored place of 0,0 counts as none yet, so the window is centred; the rules can also force
  // centring through unitInfo.centre.
  if (gs_.screen.unitInfo.centre || (kept.left == 0 && kept.top == 0)) {
    centreInsideScreen(this);
  } else {
    placeFrameInsideScreen(this, QPoint(twips(kept.left), twips(kept.top)));
  }
}

void UnitInfoWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void UnitInfoWindow::moveEvent(QMoveEvent*) {
  // Moves made while hidden are not written back, so only places the player sees are kept.
  if (!isVisible()) return;
  ToolWindowScreen& kept = gs_.screen.shell.toolWindows[TOOL_UNIT_INFO];
  kept.left = toTwips(x());
  kept.top = toTwips(y());
}

void UnitInfoWindow::closeEvent(QCloseEvent* e) {
  closeUnitInfo(gs_);
  gs_.screen.shell.toolWindows[TOOL_UNIT_INFO].visible = false;
  e->accept();
}

}  // namespace volcane::ui
