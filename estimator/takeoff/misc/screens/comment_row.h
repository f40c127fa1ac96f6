#pragma once
// The comment-line dialog Frm_HComment ("コメント行入力") of the misc take-off screens: F9 turns the
// active row into a comment row ("**" in 部位) whose text runs as one line of up to 108 single-byte
// characters across the fields of columns 3-37, each at its width.
#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {
class Grid;
}

namespace estimator::takeoff::misc::screens {

inline constexpr int kCommentLength = 108;

// The row's fields 3-37 side by side as they show (a right-aligned cell padded on the left),
// trailing blanks cut.
QString commentLine(const ui::Grid& grid, int row);
// "**" into column 2 and the line cut into the unlocked cells 3-38 by their widths, left-aligned.
void setCommentRow(ui::Grid& grid, int row, const QString& line);

class Frm_HComment : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_HComment(const QString& line, QWidget* parent = nullptr);
  QLineEdit* imText1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The dialog over the row; on Enter `beforeWrite` runs (the caller's undo step) and the row
// becomes the comment. True when it was written; Escape changes nothing.
bool showCommentDialog(ui::Grid& grid, int row, const std::function<void()>& beforeWrite, QWidget* parent);

}  // namespace estimator::takeoff::misc::screens
