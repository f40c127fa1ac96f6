#pragma once
// Form_A06_New3 "土工事伏図取込": an earthwork sheet from a plan data set. The data sets of the
// plan data root (the chooser's list and preselection, "日付表示"), the name of the new sheet,
// the excavation and ground-work options and the ground-slab marks. ＯＫ stores the settings,
// checks that the set holds earthwork files, then takes the sheet, runs the import into it and
// locks it in one transaction, and opens it calculated in the sheet editor.
#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/earthwork/groundwork/settings.h"
#include "estimator/project/screens/screen_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::earthwork::groundwork::screens {

inline constexpr const char* kChooseDataSetText = "データを選択してください.";

// Where the data sets lie and what the dialog preselects.
struct PlanSets {
  std::filesystem::path serverRoot;  // the import's plan folders lie below it
  std::filesystem::path root;        // the plan data root (ServerRoot + CadDir)
  std::string lastDataSet;           // the set last chosen in this project
  std::string projectDbName;
};

class Form_A06_New3 : public QDialog {
  Q_OBJECT
 public:
  Form_A06_New3(project::screens::ScreenContext& ctx, PlanSets sets, QWidget* parent = nullptr);

  void Display();
  // The options, the slab marks and the data sets (Display does it first).
  void load();
  void ok();
  // "日付表示".
  void showDates();
  // A click on a column heading: sorted by it, descending first.
  void headingClick(int column);
  int createdKey() const { return created_; }

  QLabel *Label1, *Label2;
  QLineEdit* imText1;
  QGroupBox *Frame1, *Frame2, *Frame3, *Frame4;
  ui::Grid *vaSpread1, *SS2;
  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check10, *Check11;
  QPushButton *cmdDispDate, *Command1, *Command2, *Command3;

 private:
  project::screens::ScreenContext& ctx_;
  PlanSets sets_;
  std::vector<SlabMark> marks_;
  EarthworkOptions options_;
  bool descending_ = false;
  int created_ = 0;
};

}  // namespace estimator::earthwork::groundwork::screens
