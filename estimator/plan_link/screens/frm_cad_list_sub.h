#pragma once
// Frm_CAD_List_Sub: the import's detail conditions. Opens on the stored row (added with the
// defaults when the project has none) and stores the boxes however it is closed.
#include <QDialog>
#include <array>

#include "estimator/plan_link/import/detail_conditions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace estimator::plan_link::screens {

class Frm_CAD_List_Sub : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_CAD_List_Sub(platform::db::Connection& project, QWidget* parent = nullptr);

  // The floor destination after closing, and whether it changed.
  int floorDest() const { return stored_.floorDest; }
  bool floorDestChanged() const { return stored_.floorDest != opened_.floorDest; }

  void done(int r) override;

  std::array<QRadioButton*, 2> Option1{};
  std::array<QCheckBox*, 3> Check1{};
  std::array<QComboBox*, 3> cmbHBui{};  // stored, not shown
  QGroupBox* Frame3 = nullptr;
  std::array<QCheckBox*, 2> Check2{};
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check6 = nullptr;
  QCheckBox* Check7 = nullptr;
  QCheckBox* Check9 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  import::DetailConditions read() const;
  platform::db::Connection& project_;
  import::DetailConditions opened_, stored_;
  bool saved_ = false;
};

}  // namespace estimator::plan_link::screens
