/*
 * Fills a grid with one row per storey, tracks the chosen storey and the ticked rows, and reports
 * to the command manager through events. buildList reads the storeys into rows_, and the other
 * methods turn a grid row back into a storey through floorOfRow, so rows_ and the grid must be
 * filled together. Showing or activating the dialog rebuilds the list and drops the copy ticks.
 * Switching and deleting start from here, while copying is only announced.
 */
#include "planeditor/shell/frm_disp_chg_cur_flr.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>

#include "planeditor/shell/frm_main.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace planeditor::shell {

using commands::Event;
using commands::EventId;

frmDispChgCurFlr::frmDispChgCurFlr(frmmain& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("frmDispChgCurFlr"));
  setWindowTitle(QStringLiteral("階切替"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  auto* layout = new QGridLayout(this);
  grid_ = new ui::Grid(this);
  grid_->setObjectName(QStringLiteral("vasFloorInf"));
  grid_->setColumnCount(6);
  const char* headers[] = {"階", "階高", "配置", "ｺﾋﾟｰ元", "ｺﾋﾟｰ先", "部位削除"};
  // The grid counts columns from 1 and the array from 0, so column 4 takes headers[3].
  for (int c = 1; c <= 6; ++c) grid_->setHeaderText(c, QString::fromUtf8(headers[c - 1]));
  grid_->setHeadersVisible(false, true);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.locked = true;
  for (int c = kName; c <= kPlaced; ++c) grid_->setColumnStyle(c, text);
  ui::CellStyle check;
  check.kind = ui::CellKind::Check;
  for (int c = kCopySource; c <= kDelete; ++c) grid_->setColumnStyle(c, check);
  const double widths[] = {12, 8, 6, 6, 6, 8};
  for (int c = 1; c <= 6; ++c) grid_->setColumnWidthChars(c, widths[c - 1]);
  layout->addWidget(grid_, 0, 0, 1, 4);
  chkFileSave_ = new QCheckBox(QStringLiteral("階切替時に図面保存する"), this);
  chkPlrOnly_ = new QCheckBox(QStringLiteral("柱のみコピー"), this);
  cmdCopy_ = new QPushButton(QStringLiteral("ｺﾋﾟｰ実行"), this);
  auto* cmdDelete = new QPushButton(QStringLiteral("削除実行"), this);
  auto* cmdOK = new QPushButton(QStringLiteral("階切替"), this);
  auto* cmdCancel = new QPushButton(QStringLiteral("取消し"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdCopy_->setObjectName(QStringLiteral("cmdCopy"));
  connect(cmdCopy_, &QPushButton::clicked, this, &frmDispChgCurFlr::copyMembers);
  layout->addWidget(chkFileSave_, 1, 0, 1, 2);
  layout->addWidget(cmdCopy_, 1, 2);
  layout->addWidget(cmdDelete, 1, 3);
  layout->addWidget(chkPlrOnly_, 2, 0, 1, 2);
  layout->addWidget(cmdOK, 2, 2);
  layout->addWidget(cmdCancel, 2, 3);
  connect(cmdOK, &QPushButton::clicked, this, &frmDispChgCurFlr::switchFloor);
  connect(cmdCancel, &QPushButton::clicked, this, &frmDispChgCurFlr::cancel);
  connect(cmdDelete, &QPushButton::clicked, this, &frmDispChgCurFlr::deleteMembers);
  connect(grid_, &ui::Grid::clicked, this, &frmDispChgCurFlr::clickCell);
  connect(grid_, &ui::Grid::doubleClicked, this, &frmDispChgCurFlr::doubleClickCell);
  // An edit matters only in the tick columns 4 to 6; checkClicked then brings copySource_ and
  // copyTargets_ in line with the cells.
  connect(grid_, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c >= kCopySource) checkClicked(r, c);
  });
  // Starting at the current storey makes 階切替 without a choice act as a cancel.
  selected_ = window_.context().curFlr;
  resize(560, 380);
}

bool frmDispChgCurFlr::saveOnSwitch() const { return chkFileSave_->isChecked(); }

// Row 1 is rows_[0]. A row outside the list gives -1, and since copySource_ is 0 when nothing is
// ticked, copySourceFloor gives -1 then too.
int frmDispChgCurFlr::floorOfRow(int row) const {
  return row >= 1 && row <= static_cast<int>(rows_.size()) ? rows_[row - 1].floor : -1;
}

// Qt sends ActivationChange on losing activation as well as on gaining it; isActiveWindow keeps
// the rebuild to the gain.
void frmDispChgCurFlr::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) buildList();
}

void frmDispChgCurFlr::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  buildList();
}

