#pragma once
// Form_DkBuiCSV ("部位別集計ＣＳＶ出力"): the element totals of one hand take-off sheet into a CSV
// file the user names (DKDATA.CSV in the data folder at first). The sheet screen opens it after
// saving the sheet; it closes once the file is written.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "platform/db/connection.h"

namespace estimator::output::csv::screens {

struct HandTakeoffCsvContext {
  platform::db::Connection& project;  // the open project's connection
  std::filesystem::path dataFolder;   // where a bare file name goes
};

class Form_DkBuiCSV : public QDialog {
  Q_OBJECT
 public:
  Form_DkBuiCSV(HandTakeoffCsvContext context, int sheet, QWidget* parent = nullptr);

  // Shows the dialog for sheet (1 to 20) modally.
  static int display(HandTakeoffCsvContext context, int sheet, QWidget* parent = nullptr);

  // OK: checks and completes the path, writes the sheet's totals and says how it went.
  void write();
  // 参照: the file dialog.
  void choose();

  QLineEdit* imText2 = nullptr;     // 出力ﾌｧｲﾙ名
  QPushButton* Command2 = nullptr;  // 参照
  QPushButton* Command3 = nullptr;  // OK
  QPushButton* Command4 = nullptr;  // ｷｬﾝｾﾙ

 private:
  HandTakeoffCsvContext ctx_;
  int sheet_;
};

}  // namespace estimator::output::csv::screens
