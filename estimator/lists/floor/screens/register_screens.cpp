#include "estimator/lists/floor/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_h2.h"
#include "estimator/lists/floor/screens/frm_l4_h222.h"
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

// The one-mark dialog over the simple-mode screen, which waits disabled and takes a fresh look
// at the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L4_H222* simple, Frm_L4* sheet, int n) {
  auto* dialog = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L4_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("床リスト（詳細）"));
    return d;
  });
  if (dialog) dialog->show();
}

// The sheet opened by itself fills the frame.
void showMaximised(Frm_L4* sheet) { sheet->fillFrameWhenAsked(); }

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  common::screens::registerListForms<Frm_L4_H222>(openers, "Com_L4_Click", "Frm_L4", "Frm_L4_H2", "Frm_L4_H222", newFloorSheet,
                                                 showOverviewOf, std::move(guide), openSimpleDetail, showMaximised);
}

}  // namespace estimator::lists::floor::screens
