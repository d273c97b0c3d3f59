/*
 * Qt windows for the reports the rules keep in gs.screen.reports: two ship lists drawn line by
 * line by hand, a fleet tree, a battle record and a war results grid. The two tool windows pass
 * presses to the rules, run afterRules and repaint. On close they clear the side's bit in
 * gs.openWindows and their visible flags. The ship lists also keep their place in a toolWindows
 * slot as they move. The two dialogs only read the model: each fromModel copies it into widgets,
 * and each showEvent calls fromModel before centring. Sizes and places are twips, made pixels by
 * twips() and turned back by toTwips.
 */
#include "ui/report_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "game/phase_cycle.h"
#include "map/search.h"
#include "reports/battle_record.h"
#include "reports/fleet_list.h"
#include "reports/ship_lists.h"
#include "text/number_format.h"
#include "ui/display_scale.h"
#include "ui/game_dialog.h"

namespace volcane::ui {

namespace {

// Unpacks 0xRRGGBB: 0x00FF80 gives red 0, green 255, blue 128.
QColor rgb(unsigned c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Window size in twips; the bar and scroll bar positions below are twips on the same window.
constexpr int LIST_WIDTH = 5130, LIST_HEIGHT = 4050;
constexpr int BAR_LEFT = 20, BAR_RIGHT = 4899, SCROLL_LEFT = 4935, SCROLL_WIDTH = 200;

// Only phaseSide 1 picks side 1; every other value picks side 0.
int sideOf(const gameState& gs) { return gs.phaseSide == 1 ? 1 : 0; }

// Twips back from pixels, for the positions the phase cycle keeps.
int toTwips(int pixels) { return pixels * 1440 / std::max(1, twips(1440)); }

// A tool window opens where the side left it, else centred on the main window; inside the
// screen either way.
void placeToolWindow(QWidget* w, const ToolWindowScreen& kept) {
  // Both zero counts as no kept place, so a window kept at exactly 0,0 opens centred.
  if (kept.left != 0 || kept.top != 0)
    placeFrameInsideScreen(w, QPoint(twips(kept.left), twips(kept.top)));
  else
    centreInsideScreen(w);
}

// The button that closes an end-of-game window: it has the focus, so Enter closes the
// window as Escape does.
QPushButton* makeCloseButton(QDialog* window) {
  // Parented to the window, so the dialog owns it.
  auto* close = new QPushButton(QStringLiteral("閉じる"), window);
  close->setObjectName("CloseButton");
  close->setDefault(true);
  // At least 1200 twips wide, wider when the caption needs it.
  close->setMinimumWidth(std::max(twips(1200), close->sizeHint().width()));
  // clicked maps to reject, the same result Escape gives a QDialog.
  QObject::connect(close, &QPushButton::clicked, window, &QDialog::reject);
  return close;
}

// Lines a notch of the mouse wheel scrolls a ship list by.
constexpr int WHEEL_LINES = 3;

}  // namespace

// ---- Ship lists ----------------------------------------------------------------------------

ShipListWindow::ShipListWindow(gameState& gs, Host& host, bool own, QWidget* parent,
                               std::function<void()> afterRules)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gs_(gs), host_(host), own_(own), afterRules_(std::move(afterRules)) {
  setObjectName(own ? "FormUnitlist" : "FormElist");
  setWindowTitle(own ? "自軍艦艇一覧" : "敵艦艇一覧");
  setFixedSize(twipsSize(LIST_WIDTH, LIST_HEIGHT));
  setFont(gameFont());
  // Tracking makes moves without a pressed button reach mouseMoveEvent, so the hover highlight
  // follows the pointer.
  setMouseTracking(true);
  // paintEvent fills the whole rectangle, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("VScroll1");
  // Along the right edge at full height; the window is fixed-size, so this geometry is set once.
  scroll_->setGeometry(twips(SCROLL_LEFT), 0, twips(SCROLL_WIDTH), height());
  // syncing_ is up while paintEvent copies the model into the bar; without it that setValue would
  // call scrollList back and move the list from inside a paint.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_) return;
    scrollList(list(), v);
    update();
  });
}

ShipListScreen& ShipListWindow::list() const {
  // own_ picks which of the two screen lists this window shows and drives.
  return own_ ? gs_.screen.reports.ownList : gs_.screen.reports.enemyList;
}

