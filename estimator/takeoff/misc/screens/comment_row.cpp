/*
 * Shows a comment row as one line of text and cuts an edited line back into its cells. commentLine
 * joins the cells by alignment and width, the dialog edits the result, and setCommentRow splits it
 * by the same widths, so an unchanged line lands where it stood. showCommentDialog runs these
 * steps in order and touches the grid after the dialog was accepted.
 */
#include "estimator/takeoff/misc/screens/comment_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "estimator/takeoff/misc/misc_takeoff.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/services/dialog_service.h"

namespace estimator::takeoff::misc::screens {

namespace {

constexpr int kFirst = 3;
// The widths of columns 3-37 add up to 108, which is kCommentLength; a change to one calls for the
// other.
constexpr int kLast = 37;

int widthOf(int col) { return miscGridColumns()[std::size_t(col - 1)].width; }

}  // namespace

QString commentLine(const ui::Grid& grid, int row) {
  QString line;
  for (int c = kFirst; c <= kLast; ++c) {
    const QString text = grid.text(row, c).left(widthOf(c));
    const bool right = (grid.style(row, c).alignment & Qt::AlignRight) != 0;
    line += right ? text.rightJustified(widthOf(c), QLatin1Char(' ')) : text.leftJustified(widthOf(c), QLatin1Char(' '));
  }
  while (line.endsWith(QLatin1Char(' '))) line.chop(1);
  return line;
}

void setCommentRow(ui::Grid& grid, int row, const QString& line) {
  ui::Grid::RedrawOff off(grid);
  grid.setText(row, 2, QStringLiteral("**"));
  int pos = 0;
  for (int c = kFirst; c <= kMiscColumns; ++c) {
    const int width = widthOf(c);
    // A locked cell is skipped but still uses up its width below, so the later fields keep their
    // places.
    if (!grid.isLocked(row, c)) {
      ui::CellStyle s = grid.style(row, c);
      s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      grid.setStyle(ui::Block::cell(row, c), s);
      grid.setText(row, c, line.mid(pos, width));
    }
    pos += width;
  }
}

Frm_HComment::Frm_HComment(const QString& line, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_HComment"));
  setWindowTitle(QStringLiteral("コメント行入力"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("**"), this));
  // Single-byte characters only, however they come (typed, composed, pasted): the coding
  // sheets' any-character class, which also keeps the input method off.
  auto* box = new ui::TextBox(this);
  box->setKeyClass(100);
  box->setLimit(kCommentLength);
  box->setText(line);
  imText1 = box;
  imText1->setObjectName(QStringLiteral("imText1"));
  imText1->setMinimumWidth(760);
  imText1->selectAll();
  imText1->installEventFilter(this);
  layout->addWidget(imText1);
}

// Enter is taken here and ends the dialog; other keys go on to the text box.
bool Frm_HComment::eventFilter(QObject* watched, QEvent* event) {
  if (watched != imText1 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    accept();
    return true;
  }
  return false;
}

bool showCommentDialog(ui::Grid& grid, int row, const std::function<void()>& beforeWrite, QWidget* parent) {
  const QString line = commentLine(grid, row);
  const std::optional<QString> typed =
      ui::dialogs().run<std::optional<QString>>(QStringLiteral("Frm_HComment"), [&]() -> std::optional<QString> {
        Frm_HComment dialog(line, parent);
        // No value means cancelled, which differs from an empty line: that one still turns the row
        // into a comment.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.imText1->text();
      });
  if (!typed) return false;
  // Runs while the grid still holds the old texts.
  if (beforeWrite) beforeWrite();
  setCommentRow(grid, row, typed->left(kCommentLength));
  return true;
}

}  // namespace estimator::takeoff::misc::screens
