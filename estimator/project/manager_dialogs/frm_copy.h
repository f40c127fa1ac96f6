#pragma once
// Frm_Copy ("複写" / "名前の変更"): the new name of a project copy or rename. OK runs the copy or
// rename (ProjectCopy::run); a refused name keeps the dialog open with the focus in the new
// name, any other end closes it. The characters no file name may hold are discarded as they are
// typed or pasted.
#include <QDialog>

#include "estimator/project/operations/project_copy.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project::manager_dialogs {

class Frm_Copy : public QDialog {
  Q_OBJECT
 public:
  // folderText: the source folder as shown (Label5(0)).
  Frm_Copy(operations::ProjectCopy& op, const QString& sourceName, const QString& folderText, QWidget* parent = nullptr);

  // How the last OK ended (Nothing before any).
  operations::CopyEnd end() const { return end_; }

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* imText1 = nullptr;  // the new name
  QLineEdit* imText2 = nullptr;  // the source name (read-only)
  QPushButton* Close = nullptr;  // OK
  QPushButton* Insert = nullptr;  // cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ok();

  operations::ProjectCopy& op_;
  operations::CopyEnd end_ = operations::CopyEnd::Nothing;
};

// The characters taken out of a typed or pasted project name.
QString withoutNameBreakers(const QString& text);
// Whether a typed character is discarded (space, quote, apostrophe, "*", ",", ".", "/", ":",
// ";", "<", ">", "?", "\", "|" and the no-break space).
bool discardedKey(QChar c);

}  // namespace estimator::project::manager_dialogs
