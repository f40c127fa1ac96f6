#pragma once
// Frm_EasyCheck ("リスト簡易チェック"): switches the simple check of marks, storeys and section
// sizes of the list screens on or off. The box shows the setting when the window opens; closing
// the window in any way stores it (a failed write is said and the window closes all the same).
#include <QDialog>

#include "estimator/shell/guide/guide_settings.h"

class QCheckBox;
class QPushButton;

namespace estimator::shell::dialogs {

class Frm_EasyCheck : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_EasyCheck(guide::GuideSettings settings, QWidget* parent = nullptr);

  // Display: modal.
  void Display();

  QCheckBox* SSCheck_KaniCheck = nullptr;
  QPushButton* Cmd_Close = nullptr;

 protected:
  void done(int result) override;

 private:
  guide::GuideSettings settings_;
  bool stored_ = false;
};

}  // namespace estimator::shell::dialogs
