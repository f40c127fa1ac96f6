#pragma once
// Frm_CAD_List: which elements of a plan data set are imported and what goes of the rows already
// there (all of them, all but the protected ones, or the lines not ticked in a preview). "実行"
// clears and imports in one transaction (the driver's) and closes the dialog.
#include <QDialog>
#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "estimator/plan_link/import/import_driver.h"
#include "estimator/takeoff/plan_import/import_clearing.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class Grid;
}

namespace estimator::takeoff::plan_import::screens {

class Frm_CAD_List : public QDialog {
  Q_OBJECT
 public:
  static constexpr std::size_t kElements = 8;

  Frm_CAD_List(platform::db::Connection& project, std::filesystem::path setFolder, const QString& setName, QWidget* parent = nullptr);
  ~Frm_CAD_List() override;

  // The import's outcome after "実行" (done false before or when nothing was imported).
  const plan_link::import::ImportOutcome& outcome() const { return outcome_; }
  int floorDest() const { return floorDest_; }

  // The preview of element i (0-based), loaded on its first showing.
  void showPreview(std::size_t i);
  // The tick buttons on the preview shown: 0 all, 1 none, 2 up, 3 down from the active row.
  void tick(int button);
  // The detail conditions closed with the floors now going to `floorDest`.
  void conditionsClosed(int floorDest, bool changed);

  void reject() override;

  QLabel* Label3 = nullptr;
  QLabel* Lbl_FdNm = nullptr;
  std::array<QCheckBox*, kElements> Check1{};
  std::array<QWidget*, kElements> Frame1{};
  std::array<QLabel*, kElements> notImported{};
  std::array<QRadioButton*, kElements> clearAll{};
  std::array<QRadioButton*, kElements> keepProtected{};
  std::array<QPushButton*, kElements> ComBui{};
  QPushButton* Command1 = nullptr;  // 実行
  QPushButton* Command2 = nullptr;  // ｷｬﾝｾﾙ
  QPushButton* Command3 = nullptr;  // ｵﾌﾟｼｮﾝ
  QPushButton* Command4 = nullptr;  // 注意事項
  QPushButton* Command5 = nullptr;  // 条件設定: the project's build-out standards
  QLabel* Lbl_Run = nullptr;
  QProgressBar* PBar1 = nullptr;
  QWidget* SSPanel1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QPushButton*, 4> ComChk{};
  ui::Grid* previewGrid = nullptr;

 private:
  const ClearingElement& element(std::size_t i) const;
  void checkClicked(std::size_t i);
  void run();
  void openConditions();
  void hidePreview();
  void keepTicks();  // the grid's ticks into the preview shown
  void setBusy(bool busy);
  void dropPreviews();

  platform::db::Connection& project_;
  std::filesystem::path setFolder_;
  QString setName_;
  int floorDest_ = 0;
  bool busy_ = false;
  std::map<const ClearingElement*, std::vector<PreviewRow>> previews_;
  const ClearingElement* shown_ = nullptr;
  plan_link::import::ImportOutcome outcome_;
};

}  // namespace estimator::takeoff::plan_import::screens
