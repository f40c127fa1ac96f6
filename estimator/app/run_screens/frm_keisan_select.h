#pragma once
// Frm_Keisan_Select "計算対象選択": the check scope of a calculation run in switch mode.
// Display() shows it modally and gives 1 "全チェック + 計算", 2 "リストチェック", 3 "雑チェック" or
// 4 "リスト + 雑チェック" (the chosen option's index + 1) after OK, 0 after ｷｬﾝｾﾙ or the close box.
#include <QDialog>

class QRadioButton;
class QPushButton;

namespace estimator::app::run_screens {

class Frm_Keisan_Select : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Keisan_Select(QWidget* parent = nullptr);

  // The window's answer through the dialog service (a test answers "Frm_Keisan_Select").
  static int Display(QWidget* parent = nullptr);

  int result() const { return result_; }
  QRadioButton* Opt_Select[4] = {nullptr, nullptr, nullptr, nullptr};
  QPushButton* Cmd_OK = nullptr;
  QPushButton* Cmd_Cancel = nullptr;

  void Cmd_OK_Click();
  void Cmd_Cancel_Click();

 private:
  int result_ = 0;
};

}  // namespace estimator::app::run_screens
