/*
 * Builds, fills and edits a grid of anchorage and lap rules, with concrete strengths as blocks of
 * nine rows and bar materials as columns. The free functions work on whatever grid and table they
 * are given, and Frm_G4 hands them its own grid and the project's table. Cell edits and copies
 * write the table before they change the grid, so a failed write leaves the displayed cells alone.
 * Loading hides rows and columns, and the copies read that visibility back to decide what to offer
 * and write. buildAnchorageGrid must run before loading, as it sets the grid's size.
 */
#include "estimator/project/header/screens/overview/frm_g4.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g4_cell.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid_block_copy.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;

const QColor kLabel(208, 208, 208);
const QColor kData(0, 255, 255);
const QColor kCurrent(0, 255, 0);

// Rows and columns count from 1. Rows 1 and 2 and columns 1 and 2 hold labels, so (3, 3) is the
// first data cell and (3, 2) is a label.
bool dataCell(int row, int col) { return row >= 3 && col >= 3; }

}  // namespace

void buildAnchorageGrid(ui::Grid& g) {
  using header::kAnchorageGridColumns;
  using header::kAnchorageGridRows;
  g.setRowCount(kAnchorageGridRows);
  g.setColumnCount(kAnchorageGridColumns);
  g.setHeadersVisible(false, false);
  // Nothing typed into a cell would be stored: every cell is locked and changes only through
  // the dialogs.
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.locked = true;
  locked.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  g.setDefaultStyle(locked);
  g.setBackColour(ui::Block{3, 3, kAnchorageGridRows, kAnchorageGridColumns}, kData);
  g.setBackColour(ui::Block{1, 1, 2, kAnchorageGridColumns}, kLabel);
  g.setBackColour(ui::Block{1, 1, kAnchorageGridRows, 2}, kLabel);
  g.setColumnWidthChars(1, 18);
  // Wide enough for "重ね継手 S1" in the program's font.
  g.setColumnWidthChars(2, 13);
  g.setColumnWidthChars(3, 14.63);
  for (int c = 4; c <= kAnchorageGridColumns; ++c) g.setColumnWidthChars(c, 14.58);
  g.setRowHeightPixels(20);
  g.setFrozenColumns(2);
  g.setText(1, 1, QStringLiteral("ｺﾝｸﾘｰﾄ"));
  g.setText(2, 1, QStringLiteral("ｺｰﾄﾞ　変更名称"));
  g.setText(1, 2, QStringLiteral("材種　ｺｰﾄﾞ"));
  g.setText(2, 2, QStringLiteral("　　　名称"));
  // A move from (3, 3) to (4, 3) turns the first cell cyan and the second green. A move onto a
  // label only clears the old cell, and an invalid target changes nothing, so the green stays. The
  // grid is also the context object, so the connection ends with the grid the lambda refers to.
  QObject::connect(&g, &ui::Grid::activeCellChanged, &g, [&g](ui::Cell from, ui::Cell to) {
    if (!to.valid()) return;
    if (from.valid() && from.row > 2 && from.col > 2) g.setBackColour(ui::Block::cell(from.row, from.col), kData);
    if (dataCell(to.row, to.col)) g.setBackColour(ui::Block::cell(to.row, to.col), kCurrent);
  });
}