int ShipListWindow::slot() const { return own_ ? TOOL_OWN_LIST : TOOL_ENEMY_LIST; }

// At least 1, so lineAt never divides by zero.
int ShipListWindow::lineHeight() const { return std::max(1, QFontMetrics(font()).height()); }

int ShipListWindow::lineAt(int y) const { return (y - twips(20)) / lineHeight(); }

void ShipListWindow::paintEvent(QPaintEvent*) {
  ShipListScreen& l = list();
  // The scroll bar follows the list as the rules started it.
  syncing_ = true;
  scroll_->setEnabled(l.scrollEnabled);
  scroll_->setRange(0, l.scrollMax);
  // Page and single steps count list lines.
  scroll_->setPageStep(11);
  scroll_->setSingleStep(1);
  // Qt clamps the value to the range just set.
  scroll_->setValue(l.scroll);
  syncing_ = false;

  QPainter p(this);
  // Grey over the whole window, which WA_OpaquePaintEvent relies on.
  p.fillRect(rect(), QColor(192, 192, 192));
  const int h = lineHeight();
  const QFontMetrics fm(font());
  for (int i = 0; i < ShipListScreen::SHOWN_LINES; ++i) {
    const int y = twips(20) + i * h;
    // Only the line the list marks as highlight gets the dark blue bar, from BAR_LEFT to
    // BAR_RIGHT.
    if (i == l.highlight) p.fillRect(QRect(twips(BAR_LEFT), y, twips(BAR_RIGHT - BAR_LEFT), h), QColor(0, 0, 128));
    // A line is several coloured pieces, each at its own x in twips.
    const auto pieces = own_ ? ownLineTexts(l, i) : enemyLineTexts(l, i);
    for (const ListText& t : pieces) {
      p.setPen(rgb(t.rgb));
      // y is the line's top, so adding the ascent puts the baseline inside it.
      p.drawText(twips(t.x), y + fm.ascent(), qs(t.text));
    }
  }
}

void ShipListWindow::hoverLine(int i) {
  // hoverList tells whether anything changed; only then is the window repainted.
  if (hoverList(list(), i)) update();
}

void ShipListWindow::pressLine(int i) {
  if (own_)
    clickOwnList(gs_, host_, i);
  else
    clickEnemyList(gs_, host_, i);
  // afterRules runs once the rules have acted and before this window repaints.
  if (afterRules_) afterRules_();
  update();
}

void ShipListWindow::mouseMoveEvent(QMouseEvent* e) { hoverLine(lineAt(e->position().toPoint().y())); }

void ShipListWindow::mousePressEvent(QMouseEvent* e) { pressLine(lineAt(e->position().toPoint().y())); }

void ShipListWindow::wheelEvent(QWheelEvent* e) {
  // A notch (120 eighths of a degree) moves the scroll bar by a few lines; the bar's own
  // change then scrolls the list through the rules.
  wheelEighths_ += e->angleDelta().y();
  // Two turns of 60 add to 120: one notch, nothing kept; 180 gives one notch and keeps 60.
  // Division truncates toward zero, so -180 is one notch down and keeps -60.
  const int notches = wheelEighths_ / 120;
  wheelEighths_ -= notches * 120;
  // A notch up lowers the value by WHEEL_LINES; the bar's valueChanged then scrolls the list.
  // Notches are used up even while the bar is disabled.
  if (notches != 0 && scroll_->isEnabled()) scroll_->setValue(scroll_->value() - notches * WHEEL_LINES);
  // Accepted even when nothing scrolled, so the wheel goes no further up the parents.
  e->accept();
}

void ShipListWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Any other key gets QWidget's handling.
  QWidget::keyPressEvent(e);
}

void ShipListWindow::showEvent(QShowEvent*) {
  // slot() picks this list's kept entry in toolWindows.
  placeToolWindow(this, gs_.screen.shell.toolWindows[slot()]);
  update();
}

void ShipListWindow::moveEvent(QMoveEvent*) {
  // Moves while the window is hidden are not kept.
  if (!isVisible()) return;
  ToolWindowScreen& kept = gs_.screen.shell.toolWindows[slot()];
  // Kept in twips, the unit placeToolWindow reads back.
  kept.left = toTwips(x());
  kept.top = toTwips(y());
}

