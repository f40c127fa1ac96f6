#pragma once
// "国際柱基準 主筋継手タイプ" (Frm_HM_M2_IN): the column's main-bar joint kinds per international
// bar diameter for each country (国際部位径別継手設定, element 6).
#include "estimator/standards/screens/international_joint_page.h"

namespace estimator::standards::column::screens {

class ColumnInternationalJointPage : public standards::screens::InternationalJointPage {
  Q_OBJECT
 public:
  explicit ColumnInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
};

}  // namespace estimator::standards::column::screens
