#include "tests/ui/demo_sheet/demo_sheet.h"

#include <QAction>
#include <QMenuBar>

#include "ui/services/message_service.h"

namespace ui::demo {

using estimator::shell::codingsheet::CodingSheet;
using estimator::shell::codingsheet::Justify;
using estimator::shell::codingsheet::RecordLine;
using estimator::shell::codingsheet::SheetLayout;

namespace {
constexpr int kMarkFirst = 4;
constexpr int kMarkLast = 7;
constexpr int kCountFirst = 10;
constexpr int kCountLast = 11;
constexpr int kMinimumRows = 10;
}  // namespace

SheetLayout DemoSheet::layout() {
  SheetLayout l;
  l.cells = 20;
  l.markerCell = 20;
  l.undoNumber = 21;
  l.rowsPerAdd = 10;
  l.blankRowsAfterLoad = 9;
  RecordLine line;
  line.codeLetters = QStringLiteral("D1");
  line.fields = {{3, 1, 14, Justify::Never, {}, {}},
                 {4, 4, 100, Justify::Never, {0, 8}, {0, 3}},
                 {8, 2, 2, Justify::StoreyNumber, {}, {}},
                 {10, 2, 1, Justify::Always, {}, {}},
                 {12, 4, 1, Justify::Always, {}, {}}};
  line.lockedCells = {16};
  line.lastInputCell = 15;
  l.lines = {line};
  return l;
}

DemoSheet::DemoSheet(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("D1 拾い"));
  grid_ = new Grid(this);
  setCentralWidget(grid_);
  sheet_ = new CodingSheet(*grid_, layout(), this);
  for (int c = 1; c <= 20; ++c) grid_->setHeaderText(c, QString::number(c));
  grid_->onLeaveCell = [this](Cell from, Cell to) { return leaveCell(from, to); };

  QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  copyAction = edit->addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), sheet_, &CodingSheet::copy);
  copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  pasteAction = edit->addAction(QStringLiteral("貼り付け(&P)"), sheet_, &CodingSheet::paste);
  pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  deleteAction = edit->addAction(QStringLiteral("行削除(&D)"), this, &DemoSheet::deleteRows);
  deleteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  edit->addSeparator();
  undoAction = edit->addAction(QStringLiteral("元に戻す"), sheet_, &CodingSheet::undo);
  undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction = edit->addAction(QStringLiteral("やり直し"), sheet_, &CodingSheet::redo);
  redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(edit, &QMenu::aboutToShow, this,
          [this] { sheet_->undoHistory().setMenus(undoAction, redoAction); });

  sheet_->load({QStringLiteral("D1 C1   1 2 350")});
  resize(640, 320);
}

bool DemoSheet::leaveCell(Cell from, Cell to) {
  if (to.row == from.row) return true;
  bool marked = false;
  bool counted = false;
  for (int c = kMarkFirst; c <= kMarkLast; ++c) marked |= !grid_->text(from.row, c).trimmed().isEmpty();
  for (int c = kCountFirst; c <= kCountLast; ++c) counted |= !grid_->text(from.row, c).trimmed().isEmpty();
  if (!marked || counted) return true;
  refuse(QStringLiteral("台数を入力してください。"));
  return false;
}

void DemoSheet::deleteRows() {
  std::vector<Block> blocks = grid_->selections();
  if (blocks.empty() || !blocks.back().wholeRows()) return;
  const Block b = blocks.back();
  const QString text = b.top == b.bottom
                           ? QString::number(b.top) + QStringLiteral("行目を削除します。よろしいですか？")
                           : QString::number(b.top) + QStringLiteral("行目から") + QString::number(b.bottom) +
                                 QStringLiteral("行目までを削除します。よろしいですか？");
  if (messages().show({QString(), text, Icon::Question, Buttons::YesNo, Answer::No}) != Answer::Yes) return;
  {
    Grid::RedrawOff off(*grid_);
    grid_->deleteRows(b.top, b.bottom - b.top + 1);
    if (grid_->rowCount() < kMinimumRows) {
      const int first = grid_->rowCount() + 1;
      grid_->setRowCount(kMinimumRows);
      sheet_->layout().prepareRows(*grid_, first, kMinimumRows);
    }
  }
  sheet_->storeUndoStep();
}

}  // namespace ui::demo