void loadAnchorageGrid(ui::Grid& g, const header::Overview4View& v) {
  using header::kAnchorageBlockRows;
  using header::kMaterialSlots;
  ui::Grid::RedrawOff off(g);
  // Column headers: codes and names, one row each.
  QStringList codes, names;
  // Slots count from 1 and the arrays from 0, hence m - 1. Slot m sits in grid column m + 2, so
  // slot 1 fills column 3.
  for (int m = 1; m <= kMaterialSlots; ++m) {
    codes << qt(v.materialCodes[std::size_t(m - 1)]);
    names << qt(v.materialNames[std::size_t(m - 1)]);
  }
  g.setBlock(1, 3, {codes, names});
  // Block labels and the data cells of all 315 rows at once.
  std::vector<QStringList> labels, cells;
  labels.reserve(std::size_t(kMaterialSlots * kAnchorageBlockRows));
  cells.reserve(labels.capacity());
  // The order of these rows has to match header::anchorageGridRow, which the hiding and the copies
  // use. With nine rows to a block, strength 2, rule 1 is the tenth entry and lands in row 3 + 9 =
  // 12. Only a block's first row carries the strength label, so the label must be read there.
  for (int s = 1; s <= kMaterialSlots; ++s)
    for (int k = 1; k <= kAnchorageBlockRows; ++k) {
      labels.push_back({k == 1 ? qt(v.strengthLabels[std::size_t(s - 1)]) : QString(),
                        qt(header::kAnchorageRowCaptions[std::size_t(k - 1)])});
      QStringList row;
      for (int m = 1; m <= kMaterialSlots; ++m) row << qt(v.text(s, k, m));
      cells.push_back(std::move(row));
    }
  g.setBlock(3, 1, labels);
  g.setBlock(3, 3, cells);
  for (int m = 1; m <= kMaterialSlots; ++m) g.setColumnHidden(m + 2, !v.materialVisible(m));
  for (int s = 1; s <= kMaterialSlots; ++s) {
    const bool shown = v.strengthVisible(s);
    for (int k = 1; k <= kAnchorageBlockRows; ++k) ui::setRowHidden(g, header::anchorageGridRow(s, k), !shown);
  }
}

void openAnchorageCell(ui::Grid& g, const header::AnchorageTable& table, int row, int col) {
  const auto place = header::anchoragePlaceAt(row, col);
  if (!place) return;
  const QString text = g.text(row, col).trimmed();
  // The table has already been written when a new text comes back. After a cancel the dialog
  // returns the text it was given, so the same trimmed text goes back into the cell.
  g.setText(row, col, openAnchorageCellDialog(table, *place, text, &g));
}

namespace {

// One row is enough to ask, because loadAnchorageGrid hides or shows the rows of a block together.
bool blockShown(const ui::Grid& g, int strength) { return !ui::isRowHidden(g, header::anchorageGridRow(strength, 1)); }

// The strength a block's label stands for: its first character, when the label is longer than a
// bare code (3 Shift-JIS bytes on the project's grid, 2 on a master's); none else, and no table
// row is written for it.
std::optional<int> labelStrength(const ui::Grid& g, int strength, bool master) {
  // Trimming comes first, so padding does not count towards the length. A label of exactly 3 bytes
  // gives no strength on the project's grid but passes on a master's.
  const std::string label = shell::trimSpaces(g.text(header::anchorageGridRow(strength, 1), 1).toStdString());
  if (shell::Len_B(label) <= (master ? 2 : 3)) return std::nullopt;
  const int slot = header::Chr_Num(label.substr(0, 1));
  if (slot < 1 || slot > header::kMaterialSlots) return std::nullopt;
  return slot;
}

// The project's copies open over the main frame; the master screen's (Frm_TY_MS) in the middle
// of the screen, as the _M members.
QString copyForm(const char* name, const header::AnchorageTable& table) {
  return QString::fromUtf8(name) + (table.standard ? QStringLiteral("_M") : QString());
}
CopyPlacement copyPlacement(const header::AnchorageTable& table) {
  return table.standard ? CopyPlacement::CentredOnScreen : CopyPlacement::OverMainFrame;
}

// The copy takes the cells' formats along; the green of the current cell is taken off while it
// runs, so that the copy does not spread it.
class CurrentPlain {
 public:
  // The active cell is remembered once, so the destructor turns that same cell green again even if
  // the copy has just written over it. Label cells and an invalid position are left alone.
  explicit CurrentPlain(ui::Grid& g) : g_(g), at_(g.activeCell()) {
    if (at_.valid() && dataCell(at_.row, at_.col)) g_.setBackColour(ui::Block::cell(at_.row, at_.col), kData);
  }
  ~CurrentPlain() {
    if (at_.valid() && dataCell(at_.row, at_.col)) g_.setBackColour(ui::Block::cell(at_.row, at_.col), kCurrent);
  }
  CurrentPlain(const CurrentPlain&) = delete;
  CurrentPlain& operator=(const CurrentPlain&) = delete;