// Rebuilds the rows from the context. selected_ is an index into data.floors, so with 3 storeys it
// must be 0 to 2; with no storeys or an index out of range the dialog reports its end and leaves
// the grid as it was.
void frmDispChgCurFlr::buildList() {
  const auto& context = window_.context();
  const int count = static_cast<int>(context.data.floors.size());
  listBuilt_ = false;
  if (count == 0 || selected_ < 0 || selected_ >= count) {
    window_.manager().commandEvent(Event::notice(commands::kDlgOkEnd));
    return;
  }
  // Writing the cells below may raise cellEdited; busy_ makes checkClicked ignore that, so a
  // rebuild is not taken for the user's ticks.
  busy_ = true;
  // The old rows are kept because a delete tick is read from the grid by row number, which does
  // not tell which storey the row stood for.
  const auto before = rows_;
  rows_ = commands::floorRows(context);
  grid_->setRowCount(static_cast<int>(rows_.size()));
  copySource_ = 0;
  copyTargets_.clear();
  const QColor locked = QApplication::palette().color(QPalette::Inactive, QPalette::Mid);
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r) {
    const auto& row = rows_[r - 1];
    grid_->setText(r, kName, QString::fromStdString(row.name));
    grid_->setText(r, kHeight, QString::fromStdString(row.height));
    grid_->setText(r, kPlaced, row.placed ? QStringLiteral("有り") : QStringLiteral("---"));
    // The copy ticks start afresh; a delete tick stays while its row still shows the same
    // storey with members.
    const bool sameRow = r <= static_cast<int>(before.size()) && before[r - 1].floor == row.floor;
    const bool keepDelete = row.placed && sameRow && grid_->text(r, kDelete) == QStringLiteral("1");
    for (int c = kCopySource; c <= kDelete; ++c)
      grid_->setText(r, c, c == kDelete && keepDelete ? QStringLiteral("1") : QStringLiteral("0"));
    // A storey with members can be a copy source or be deleted (columns 4 and 6 open); an empty
    // one can only be a copy target (column 5). The 0 matches no column. So no row can be source
    // and target at once.
    const int open[] = {row.placed ? kCopySource : kCopyTarget, row.placed ? kDelete : 0};
    for (int c = kCopySource; c <= kDelete; ++c) {
      const bool isOpen = c == open[0] || c == open[1];
      grid_->setLocked(ui::Block::cell(r, c), !isOpen);
      grid_->setBackColour(ui::Block::cell(r, c), isOpen ? QColor(Qt::white) : locked);
    }
  }
  int activeRow = 1;
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r)
    if (rows_[r - 1].floor == selected_) activeRow = r;
  grid_->setActiveCell({activeRow, kName});
  busy_ = false;
  listBuilt_ = true;
}

void frmDispChgCurFlr::clickCell(int row, int col) {
  if (floorOfRow(row) < 0) return;
  if (col >= kName && col <= kPlaced) selected_ = floorOfRow(row);
}

void frmDispChgCurFlr::doubleClickCell(int row, int col) {
  if (floorOfRow(row) < 0 || col < kName || col > kPlaced) return;
  selected_ = floorOfRow(row);
  switchFloor();
}

// Handles an edited tick cell and also selects its storey. One copy source is allowed: with row 2
// ticked, a tick in row 4 clears row 2 and sets copySource_ to 4. A delete tick is not stored;
// deleteMembers reads it from the grid.
void frmDispChgCurFlr::checkClicked(int row, int col) {
  if (busy_ || floorOfRow(row) < 0) return;
  selected_ = floorOfRow(row);
  busy_ = true;
  if (col == kCopySource) {
    const bool ticked = grid_->text(row, col) == QStringLiteral("1");
    if (!ticked && copySource_ == row) {
      copySource_ = 0;
    } else if (ticked) {
      if (copySource_ != 0 && copySource_ != row) grid_->setText(copySource_, kCopySource, QStringLiteral("0"));
      copySource_ = row;
    }
  } else if (col == kCopyTarget) {
    copyTargets_.clear();
    for (int r = 1; r <= grid_->rowCount(); ++r)
      if (grid_->text(r, kCopyTarget) == QStringLiteral("1")) copyTargets_.push_back(r);
  }
  busy_ = false;
}

// curFlr is set first because chgCurFloor is not given the storey, and floorChanged_ before the
// notice so that its receiver finds the new value.
void frmDispChgCurFlr::switchFloor() {
  auto& context = window_.context();
  if (selected_ == context.curFlr) return cancel();
  context.curFlr = selected_;
  floorChanged_ = window_.chgCurFloor(true);
  window_.setSpartTree();
  window_.manager().commandEvent(Event::notice(commands::kDlgOkEnd));
}

// The storeys are gathered before the question is asked: closing a message box can activate this
// dialog again, and that rebuilds the grid.
void frmDispChgCurFlr::deleteMembers() {
  std::vector<int> floors;
  for (int r = 1; r <= grid_->rowCount(); ++r)
    if (grid_->text(r, kDelete) == QStringLiteral("1") && !grid_->isLocked(r, kDelete)) floors.push_back(floorOfRow(r));
  if (floors.empty()) return QApplication::beep();
  if (ui::messages().show({"", "指定階の全部材の削除を行います。宜しいですか？", ui::Icon::Question,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok)
    return;
  commands::deleteFloorMembers(window_.context(), floors);
  window_.planDrawing().control->redraw();
  ui::messages().show({"", "指定階上の部材の全削除を行いました。復帰する場合はメニューから「Undo」を実行してください",
                       ui::Icon::Information});
  window_.manager().enableUndo();
  hide();
}

bool frmDispChgCurFlr::columnsOnly() const { return chkPlrOnly_->isChecked(); }

std::vector<int> frmDispChgCurFlr::copyTargetFloors() const {
  std::vector<int> floors;
  for (const int row : copyTargets_) floors.push_back(floorOfRow(row));
  return floors;
}

void frmDispChgCurFlr::copyMembers() {
  if (copySource_ == 0 || copyTargets_.empty()) {
    ui::messages().show({"コピー階確認", "コピー元階/コピー先階を設定してください。", ui::Icon::Information});
    return;
  }
  commands::cleanMarkLayers(window_.context());
  window_.manager().commandEvent(Event::notice(commands::kDlgFileCopy));
}

void frmDispChgCurFlr::cancel() { window_.manager().commandEvent(Event::cancel()); }

}  // namespace planeditor::shell
