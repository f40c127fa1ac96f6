#pragma once
// Frm_CSV_OUT2 ("リストＣＳＶ出力"): the ticked list tables of a project, each as stored into
// <folder>/<project>(<table>).csv. A table that fails says why and the next is written all the
// same; the dialog stays open.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "estimator/output/csv/list_dump.h"

namespace estimator::output::csv::screens {

struct ListDialogContext {
  std::string projectFileName;  // the database name without its prefix
  // A connection of its own to the project, opened for one OK.
  std::function<platform::db::Connection()> openProject;
  std::filesystem::path dataFolder;  // the folder offered first
};

class Frm_CSV_OUT2 : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_CSV_OUT2(ListDialogContext context, QWidget* parent = nullptr);

  void write();   // OK
  void choose();  // 参照

  QLineEdit* imText1 = nullptr;  // 物件ﾌｧｲﾙ名
  QLineEdit* imText2 = nullptr;  // 出力先ﾌｫﾙﾀﾞ
  std::array<QCheckBox*, 14> Check1{};
  std::array<QCheckBox*, 19> Check2{};
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

 private:
  ListDialogContext ctx_;
};

}  // namespace estimator::output::csv::screens
