#include "estimator/lists/stairs/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/frm_l10_h2.h"
#include "estimator/lists/stairs/screens/frm_l10_sub.h"

namespace estimator::lists::stairs::screens {

void registerScreens(project::screens::OpenerRegistry& openers) {
  namespace cs = common::screens;
  cs::registerOverviewForms<Frm_L10, Frm_L10_H2, cs::hookTwoRowDetail<Frm_L10_Sub, Frm_L10_H2, Frm_L10>>(
      openers, "Com_L10_Click", "Frm_L10", "Frm_L10_H2", "Frm_L10_H222");
}

}  // namespace estimator::lists::stairs::screens
