#pragma once
// "国際柱基準 主筋継手タイプ" (Frm_HM_M2_IN): the column's main-bar joint kinds per international
// bar diameter for each country of the names master, edited in the per-element standards master
// (国際部位径別継手設定, element 6). One set per listed country, keyed by 国コード: switching the
// country keeps what was chosen for the one shown before; closing writes every listed country's
// set in one transaction, and a failure is shown and keeps the screen open with its input.
// Rows of countries the list does not name stay. The screen holds its master connection from its
// load until it goes.
#include <QComboBox>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "estimator/project/header/overview_international.h"
#include "estimator/standards/international_joints.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/screen.h"

namespace estimator::standards::column::screens {

class ColumnInternationalJointPage : public ui::Screen {
  Q_OBJECT
 public:
  ColumnInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~ColumnInternationalJointPage() override;

  QComboBox* cbo_Country = nullptr;
  QTableWidget* spd_Tugite = nullptr;
  QPushButton* cmd_Close = nullptr;
  QComboBox* cell(int column) const;
  // Whether the page holds its master connection now.
  bool holdsMaster() const { return master_.has_value(); }

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;

 private:
  void keepShown();
  void show(int listIndex);

  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  std::vector<project::header::Country> countries_;
  CountryJoints sets_;
  int shown_ = -1;  // list position
};

}  // namespace estimator::standards::column::screens
