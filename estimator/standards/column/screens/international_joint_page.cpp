/*
 * Sets up the shared country-by-country joint page for columns by handing it one definition with a
 * single entry, 柱 with element 6.
 */
#include "estimator/standards/column/screens/international_joint_page.h"

namespace estimator::standards::column::screens {

namespace {
// Static, so the reference given to the base constructor stays valid.
const standards::screens::InternationalJointDef& columnCountryJoints() {
  static const standards::screens::InternationalJointDef def{"Frm_HM_M2_IN", "国際柱基準 主筋継手タイプ", {{"柱", 6}}};
  return def;
}
}  // namespace

ColumnInternationalJointPage::ColumnInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent)
    : InternationalJointPage(columnCountryJoints(), std::move(masters), parent) {}

}  // namespace estimator::standards::column::screens
