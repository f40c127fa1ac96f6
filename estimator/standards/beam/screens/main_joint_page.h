#pragma once
// "梁基準 主筋継手タイプ" (Frm_HRK_M2, master Frm_HRM_M2): the main bars' joints per bar diameter
// of the four beam kinds (基礎大梁 3, 基礎小梁 4, 大梁 7, 小梁 8 of 部位径別継手設定); the older
// settings, 主筋タイプ and ガス圧径 of 梁基準 and the ranges of 梁基準２, written back as read.
#include "estimator/standards/screens/main_joint_page.h"

namespace estimator::standards::beam::screens {

class BeamMainJointPage : public standards::screens::MainJointPage {
  Q_OBJECT
 public:
  explicit BeamMainJointPage(standards::screens::PageHost host, QWidget* parent = nullptr);
};

}  // namespace estimator::standards::beam::screens
