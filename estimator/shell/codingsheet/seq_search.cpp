/*
 * Asks for a sequence number in a modal dialog and finds the grid line that carries it. The dialog
 * filters the keys of its text box and, on Enter, leaves the trimmed text in one process-wide
 * string, which askSeqNumber empties before and returns after. The error list's hook is told 1
 * when the dialog is built and 0 when it is destroyed. The finder does not read that string: it
 * takes its text from the caller.
 */
#include "estimator/shell/codingsheet/seq_search.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "ui/grid/grid.h"
#include "ui/input/typed_commit.h"
#include "ui/services/dialog_service.h"

namespace estimator::shell::codingsheet {

namespace {
// A static inside the function is built on first use, so the hook can be set at any point of
// start-up; until then it is empty, which errListZOrder checks before calling.
std::function<void(int)>& zOrderHook() {
  static std::function<void(int)> hook;
  return hook;
}
void errListZOrder(int n) {
  if (zOrderHook()) zOrderHook()(n);
}
}  // namespace

QString& SeqSearchText() {
  static QString text;
  return text;
}

void setErrListZOrder(std::function<void(int)> hook) { zOrderHook() = std::move(hook); }

void ErrList_ZOrder(int n) { errListZOrder(n); }

Inp_SeqNo::Inp_SeqNo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Inp_SeqNo"));
  setWindowTitle(QStringLiteral("SEQ検索"));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("SEQﾅﾝﾊﾞｰ"), this);
  label->setObjectName(QStringLiteral("Label1"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAttribute(Qt::WA_InputMethodEnabled, false);
  Text1->setMaxLength(4);  // what a paste may bring in too
  layout->addWidget(label);
  layout->addWidget(Text1);
  Text1->installEventFilter(this);
  // The error list must not hide the dialog.
  errListZOrder(1);
}

Inp_SeqNo::~Inp_SeqNo() { errListZOrder(0); }

// True swallows the event; false lets the text box handle it as usual.
bool Inp_SeqNo::eventFilter(QObject* watched, QEvent* event) {
  // A paste or a drop comes back as a commit, which takes the digits its keys would.
  if (watched == Text1 && (ui::takePaste(*Text1, *event) || ui::takeCommit(*Text1, *event, [](char32_t c) {
                             return c >= U'0' && c <= U'9' ? std::optional(c) : std::nullopt;
                           })))
    return true;
  if (watched != Text1 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SeqSearchText() = Text1->text().trimmed();
      accept();
      return true;
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete: return false;
    default: break;
  }
  const QString t = key->text();
  if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9') && Text1->text().size() != 4) return false;
  return true;  // anything else is not a digit of a sequence number
}

QString askSeqNumber(QWidget* parent) {
  // Escape leaves the string untouched, so without this an earlier answer would come back as a new
  // one.
  SeqSearchText().clear();
  const QString answer = ui::dialogs().run<QString>(QStringLiteral("Inp_SeqNo"), [parent] {
    Inp_SeqNo dialog(parent);
    dialog.exec();
    return SeqSearchText();
  });
  // An answer the dialog service gives without running the dialog has not passed through the
  // shared string, so it is stored here.
  SeqSearchText() = answer;
  return answer;
}

bool Seq_Find(ui::Grid& grid, const QString& text, int firstSeqCell, int cellCount) {
  bool ok = false;
  const int wanted = text.trimmed().toInt(&ok);
  if (!ok) return false;
  const int last = grid.rowCount();
  int found = 0;
  for (int r = 1; r <= last; ++r) {
    QString cells;
    // A blank for an empty cell keeps the digits in their places: "1", "", "2" reads "1 2", which
    // is no number, rather than 12.
    for (int c = firstSeqCell; c < firstSeqCell + cellCount; ++c) cells += grid.text(r, c).isEmpty() ? QStringLiteral(" ") : grid.text(r, c);
    bool numeric = false;
    const int n = cells.trimmed().toInt(&numeric);
    // Numbers are compared, not texts, so "0010" matches 10. The row is just remembered; the
    // cursor moves once, after the loop.
    if (numeric && n == wanted) found = r;
  }
  if (!found) return false;
  // The active cell first: bringing it into view must not move the top row chosen.
  grid.setActiveCell({found, 3});
  // Of 100 rows, row 50 goes to the top itself, but row 90 lies past 81, so row 81 does.
  grid.setTopRow(found > last - 19 ? std::max(1, last - 19) : found);
  return true;
}

}  // namespace estimator::shell::codingsheet
