#pragma once
// The settings dialogs: frmFileSetCurEnv ("基準値設定（物件）", the plan's settings) and
// frmFileSetSysEnv ("基準値設定(マスタ)", the master settings), one design: grid lines, grid
// dimensions, scale, footing-slab level, stair text size, the screen colours and fills, and in
// the master dialog the key of the property screens.
#include <QDialog>
#include <array>
#include <functional>

#include "planeditor/model/plan_files/settings_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace planeditor::shell::dialogs {

class frmFileSetEnv : public QDialog {
  Q_OBJECT
 public:
  // stored: called after the values were stored into the instance (the plan dialog applies and
  // writes them, the master dialog writes them).
  frmFileSetEnv(model::plan_files::PlanSettings& instance, bool master, std::function<void()> stored,
                QWidget* parent = nullptr);

  QLineEdit* dimension(int i) const { return dims_[static_cast<std::size_t>(i)]; }
  QLineEdit* level() const { return level_; }
  QLineEdit* stairs() const { return stairs_; }
  QPushButton* lineColour(int i) const { return lineButtons_[static_cast<std::size_t>(i)]; }
  QComboBox* scale() const { return scale_; }
  // "確定": false when the values were refused (the dialog stays open).
  bool confirm();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void chooseColour(QPushButton* button, std::int32_t& colour);
  model::plan_files::PlanSettings& instance_;
  bool master_;
  std::function<void()> stored_;
  model::plan_files::SettingsForm form_;
  std::array<QLineEdit*, 3> dims_{};
  QLineEdit* level_;
  QLineEdit* stairs_;
  QComboBox* scale_;
  std::array<QComboBox*, 2> lineTypes_{};
  QSpinBox* pointSize_;
  std::array<QPushButton*, 17> lineButtons_{};
  std::array<QPushButton*, 24> fillButtons_{};
  std::array<QCheckBox*, 11> fills_{};
  QButtonGroup* keys_ = nullptr;
};

}  // namespace planeditor::shell::dialogs
