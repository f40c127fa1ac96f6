#pragma once
// Frm_Copy ("複写" / "名前の変更"): the new name of a project copy or rename (mode 0), or the
// source and new name of a plan data set copy (mode 1) or rename (mode 2), whose source "参照"
// chooses. OK runs the operation; a refused name keeps the dialog open with the focus where the
// refusal says, any other end closes it. The characters no file name may hold are discarded as
// they are typed or pasted.
#include <QDialog>

#include <functional>

#include "estimator/shell/plan_sets/plan_data_sets.h"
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
  // Modes 1 and 2; browse: the chooser, giving the chosen set's name ("" when none).
  Frm_Copy(shell::plan_sets::PlanDataSets& sets, shell::plan_sets::SetMode mode, std::function<QString()> browse,
           QWidget* parent = nullptr);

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
  QPushButton* Command1 = nullptr;  // "参照" (modes 1 and 2)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(const QString& caption, const QString& label1, const QString& label2, const QString& label3,
             const QString& okText);
  void ok();

  operations::ProjectCopy* op_ = nullptr;
  shell::plan_sets::PlanDataSets* sets_ = nullptr;
  shell::plan_sets::SetMode setMode_ = shell::plan_sets::SetMode::Copy;
  operations::CopyEnd end_ = operations::CopyEnd::Nothing;
};

// The characters taken out of a typed or pasted project name.
QString withoutNameBreakers(const QString& text);
// Whether a typed character is discarded (space, quote, apostrophe, "*", ",", ".", "/", ":",
// ";", "<", ">", "?", "\", "|" and the no-break space).
bool discardedKey(QChar c);

}  // namespace estimator::project::manager_dialogs
