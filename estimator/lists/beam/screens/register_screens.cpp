#include "estimator/lists/beam/screens/register_screens.h"

#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"
#include "estimator/lists/beam/screens/frm_l3_h222.h"
#include "estimator/lists/beam/screens/frm_l3_sub.h"
#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "ui/grid/grid.h"

namespace estimator::lists::beam::screens {

namespace {

void showOverviewOf(Frm_L3* sheet);

// The sheet; nullptr when its load failed, and the opener gives lock 16 back.
Frm_L3* showNewSheet(project::screens::ScreenContext& ctx) { return common::screens::showNewSheet<Frm_L3>(ctx, showOverviewOf); }

// The detail dialog of mark n over the overview, which waits disabled until it closes and
// follows the dialog's marks.
void openDetail(Frm_L3_H2* overview, Frm_L3* sheet, int n) {
  common::screens::openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) {
    // Owned by the overview's window, not the overview, which waits disabled meanwhile.
    return new Frm_L3_Sub(sheet->context(), *sheet, owner);
  });
}

// The overview in front of the sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L3* sheet) {
  auto* overview = new Frm_L3_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int n) { openDetail(overview, sheet, n); };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

// The detail dialog over the simple-mode screen, which waits disabled and takes a fresh look at
// the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L3_H222* simple, Frm_L3* sheet, int n) {
  auto* detail = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L3_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("梁リスト（詳細）"));
    return d;
  });
  if (detail) detail->show();
}

// The sheet opened by itself fills the frame, as it does back from the overview.
void showMaximised(Frm_L3* sheet) { sheet->fillFrameWhenAsked(); }

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  common::screens::registerListForms<Frm_L3_H222>(openers, "Com_L3_Click", "Frm_L3", "Frm_L3_H2", "Frm_L3_H222", showNewSheet, showOverviewOf,
                                                 std::move(guide), openSimpleDetail, showMaximised);
}

}  // namespace estimator::lists::beam::screens