 private:
  ui::Grid& g_;
  ui::Cell at_;
};

}  // namespace

void copyAnchorageRow(ui::Grid& g, const header::AnchorageTable& table, QWidget* parent) {
  const bool master = table.standard.has_value();
  std::vector<CopyEntry> entries;
  for (int s = 1; s <= header::kMaterialSlots && header::anchorageGridRow(s, 1) <= g.rowCount(); ++s)
    if (blockShown(g, s)) entries.push_back({g.text(header::anchorageGridRow(s, 1), 1).trimmed().left(1), s});
  const auto choice = openCopyDialog(copyForm("Frm_Gyo_Copy4", table), QStringLiteral("行コピー"), entries, parent, copyPlacement(table));
  if (!choice) return;
  std::vector<int> materials;
  for (int m = 1; m <= header::kMaterialSlots; ++m)
    if (!g.isColumnHidden(m + 2) && !g.text(1, m + 2).trimmed().isEmpty()) materials.push_back(m);
  const auto from = labelStrength(g, choice->from, master), to = labelStrength(g, choice->to, master);
  // The table copy takes strengths read from the labels, while choice holds block numbers on the
  // grid. The two must not be mixed up: the grid copy below needs the block numbers.
  if (from && to) {
    try {
      header::copyAnchorageStrength(table, *from, *to, materials);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
      return;
    }
  }
  // The whole block, hidden columns too, as the copy leaves the grid a picture of the rows.
  const CurrentPlain plain(g);
  // With nine rows to a block, copying block 2 onto block 1 takes rows 12 to 20 and puts them at
  // row 3. Starting at column 3 leaves the labels of the target in place.
  const int top = header::anchorageGridRow(choice->from, 1);
  ui::copyBlock(g, ui::Block{top, 3, top + header::kAnchorageBlockRows - 1, header::kAnchorageGridColumns},
                header::anchorageGridRow(choice->to, 1), 3);
}

void copyAnchorageColumn(ui::Grid& g, const header::AnchorageTable& table, QWidget* parent) {
  const bool master = table.standard.has_value();
  std::vector<CopyEntry> entries;
  for (int m = 1; m <= header::kMaterialSlots && m + 2 <= g.columnCount(); ++m)
    if (!g.isColumnHidden(m + 2) && !g.text(1, m + 2).trimmed().isEmpty()) entries.push_back({g.text(1, m + 2).trimmed(), m});
  const auto choice =
      openCopyDialog(copyForm("Frm_Retsu_Copy4", table), QStringLiteral("列コピー"), entries, parent, copyPlacement(table));
  if (!choice) return;
  // The table copy wants strengths, not block positions, so each visible block is translated
  // through its label, and one whose label gives no strength is left out.
  std::vector<int> strengths;
  for (int s = 1; s <= header::kMaterialSlots && header::anchorageGridRow(s, 1) <= g.rowCount(); ++s)
    if (blockShown(g, s))
      if (const auto code = labelStrength(g, s, master)) strengths.push_back(*code);
  try {
    header::copyAnchorageMaterial(table, choice->from, choice->to, strengths);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  const CurrentPlain plain(g);
  // Copying material 2 onto material 5 takes column 4 from row 3 to the last row and puts it in
  // column 7. The code and name in rows 1 and 2 stay.
  ui::copyBlock(g, ui::Block{3, choice->from + 2, g.rowCount(), choice->from + 2}, 3, choice->to + 2);
}

Frm_G4::Frm_G4(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G4"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要４"));
  auto* outer = new QVBoxLayout(this);
  // A window narrower than the page scrolls the grid's frame sideways.
  HScroll1 = new QScrollArea(this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setWidgetResizable(true);
  HScroll1->setFrameShape(QFrame::NoFrame);
  HScroll1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Frame1 = new QWidget;
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // At 15 twips to the pixel, 14790 / 15 = 986.
  Frame1->setMinimumWidth(986);  // 14790 twips
  auto* inner = new QVBoxLayout(Frame1);
  inner->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel(QStringLiteral("定着表"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  inner->addWidget(Label1);
  vaSpread1 = new ui::Grid(Frame1);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  buildAnchorageGrid(*vaSpread1);
  inner->addWidget(vaSpread1, 1);
  HScroll1->setWidget(Frame1);
  outer->addWidget(HScroll1, 1);
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int c) { openCell(r, c); });
  // Keys other than F1 are passed on, so the grid still gets them. The position needs no check
  // here, as openAnchorageCell returns without a dialog when the cell has no rule.
  vaSpread1->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key != Qt::Key_F1) return ui::KeyResult::Pass;
    const ui::Cell at = vaSpread1->activeCell();
    openCell(at.row, at.col);
    return ui::KeyResult::Handled;
  };

  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("列コピー"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  connect(Command1, &QPushButton::clicked, this, &Frm_G4::copyRow);
  connect(Command2, &QPushButton::clicked, this, &Frm_G4::copyColumn);
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch();
  buttons->addWidget(Com_Close);
  outer->addLayout(buttons);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  // 15270 x 9400 twips.
  resize(1018, 627);
}

