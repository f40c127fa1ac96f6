#pragma once
// Frm_H_EditSelect ("拾い入力画面選択（マスター）"): the company master of which input screens a
// new project opens in figure form, one box a screen. The fixed boxes (screens without a figure
// form) are cleared and disabled. "ＯＫ" stores all 25 flags in one transaction and closes; a
// master that could not be read closes on "ＯＫ" without storing anything.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <array>

#include "estimator/project/manager/screen_choice_master.h"

namespace estimator::project {
class SharedLockTable;
}

namespace estimator::project::manager::screens {

class Frm_H_EditSelect : public QDialog {
  Q_OBJECT
 public:
  Frm_H_EditSelect(platform::db::Connection& basicInfo, QWidget* parent = nullptr);

  bool loadFailed() const { return loadFailed_; }
  ScreenChoiceFlags flags() const;
  // "ＯＫ": stores and closes; false when the store failed (shown; the screen stays).
  bool ok();

  std::array<QCheckBox*, kScreenChoiceCount> Check1{};  // Check1[i] is screen i + 1
  QPushButton* Command1 = nullptr;  // ＯＫ
  QPushButton* Command2 = nullptr;  // ｷｬﾝｾﾙ
  QPushButton* Command3 = nullptr;  // ｵｰﾙ選択
  QPushButton* Command4 = nullptr;  // ｵｰﾙ解除

 private:
  platform::db::Connection& basicInfo_;
  bool loadFailed_ = false;
};

// The project manager's "拾い入力画面選択(&H)...": processing number 401 taken (a refusal has
// been shown: false), the screen shown modally, the shared lock's row reset on every close.
bool openScreenChoiceMaster(project::SharedLockTable& locks, platform::db::Connection& basicInfo, QWidget* parent);

}  // namespace estimator::project::manager::screens
