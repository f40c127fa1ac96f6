#pragma once
// Frm_CSV_OUT ("ＣＳＶ出力"): one of the 28 report CSVs of a project, chosen with its options,
// into a file the user names. The dialog stays open after each file, so that another report can
// be written. The output folder of the last file is kept in the workstation's settings file.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <filesystem>
#include <string>

#include "estimator/output/csv/csv_export.h"
#include "platform/config/ini_file.h"

namespace estimator::output::csv::screens {

struct CsvDialogContext {
  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  std::string projectFileName;    // the database name without its prefix
  std::filesystem::path iniFile;  // the workstation's settings file (section RCCSVOUT)
  std::filesystem::path dataFolder;  // where a bare file name goes
};

class Frm_CSV_OUT : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_CSV_OUT(CsvDialogContext context, QWidget* parent = nullptr);

  // OK: checks and completes the path, writes the chosen report and says how it went.
  void write();
  // 参照: the file dialog.
  void choose();
  int chosen() const;
  CsvOptions options() const;

  QLineEdit* imText1 = nullptr;  // 物件ﾌｧｲﾙ名
  QLineEdit* imText2 = nullptr;  // 出力ﾌｧｲﾙ名
  QPushButton* Command2 = nullptr;  // 参照
  QPushButton* Command3 = nullptr;  // OK
  QPushButton* Command4 = nullptr;  // ｷｬﾝｾﾙ
  std::array<QRadioButton*, kCsvReportCount> Option1{};
  std::array<QCheckBox*, 7> Check3{};
  QCheckBox* Check4 = nullptr;

 protected:
  void done(int result) override;

 private:
  CsvDialogContext ctx_;
};

}  // namespace estimator::output::csv::screens