Frm_G4::~Frm_G4() = default;

void Frm_G4::openCell(int row, int col) { openAnchorageCell(*vaSpread1, header::AnchorageTable::project(ctx_.project), row, col); }

void Frm_G4::copyRow() { copyAnchorageRow(*vaSpread1, header::AnchorageTable::project(ctx_.project), this); }

void Frm_G4::copyColumn() { copyAnchorageColumn(*vaSpread1, header::AnchorageTable::project(ctx_.project), this); }

bool Frm_G4::onLoad() { return fillPage(); }

void Frm_G4::embedInTabs() {
  // Has to be set before fillPage runs, which would otherwise move the cursor to the first data
  // cell and pull the focus to this grid.
  embedded_ = true;
  vaSpread1->setObjectName(QStringLiteral("vaSpread6"));
  // The combined screen neither scrolls nor follows resizing.
  Frame1->setMinimumWidth(0);
  HScroll1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QPushButton* b : {Command1, Command2, Com_Close}) b->hide();
}

bool Frm_G4::storePage() {
  const ui::Cell at = vaSpread1->activeCell();
  if (at.valid() && dataCell(at.row, at.col)) vaSpread1->setBackColour(ui::Block::cell(at.row, at.col), kData);
  return true;
}

bool Frm_G4::fillPage() {
  // A failure of the fill or the load is shown; the page opens with what was done so far.
  try {
    // The missing pairs are added before the read, so that the view includes them. Each step has
    // its own handler: when adding fails, the grid is still loaded from what the table holds.
    header::fillMissingAnchoragePairs(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
  try {
    loadAnchorageGrid(*vaSpread1, header::readOverview4(ctx_.project));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
  if (embedded_) return true;
  vaSpread1->setActiveCell({3, 3});
  // Coloured directly, so that the first cell is green even if it was already the active one and
  // no change is signalled.
  vaSpread1->setBackColour(ui::Block::cell(3, 3), kCurrent);
  vaSpread1->setFocus();
  return true;
}

bool Frm_G4::queryClose(CloseReason) {
  // The reason is not looked at and the answer is always true, so this page cannot hold up a
  // close.
  hostWindow()->hide();
  return true;
}

void Frm_G4::onUnload() {
  // Nothing in this class takes the lock. It has to be held before the page loads, and this call
  // gives it back when the page goes.
  ctx_.locks.Haita_Clear(kOverview4Lock);
  ctx_.buttons(kOverview4Code, 0);
}

void Frm_G4::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
