#pragma once
// The overall build-out dialog Form_A04_01 ("基礎梁上部総フカシ"): the storey, the concrete strength
// and the height of a build-out on the tops of the beams of one storey. OK keeps the three values
// in 梁フカシ基準２ first, whatever follows, then asks, checks and runs the build-out on the
// screen that opened it; a failed check keeps the dialog open.
#include <QDialog>

#include "estimator/takeoff/buildout/screens/buildout_commands.h"

class QLineEdit;
class QPushButton;

namespace estimator::takeoff::buildout::screens {

class Form_A04_01 : public QDialog {
  Q_OBJECT
 public:
  Form_A04_01(platform::db::Connection& project, BuildoutGrid target, QWidget* parent = nullptr);

  void Data_Read();
  bool Data_Write();  // false after a database error, which was shown
  // OK: true when the dialog is done (the run made, or the question cancelled).
  bool confirm();

  QLineEdit* imText1 = nullptr;  // 階
  QLineEdit* imText2 = nullptr;  // ｺﾝｸﾘｰﾄ強度
  QLineEdit* imText3 = nullptr;  // ﾌｶｼ高さ
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // ｷｬﾝｾﾙ

 private:
  platform::db::Connection& project_;
  BuildoutGrid target_;
};

// Form_A04_01.Display: modal over the misc take-off screen whose grid `target` names.
void showOverallBuildout(platform::db::Connection& project, BuildoutGrid target, QWidget* parent);

}  // namespace estimator::takeoff::buildout::screens
