/*
 * Gives the shared main-joint page the column's form names, captions, table and single element
 * with code 6; loading, checking and saving stay with the base class.
 */
#include "estimator/standards/column/screens/main_joint_page.h"

namespace estimator::standards::column::screens {

namespace {
const standards::screens::MainJointDef& columnMainJoints() {
  static const standards::screens::MainJointDef def{
      "Frm_HK_M2", "Frm_HM_M2", "柱基準 主筋継手タイプ", "柱基準", "柱基準", {{"柱", 6, ""}}};
  return def;
}
}  // namespace

ColumnMainJointPage::ColumnMainJointPage(standards::screens::PageHost host, QWidget* parent)
    : MainJointPage(columnMainJoints(), std::move(host), parent) {}

}  // namespace estimator::standards::column::screens
