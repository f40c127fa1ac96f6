#pragma once
// Frm_K3_S8 ("スターラップ形式"): the stirrup form picker. Seven form buttons "1" to "7" with
// their drawings (a click on a drawing acts as its button), the count box Text1 (one digit) and
// "キャンセル". The weld-count box Text2 belongs to the standards' use; the list's use hides it
// and checks nothing: a form button picks its form, with the count for forms 1, 5, 6 and 7. In
// the standards' use (master edition Frm_K3M_S8) a form button first wants a count from 2 and
// welds from 1, and gives back the form with both.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "estimator/shell/codingsheet/seq_search.h"

namespace estimator::standards::screens {

struct StirrupPick {
  int form = 0;    // 1-7
  QString count;   // the count typed, for forms 1, 5, 6, 7; "" for the others
  QString welds = {};  // the standards' use: the weld places typed
};

class Frm_K3_S8 : public QDialog {
  Q_OBJECT
 public:
  // The master copy (Frm_K3M_S8, the master stirrup page's) leaves the error list alone.
  explicit Frm_K3_S8(QWidget* parent = nullptr, bool masterCopy = false);
  ~Frm_K3_S8() override;

  // GetNo: the target and whether it is the inner hoop (kept for the caller).
  void GetNo(int target, int inner);
  // The standards' use: weld places shown, both boxes checked; the master form name there.
  void setStandardsUse(bool master);
  std::optional<StirrupPick> pick() const { return pick_; }

  QLineEdit* Text1 = nullptr;  // count
  QLineEdit* Text2 = nullptr;  // weld count (hidden in the list's use)
  QLabel* Label2 = nullptr;    // "溶接か所数"
  QLabel* Label9 = nullptr;    // note
  QPushButton* Command1(int i) const { return buttons_[i]; }
  QPushButton* Command2 = nullptr;  // キャンセル

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(int index);

  shell::codingsheet::ErrorListBehind errorList_;
  QPushButton* buttons_[7] = {};
  std::optional<StirrupPick> pick_;
  int target_ = 0;
  int inner_ = 0;
  bool standards_ = false;
};

// Shows the picker modally in the list's use (weld count hidden, the note on form 5's welds),
// through the dialog service so a test answers it by its form name; none when cancelled.
std::optional<StirrupPick> pickStirrupForm(QWidget* parent, const QString& count);
// The standards' use for entry `entry` of a stirrup page, with its count and weld places.
std::optional<StirrupPick> pickStandardStirrup(QWidget* parent, bool master, int entry, const QString& caption,
                                               const QString& count, const QString& welds);

}  // namespace estimator::standards::screens
