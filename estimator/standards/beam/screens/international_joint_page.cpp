/*
 * Sets up the shared international joint page for beams by handing it a window name, a title and
 * the four beam kinds with their element numbers.
 */
#include "estimator/standards/beam/screens/international_joint_page.h"

namespace estimator::standards::beam::screens {

namespace {
const standards::screens::InternationalJointDef& beamCountryJoints() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const standards::screens::InternationalJointDef def{
      "Frm_HRM_M2_IN", "国際梁基準 主筋継手タイプ", {{"基礎大梁", 3}, {"基礎小梁", 4}, {"大梁", 7}, {"小梁", 8}}};
  return def;
}
}  // namespace

BeamInternationalJointPage::BeamInternationalJointPage(standards::screens::MasterConnections masters, QWidget* parent)
    : InternationalJointPage(beamCountryJoints(), std::move(masters), parent) {}

}  // namespace estimator::standards::beam::screens
