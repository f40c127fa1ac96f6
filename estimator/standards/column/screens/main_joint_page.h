#pragma once
// "柱基準 主筋継手タイプ" (Frm_HK_M2, master Frm_HM_M2): the column main bars' joints per bar
// diameter, the rows of 部位径別継手設定 with element code 6, and the column's older joint
// settings of 柱基準 written back as read.
#include "estimator/standards/screens/main_joint_page.h"

namespace estimator::standards::column::screens {

class ColumnMainJointPage : public standards::screens::MainJointPage {
  Q_OBJECT
 public:
  explicit ColumnMainJointPage(standards::screens::PageHost host, QWidget* parent = nullptr);
};

}  // namespace estimator::standards::column::screens
