#include "estimator/lists/parapet/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/frm_l14_h2.h"
#include "estimator/lists/parapet/screens/frm_l14_sub.h"

namespace estimator::lists::parapet::screens {

void registerScreens(project::screens::OpenerRegistry& openers) {
  namespace cs = common::screens;
  cs::registerOverviewForms<Frm_L14, Frm_L14_H2, cs::hookTwoRowDetail<Frm_L14_Sub, Frm_L14_H2, Frm_L14>>(
      openers, "Com_L14_Click", "Frm_L14", "Frm_L14_H2", "Frm_L14_H222");
}

}  // namespace estimator::lists::parapet::screens
