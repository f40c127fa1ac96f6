#pragma once
// "国際梁基準 主筋継手タイプ" (Frm_HRM_M2_IN): the main-bar joint kinds of the four beam kinds
// per international bar diameter for each country (国際部位径別継手設定, elements 3, 4, 7, 8).
#include "estimator/standards/screens/international_joint_page.h"

namespace estimator::standards::beam::screens {

class BeamInternationalJointPage : public standards::screens::InternationalJointPage {
  Q_OBJECT
 public:
  explicit BeamInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
};

}  // namespace estimator::standards::beam::screens
