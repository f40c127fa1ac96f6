#pragma once
// Form_A08_View "一覧移動": the heading rows of the sheet editor (a memo that does not begin
// with a blank, half or full width), never fewer than 15 lines; "移動", Enter or a double click
// sends the editor to the chosen row. Shown through the dialog service, so tests answer it by
// name ("Form_A08_View", the row chosen, 0 for none).
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QPushButton;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::earthwork::screens {

class Form_A08_View : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMinimumLines = 15;
  // memoColumn: the editor's memo column.
  Form_A08_View(const ui::Grid& editor, int memoColumn, QWidget* parent = nullptr);

  // The listed rows: editor row, memo.
  const std::vector<std::pair<int, QString>>& lines() const { return lines_; }
  // "移動" on the active line: its editor row, 0 on a blank line (the list closes either way).
  int choose();
  int chosenRow() const { return chosen_; }

  ui::Grid* SS = nullptr;
  QPushButton* Command1[2] = {};  // 移動, ｷｬﾝｾﾙ

 private:
  std::vector<std::pair<int, QString>> lines_;
  ui::RowSelection* selection_ = nullptr;
  int chosen_ = 0;
};

// A memo that heads a part of the sheet: not empty, its first character no blank.
bool isHeadingMemo(const QString& memo);

// Widens `grid`'s memo column to hold any memo of the stored width whole (17 full-width
// characters, or 34 digits and half-width letters), if it is narrower: the generated memos
// ("（根切り合計）" after its blanks, a pile's mark and diameters) were cut in the editor's column.
void holdMemoWidth(ui::Grid& grid, int memoColumn);

// Shows the list over the editor; the row chosen, 0 when none.
int askHeadingRow(const ui::Grid& editor, int memoColumn, QWidget* parent);

}  // namespace estimator::earthwork::screens