void ShipListWindow::closeEvent(QCloseEvent* e) {
  // Closed by the user: the side no longer has it open.
  const int side = sideOf(gs_);
  const int bit = own_ ? OWN_LIST_OPEN_BIT : ENEMY_LIST_OPEN_BIT;
  // Clears only this list's bit, for the side whose phase it is.
  gs_.openWindows[side] = to16(gs_.openWindows[side] & ~bit);
  gs_.screen.shell.toolWindows[slot()].visible = false;
  // The toolWindows slot and the list's own flag both go false.
  list().visible = false;
  e->accept();
}

// ---- Fleet list ----------------------------------------------------------------------------

FleetListWindow::FleetListWindow(gameState& gs, Host& host, QWidget* parent, std::function<void()> afterRules)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gs_(gs), host_(host), afterRules_(std::move(afterRules)) {
  setObjectName("Formfleetlist");
  setWindowTitle("艦隊一覧");
  // Fixed size in twips; the tree fills it.
  setFixedSize(twipsSize(4755, 4215));
  setFont(gameFont());
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("TreeView1");
  tree_->setHeaderHidden(true);
  tree_->setGeometry(rect());
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // UserRole holds the node's index in fleetList.nodes, set by fromModel.
    clickFleetNode(gs_, host_, item->data(0, Qt::UserRole).toInt());
    if (afterRules_) afterRules_();
  });
}

void FleetListWindow::fromModel() {
  // Rebuilt from scratch each time.
  tree_->clear();
  std::vector<QTreeWidgetItem*> items;
  for (const FleetNode& n : gs_.screen.reports.fleetList.nodes) {
    // A parent must come earlier in nodes; a negative parent, or one not yet built, makes a
    // top-level item. Parents -1, 0, 0, 1 give one root with two children and a grandchild under
    // the first.
    QTreeWidgetItem* parent = n.parent >= 0 && n.parent < static_cast<int>(items.size())
                                  ? items[static_cast<std::size_t>(n.parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, qs(n.text));
    // The index in nodes, which equals the item's place in items.
    item->setData(0, Qt::UserRole, static_cast<int>(items.size()));
    items.push_back(item);
  }
  // Expanded states are set once every item exists.
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i]->setExpanded(gs_.screen.reports.fleetList.nodes[i].expanded);
}

void FleetListWindow::showEvent(QShowEvent*) {
  // The tree is rebuilt on every showing, then placed from the kept slot.
  fromModel();
  placeToolWindow(this, gs_.screen.shell.toolWindows[TOOL_FLEET_LIST]);
}

void FleetListWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void FleetListWindow::closeEvent(QCloseEvent* e) {
  const int side = sideOf(gs_);
  // As for the ship lists: this window's bit for the current side and both visible flags are
  // cleared.
  gs_.openWindows[side] = to16(gs_.openWindows[side] & ~FLEET_LIST_OPEN_BIT);
  gs_.screen.shell.toolWindows[TOOL_FLEET_LIST].visible = false;
  gs_.screen.reports.fleetList.visible = false;
  e->accept();
}

// ---- Battle record -------------------------------------------------------------------------

