/*
 * Gathers the editor's heading rows into lines_, shows them as locked grid lines and turns the
 * line picked back into an editor row. Grid line n stands for lines_[n - 1], in ascending editor
 * rows; both the preselection and choose() depend on that. The button, a double click and Enter
 * share one move, which stores the row before accept(), so that askHeadingRow can read it once
 * exec() has returned.
 */
#include "estimator/earthwork/screens/form_a08_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/earthwork/sheets/sheet_store.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/dialog_service.h"

namespace estimator::earthwork::screens {

// The emptiness test comes first because memo[0] may not be read on an empty string.
bool isHeadingMemo(const QString& memo) { return !memo.isEmpty() && memo[0] != u' ' && memo[0] != u'\u3000'; }

void holdMemoWidth(ui::Grid& grid, int memoColumn) {
  const QFontMetrics fm(grid.view()->font());
  // The style's text margins, the grid line and a pixel for rounding.
  const int margins = 2 * (grid.view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.view()) + 1) + 2;
  // Both extremes of the same byte count are measured, as a font need not draw two digits as wide
  // as one full-width character.
  const int widest = std::max(fm.horizontalAdvance(QString(sheets::kMemoBytes / 2, QChar(0x6F22))),
                              fm.horizontalAdvance(QString(sheets::kMemoBytes, QLatin1Char('0'))));
  grid.setColumnWidthPixels(memoColumn, std::max(grid.columnWidthPixels(memoColumn), widest + margins));
}

Form_A08_View::Form_A08_View(const ui::Grid& editor, int memoColumn, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_A08_View"));
  setWindowTitle(QStringLiteral("一覧移動"));
  const int last = editor.lastRowWithData();
  for (int r = 1; r <= last; ++r)
    if (const QString memo = editor.text(r, memoColumn); isHeadingMemo(memo)) lines_.emplace_back(r, memo);

  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(2);
  SS->setHeaderText(1, QStringLiteral("メモ"));
  SS->setHeaderText(2, QStringLiteral("行"));
  // The blank lines that fill up to the minimum have no entry in lines_.
  SS->setRowCount(std::max(static_cast<int>(lines_.size()), kMinimumLines));
  selection_ = new ui::RowSelection(*SS);
  ui::CellStyle memo;
  memo.locked = true;
  memo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setColumnStyle(1, memo);
  ui::CellStyle number = memo;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  SS->setColumnStyle(2, number);
  {
    ui::Grid::RedrawOff off(*SS);
    std::vector<QStringList> cells;
    for (const auto& [row, memo] : lines_) cells.push_back({memo, QString::number(row)});
    if (!cells.empty()) SS->setBlock(1, 1, cells);
  }
  SS->setColumnWidthChars(1, 35);
  // Has to follow the width in characters set above, which would otherwise replace the widened
  // one.
  holdMemoWidth(*SS, 1);
  SS->setColumnWidthChars(2, 6);
  // The line of the editor's current row, or of the heading above it.
  const int active = editor.activeCell().row;
  int at = 0;
  // lines_ ascends, so the last match wins: with headings at rows 3, 10 and 25 and the cursor on
  // row 12, at ends as 2, the heading of row 10. Above the first heading it stays 0 and no line is
  // preselected.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].first <= active) at = static_cast<int>(i) + 1;
  if (at > 0) selection_->selectRows(at, at);

  Command1[0] = new QPushButton(QStringLiteral("移動"), this);
  Command1[0]->setObjectName(QStringLiteral("Command1_0"));
  Command1[1] = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command1[1]->setObjectName(QStringLiteral("Command1_1"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1[0]);
  buttons->addWidget(Command1[1]);
  auto* body = new QVBoxLayout(this);
  body->addWidget(SS, 1);
  body->addLayout(buttons);
  const auto move = [this] {
    choose();
    accept();
  };
  connect(Command1[0], &QPushButton::clicked, this, move);
  connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
  connect(SS, &ui::Grid::doubleClicked, this, [move](int r, int) {
    // Grid rows count from 1; a double click above them chooses nothing.
    if (r > 0) move();
  });
  SS->onKeyDown = [move](const ui::KeyDown& k) {
    // Key_Return is the main key, Key_Enter the keypad's; other keys pass on to the grid.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter) return ui::KeyResult::Pass;
    move();
    return ui::KeyResult::Handled;
  };
  resize(SS->columnWidthPixels(1) + SS->columnWidthPixels(2) + 70, 420);
}

int Form_A08_View::choose() {
  const int r = SS->activeCell().row;
  chosen_ = r >= 1 && r <= static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(r - 1)].first : 0;
  return chosen_;
}

int askHeadingRow(const ui::Grid& editor, int memoColumn, QWidget* parent) {
  return ui::dialogs().run<int>(QStringLiteral("Form_A08_View"), [&] {
    Form_A08_View list(editor, memoColumn, parent);
    return list.exec() == QDialog::Accepted ? list.chosenRow() : 0;
  });
}

}  // namespace estimator::earthwork::screens
