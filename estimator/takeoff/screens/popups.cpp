#include "estimator/takeoff/screens/popups.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/dialog_service.h"

namespace estimator::takeoff::screens {

void writeTableString(ui::Grid& grid, const QString& text) {
  const ui::Cell at = grid.activeCell();
  if (!at.valid()) return;
  const std::u32string chars = text.toStdU32String();
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const int col = at.col + int(k);
    if (col > grid.columnCount()) break;
    if (grid.isLocked(at.row, col)) continue;
    grid.setText(at.row, col, QString::fromStdU32String(std::u32string(1, chars[k])));
  }
}

Inp_HyoStr::Inp_HyoStr(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Inp_HyoStr"));
  setWindowTitle(QStringLiteral("表文字列入力"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(new QLabel(QStringLiteral("入力文字列"), this));
  imTextInpHyoStr = new QLineEdit(this);
  imTextInpHyoStr->setMinimumWidth(320);
  row->addWidget(imTextInpHyoStr);
  // Enter writes, Esc closes without writing.
  connect(imTextInpHyoStr, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString Inp_HyoStr::text() const { return imTextInpHyoStr->text(); }

QString askTableString(QWidget* parent) {
  return ui::dialogs().run<QString>(QStringLiteral("Inp_HyoStr"), [parent] {
    Inp_HyoStr dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.text() : QString();
  });
}

Frm_H10_Sub::Frm_H10_Sub(const QString& callerForm, const ui::Grid& caller, QWidget* parent)
    : QDialog(parent), layout_(rowListLayout(callerForm.toStdString())) {
  setObjectName(QStringLiteral("Frm_H10_Sub"));
  setWindowTitle(QStringLiteral("一覧移動"));
  std::vector<RowCells> rows;
  const int last = caller.lastRowWithData();
  rows.reserve(std::size_t(std::max(0, last)));
  for (int r = 1; r <= last; ++r) {
    RowCells& row = rows.emplace_back();
    // Each cell's text as it stands: a character of a coding sheet, a field of the misc
    // screens; an empty coding-sheet cell keeps its place with a blank.
    for (int c = 1; c <= caller.columnCount(); ++c) {
      const QString t = caller.text(r, c);
      row.push_back(t.isEmpty() && layout_.number != kMiscRowListLayout ? std::u32string(U" ") : t.toStdU32String());
    }
  }
  lines_ = rowListLines(layout_, rows);

  auto* body = new QVBoxLayout(this);
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  body->addWidget(SS, 1);
  const int cols = 1 + int(layout_.columns.size());
  SS->setColumnCount(cols);
  SS->setHeaderText(1, QStringLiteral("行No"));
  for (int c = 0; c < int(layout_.columns.size()); ++c)
    SS->setHeaderText(c + 2, QString::fromStdString(layout_.columns[std::size_t(c)].heading));
  SS->setRowCount(std::max(int(lines_.size()), kRowListMinimumLines));
  selection_ = new ui::RowSelection(*SS);
  {
    ui::Grid::RedrawOff off(*SS);
    std::vector<QStringList> cells;
    for (const RowListLine& line : lines_) {
      QStringList row{QString::number(line.row)};
      for (const std::u32string& t : line.texts) row << QString::fromStdU32String(t);
      cells.push_back(row);
    }
    if (!cells.empty()) SS->setBlock(1, 1, cells);
  }
  for (int c = 1; c <= cols; ++c) SS->setColumnWidthChars(c, c == 1 ? 5 : 13);
  const int active = caller.activeCell().row;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].row == active) {
      selection_->selectRows(int(i) + 1, int(i) + 1);
      break;
    }

  auto* buttons = new QHBoxLayout;
  MoveButton = new QPushButton(QStringLiteral("移動"), this);
  CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(MoveButton);
  buttons->addWidget(CancelButton);
  buttons->addStretch();
  body->addLayout(buttons);
  connect(MoveButton, &QPushButton::clicked, this, [this] {
    if (choose() > 0) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(SS, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0 && choose() > 0) accept();
  });
  // Enter in the list chooses its line as 移動 does; it never moves on down the list.
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter) return ui::KeyResult::Pass;
    if (choose() > 0) accept();
    return ui::KeyResult::Handled;
  };
  // The pop-up's width in twips at 15 twips a pixel.
  resize(std::max(260, layout_.widthTwips / 15), 5535 / 15);
}

int Frm_H10_Sub::choose() {
  const int r = SS->activeCell().row;
  if (r < 1 || r > int(lines_.size())) return 0;
  chosen_ = lines_[std::size_t(r - 1)].row;
  return chosen_;
}

int askRowListRow(const QString& callerForm, const ui::Grid& caller, QWidget* parent) {
  return ui::dialogs().run<int>(QStringLiteral("Frm_H10_Sub"), [&] {
    Frm_H10_Sub list(callerForm, caller, parent);
    return list.exec() == QDialog::Accepted ? list.chosenRow() : 0;
  });
}

void goToRow(ui::Grid& grid, int row) {
  if (row < 1 || row > grid.rowCount()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  grid.setActiveCell({row, 3});
  grid.setTopRow(row);
  QApplication::restoreOverrideCursor();
}

}  // namespace estimator::takeoff::screens
