#pragma once
// The build-out settings screen Form_A04 ("梁フカシ条件設定"): one of the four settings of
// 梁フカシ基準 on screen (setting 1 on opening), a button a setting (the shown one yellow), the
// setting in force named beside "現在の規定". A setting button stores the shown setting without
// checking and shows the chosen one; "黄色の設定を既定にする" stores it and makes it the one in
// force; OK checks, stores and closes; ｷｬﾝｾﾙ closes without storing. Every store is one
// transaction (hukashi_settings.h).
#include <QDialog>
#include <QPushButton>
#include <array>
#include <map>
#include <string>

#include "estimator/takeoff/buildout/hukashi_settings.h"

class QLabel;

namespace estimator::takeoff::buildout::screens {

class Form_A04 : public QDialog {
  Q_OBJECT
 public:
  explicit Form_A04(platform::db::Connection& project, QWidget* parent = nullptr);

  // Shows setting n (1-4); a missing row leaves the inputs as they were.
  void Load_Settei(int n);
  // Stores the shown setting under its number; false after a database error, which was shown.
  bool Save_Settei();
  // OK: the checks, then the store; false when a check failed (its message shown, the input
  // focused) or the store failed.
  bool confirm();
  bool makeDefault();  // 黄色の設定を既定にする

  int shownSetting() const { return shown_; }
  HukashiSetting inputs() const;
  QWidget* input(const std::string& column) const;

  std::array<QPushButton*, 4> SetteiBtn{};
  QPushButton* SetteiDefBtn = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* CancelButton = nullptr;
  QLabel* Lbl_Settei = nullptr;
  QLabel* Label20 = nullptr;  // after "W >=": the threshold of "W <"

 protected:
  // Enter with Ctrl or Alt in a box goes back as Shift+Enter does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showInputs(const HukashiSetting& s);

  platform::db::Connection& project_;
  std::map<std::string, QWidget*> inputs_;
  int shown_ = 1;
};

// Form_A04.Display: modal, on setting 1.
void showHukashiSettings(platform::db::Connection& project, QWidget* parent);

}  // namespace estimator::takeoff::buildout::screens
