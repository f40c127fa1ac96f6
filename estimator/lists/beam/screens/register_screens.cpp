#include "estimator/lists/beam/screens/register_screens.h"

#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"
#include "estimator/lists/beam/screens/frm_l3_h222.h"
#include "estimator/lists/beam/screens/frm_l3_sub.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "ui/grid/grid.h"

namespace estimator::lists::beam::screens {

namespace {

void showOverviewOf(Frm_L3* sheet);

// The sheet; nullptr when its load failed, and the opener gives lock 16 back.
Frm_L3* showNewSheet(project::screens::ScreenContext& ctx) { return common::screens::showNewSheet<Frm_L3>(ctx, showOverviewOf); }

// The detail screen of mark n over the overview, which waits disabled until it closes and
// follows the detail screen's marks.
void openDetail(Frm_L3_H2* overview, Frm_L3* sheet, int n) {
  if (2 * n > sheet->SS->rowCount()) return;
  sheet->SS->setActiveCell({2 * n - 1, 3});
  overview->Srow = 2 * n - 1;
  auto* detail = new Frm_L3_Sub(sheet->context(), *sheet, overview->window());
  detail->setWindowFlag(Qt::Window);
  overview->setEnabled(false);
  const auto follow = [overview, sheet] {
    overview->Srow = Frm_L3::markRow(std::max(1, sheet->SS->activeCell().row));
    overview->ListDisplay();
    overview->Itiran();
    overview->RowPositionSet();
  };
  QObject::connect(detail, &Frm_L3_Sub::markChanged, overview, follow);
  QObject::connect(detail, &QObject::destroyed, overview, [overview, follow] {
    overview->setEnabled(true);
    follow();
  });
  detail->display();
}

// The overview in front of the sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L3* sheet) {
  auto* overview = new Frm_L3_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int n) { openDetail(overview, sheet, n); };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

// The detail screen over the simple-mode screen, which waits disabled and takes a fresh look at
// the mark when it closes; the detail screen moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L3_H222* simple, Frm_L3* sheet, int n) {
  auto* detail = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L3_Sub(sheet->context(), *sheet, owner);
    d->setWindowFlag(Qt::Window);
    d->setWindowTitle(QStringLiteral("梁リスト（詳細）"));
    d->moves = false;
    return d;
  });
  if (detail) detail->display();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  common::screens::registerListForms<Frm_L3_H222>(openers, "Com_L3_Click", "Frm_L3", "Frm_L3_H2", "Frm_L3_H222", showNewSheet, showOverviewOf,
                                                 std::move(guide), openSimpleDetail);
}

}  // namespace estimator::lists::beam::screens