BattleRecordWindow::BattleRecordWindow(gameState& gs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gs_(gs) {
  setObjectName("FormUnitRec");
  setWindowTitle("戦闘記録");
  setFont(gameFont());
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  auto* label = new QLabel("表示ターン", this);
  turns_ = new QComboBox(this);
  turns_->setObjectName("TurnList");
  turns_->setMinimumWidth(twips(1200));
  auto* show = new QPushButton("表  示", this);
  show->setObjectName("Command1");
  show->setMinimumWidth(std::max(twips(1200), show->sizeHint().width()));
  connect(show, &QPushButton::clicked, this, [this] {
    // currentIndex is -1 with an empty turn list, and that is sent as turn 0; fromModel then shows
    // what showRecordTurn left.
    showRecordTurn(gs_, std::max(0, turns_->currentIndex()));
    fromModel();
  });
  close_ = makeCloseButton(this);
  // The lines above; the turn list, "表  示" and "閉じる" in a row below.
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(turns_);
  row->addWidget(show);
  row->addStretch(1);
  row->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
  layout->addWidget(list_, 1);
  layout->addLayout(row);
  // Activated now, so minimumSizeHint below counts the laid-out widgets.
  layout->activate();
  // The twips size, grown wherever the layout needs more room.
  setFixedSize(twipsSize(6195, 5685).expandedTo(minimumSizeHint()));
}

void BattleRecordWindow::fromModel() {
  const BattleRecordScreen& w = gs_.screen.reports.battleRecord;
  // The model's caption replaces the title set in the constructor.
  setWindowTitle(qs(w.caption));
  list_->clear();
  for (const std::string& l : w.lines) list_->addItem(qs(l));
  // The combo box's signals are silenced while it is cleared and refilled.
  const QSignalBlocker block(turns_);
  turns_->clear();
  for (const std::string& t : w.turnItems) turns_->addItem(qs(t));
  turns_->setCurrentIndex(w.turnShown);
}

void BattleRecordWindow::showEvent(QShowEvent* e) {
  fromModel();
  // Centred at every showing; no place is kept.
  centreInsideScreen(this);
  QDialog::showEvent(e);
  // After the base showEvent, so the button ends up with the focus and Enter closes.
  close_->setFocus();
}

// ---- War results ---------------------------------------------------------------------------

WarResultsWindow::WarResultsWindow(gameState& gs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      gs_(gs) {
  setObjectName("FormMapreport");
  setWindowTitle("戦果表");
  setFont(gameFont());
  // Row heads in grid order; rowNames and the middle index of counts_ follow the same order.
  static const char* const rowHeads[] = {"戦      艦", "巡洋戦艦", "重巡洋艦", "軽巡洋艦",
                                         "駆 逐 艦", "輸 送 艦", "仮装巡洋艦"};
  static const char* const rowNames[] = {"BS0", "BC0", "HC0", "LC0", "DD0", "SS0", "DC0"};
  static const char* const columnHeads[] = {"撃沈", "大破", "中破", "小破"};
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(0);
  int row = 0;
  // Each side takes nine grid rows: country and four column heads, seven ship rows, then tonnage.
  // Side 0 uses rows 0 to 8, side 1 rows 9 to 17, and the close button takes row 18.
  for (int s = 0; s < 2; ++s) {
    country_[s] = new QLabel(this);
    country_[s]->setObjectName(QString("country_%1").arg(s));
    grid->addWidget(country_[s], row, 0);
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(columnHeads[c], this), row, c + 1, Qt::AlignRight);
    ++row;
    for (int r = 0; r < 7; ++r) {
      grid->addWidget(new QLabel(rowHeads[r], this), row, 0);
      for (int c = 0; c < 4; ++c) {
        QLabel* l = new QLabel(this);
        // Row name, underscore, then s * 4 + c: side 1, column 2 of the HC0 row is "HC0_6".
        l->setObjectName(QString("%1_%2").arg(rowNames[r]).arg(s * 4 + c));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, c + 1);
        counts_[s][r][c] = l;
      }
      ++row;
    }
    // The tonnage caption spans columns 0 and 1, the figure columns 2 and 3, the unit column 4.
    grid->addWidget(new QLabel("撃沈総トン数", this), row, 0, 1, 2);
    ton_[s] = new QLabel(this);
    ton_[s]->setObjectName(QString("ton_%1").arg(s));
    ton_[s]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(ton_[s], row, 2, 1, 2);
    grid->addWidget(new QLabel("千 t", this), row, 4);
    ++row;
  }
  close_ = makeCloseButton(this);
  grid->addWidget(close_, row, 0, 1, 5, Qt::AlignHCenter);
  grid->activate();
  setFixedSize(twipsSize(5040, 5265).expandedTo(minimumSizeHint()));
}

void WarResultsWindow::fromModel() {
  const WarResultsScreen& w = gs_.screen.reports.warResults;
  // Only texts change; the labels were built once in the constructor.
  for (std::size_t s = 0; s < 2; ++s) {
    country_[s]->setText(qs(w.country[s]));
    for (std::size_t r = 0; r < 7; ++r)
      for (std::size_t c = 0; c < 4; ++c) counts_[s][r][c]->setText(qs(Str(w.counts[s][r][c])));
    ton_[s]->setText(qs(Str(w.tonnage[s])));
  }
}

void WarResultsWindow::showEvent(QShowEvent* e) {
  fromModel();
  centreInsideScreen(this);
  QDialog::showEvent(e);
  close_->setFocus();
}

}  // namespace volcane::ui
