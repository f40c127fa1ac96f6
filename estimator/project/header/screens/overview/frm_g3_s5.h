#pragma once
// Frm_G3_S5 ("国際鉄筋径設定"): turns the project to the international bar sizes of a country, or
// gives an international project its country's tables again. The check box is disabled once the
// project is international: there is no way back.
//
// States: open (changed off) -> a click on the box or the list: changed is whether the box is
// ticked -> "閉じる": unchanged closes; else the question (Yes/No), the refusal while another user
// has the project open, then the switch in one transaction; a failure shows
// "正常に更新することができませんでした｡" with the cause, writes nothing and closes. After a committed
// switch the program's international flag is set.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "estimator/project/header/overview_international.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "platform/db/connection.h"

namespace estimator::project::header::screens::overview {

class Frm_G3_S5 : public QDialog {
  Q_OBJECT
 public:
  Frm_G3_S5(platform::db::Connection& project, OverviewHost host, QWidget* parent = nullptr);

  // "閉じる".
  void closeButton();
  bool changed() const { return changed_; }
  bool failed() const { return failed_; }

  QCheckBox* chk_InternationalTekKeiFlg = nullptr;
  QComboBox* cbo_Country = nullptr;
  QLabel* lbl_CountryName = nullptr;
  QPushButton* cmd_Close = nullptr;
  QPushButton* cmd_Cancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void boxRule();

  platform::db::Connection& project_;
  OverviewHost host_;
  std::vector<header::Country> countries_;
  bool changed_ = false;
  bool failed_ = false;
};

// Frm_G3_S5 modal, through the dialog service.
void openInternationalSwitch(platform::db::Connection& project, const OverviewHost& host, QWidget* parent);

}  // namespace estimator::project::header::screens::overview
