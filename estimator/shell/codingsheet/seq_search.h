#pragma once
// The SEQ search: the dialog Inp_SeqNo ("SEQ検索") asks for a sequence number so that the calling
// screen can move to the line that carries it, and the finder that moves there.
//
// Calling order of every caller: SeqSearchText() = ""; the dialog, modally; an empty text means
// cancelled, else the digits typed (at most four, trimmed); the caller searches when it is
// numeric.
#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

// The process-wide answer of the dialog (also filled by the error list before it asks a screen
// to find a line).
QString& SeqSearchText();

// ErrList_ZOrder of the program: 1 lets the error list fall behind other windows while the
// dialog is up, 0 makes it stay on top again. Empty while the program has no error list.
void setErrListZOrder(std::function<void(int)> hook);
// Runs the hook (nothing without one): the program's pop-ups call it with 1 while they are up.
void ErrList_ZOrder(int n);

// The pair of calls of one pop-up: 1 while it is up, 0 when it goes. A pop-up that leaves the
// error list alone (the master copies of the standards pickers) holds one that is off.
class ErrorListBehind {
 public:
  explicit ErrorListBehind(bool on = true) : on_(on) {
    if (on_) ErrList_ZOrder(1);
  }
  ~ErrorListBehind() {
    if (on_) ErrList_ZOrder(0);
  }
  ErrorListBehind(const ErrorListBehind&) = delete;
  ErrorListBehind& operator=(const ErrorListBehind&) = delete;

 private:
  bool on_;
};

class Inp_SeqNo : public QDialog {
  Q_OBJECT
 public:
  explicit Inp_SeqNo(QWidget* parent = nullptr);
  ~Inp_SeqNo() override;

  QLineEdit* Text1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Empties SeqSearchText, shows the dialog modally (through the dialog service, so a test
// answers it by the name "Inp_SeqNo") and returns SeqSearchText.
QString askSeqNumber(QWidget* parent);

// Seq_Find: unless the text is numeric, nothing. Otherwise every line of the sheet whose cells
// firstSeqCell .. firstSeqCell + cells - 1 form that number becomes, in turn, the active line
// (cell 3) and is scrolled to the top (or to the row count - 19 when it lies below that): the
// last matching line wins (the second line of a two-line record is tested too). False when no
// line matched.
bool Seq_Find(ui::Grid& grid, const QString& text, int firstSeqCell, int cells = 4);

}  // namespace estimator::shell::codingsheet
