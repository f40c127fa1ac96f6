#include "estimator/lists/floor/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_h2.h"
#include "estimator/lists/floor/screens/frm_l4_sub.h"

namespace estimator::lists::floor::screens {

namespace {

// The overview in front of the floor sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L4* sheet) {
  auto* overview = new Frm_L4_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int n) {
    common::screens::openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) {
      return new Frm_L4_Sub(sheet->context(), *sheet, owner);
    });
  };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

Frm_L4* newFloorSheet(project::screens::ScreenContext& ctx) { return common::screens::showNewSheet<Frm_L4>(ctx, showOverviewOf); }

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf) {
  openers.registerForm("Com_L4_Click", "Frm_L4", [](const project::screens::OpenRequest& request) {
    Frm_L4* sheet = newFloorSheet(request.ctx);
    project::screens::seekShown(request, sheet);
    return sheet != nullptr;
  });
  openers.registerForm("Com_L4_Click", "Frm_L4_H2", [](const project::screens::OpenRequest& request) {
    Frm_L4* sheet = newFloorSheet(request.ctx);
    if (!sheet) return false;
    showOverviewOf(sheet);
    return true;
  });
}

}  // namespace estimator::lists::floor::screens
