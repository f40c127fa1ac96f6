/*
 * Supplies the fixed definition of the beam joint page, its form names, title, two tables and four
 * beam kinds, and passes it to MainJointPage, which this constructor adds nothing to but the light
 * red ground.
 */
#include "estimator/standards/beam/screens/main_joint_page.h"

#include "estimator/standards/beam/beam_bar_settings.h"

namespace estimator::standards::beam::screens {

namespace {
const standards::screens::MainJointDef& beamMainJoints() {
  // Static, so the reference given to the base constructor stays valid after this function
  // returns.
  static const standards::screens::MainJointDef def{"Frm_HRK_M2",
                                                    "Frm_HRM_M2",
                                                    "梁基準 主筋継手タイプ",
                                                    kBeamTable,
                                                    kBeamTable2,
                                                    {{"基礎大梁", 3, "FG"}, {"基礎小梁", 4, "FB"}, {"大梁", 7, "G"}, {"小梁", 8, "B"}}};
  return def;
}
}  // namespace

BeamMainJointPage::BeamMainJointPage(standards::screens::PageHost host, QWidget* parent)
    : MainJointPage(beamMainJoints(), std::move(host), parent) {
  showOnLightRed();
}

}  // namespace estimator::standards::beam::screens
