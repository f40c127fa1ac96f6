#pragma once
// Frm_GyoSelect "印刷設定": the title, the date and the page-number position of the reports the
// hand take-off and pile screens print by themselves; OK previews the report of the kind (its
// " 印  刷 " prints a page range on the printer of the page dialog). Kind 0 edits the sheet's
// print title and writes it back on OK; a failed write keeps the dialog open and shows nothing.
#include <QDate>
#include <QDialog>
#include <memory>

#include "estimator/output/print/print_run.h"
#include "estimator/output/reports/self_run_reports.h"
#include "estimator/project/screens/print_settings_opener.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace estimator::output::print::screens {

class ScreenOutput;

struct GyoSelectEnv {
  platform::db::Connection& project;
  PrintState& state;  // the date switch and the page-number position are kept here
  const shell::element_names::ElementNames& names;
  ScreenOutput& output;  // where the report is previewed
};

class Frm_GyoSelect : public QDialog {
  Q_OBJECT
 public:
  using Kind = project::screens::PrintSettingsKind;
  // key: the hand take-off sheet of kinds 0 and 1 (0 for the others); today: the date offered.
  Frm_GyoSelect(GyoSelectEnv env, int key, Kind kind, QDate today = QDate::currentDate(), QWidget* parent = nullptr);
  // Shows it modally; returns when it (and its report's preview) has closed.
  static void Display(GyoSelectEnv env, int key, Kind kind, QWidget* parent = nullptr);

  // OKButton: the title written back (kind 0), the switches kept, the report previewed, the
  // dialog closed. false when it stays open (the title could not be written).
  bool ok();
  // The date as the report gets it: the type from the format, year in four places and month
  // and day in two, right-aligned; type 0 and no date while the box is unticked.
  reports::ReportDate date() const;
  // The report of the kind with the dialog's date and title.
  std::unique_ptr<ReportBuilder> report() const;
  // The preview's caption of the kind.
  QString reportCaption() const;

  QGroupBox *Frame1, *Frame5, *Frame11;
  QLineEdit* imText1;  // the print title
  QCheckBox* Check1;   // 日付印刷
  QComboBox* Combo1;   // the date forms
  QComboBox* Combo2;   // hidden; no part in printing
  QLineEdit *Text3, *Text1, *Text2;  // year, month, day
  QRadioButton *OpPageNo1, *OpPageNo2, *OpPageNo3;
  QPushButton *OKButton, *CancelButton;

 private:
  void dateBoxesEnabled();
  GyoSelectEnv env_;
  int key_;
  Kind kind_;
};

}  // namespace estimator::output::print::screens
