#include "estimator/lists/stairs/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/frm_l10_h2.h"
#include "estimator/lists/stairs/screens/frm_l10_h222.h"
#include "estimator/lists/stairs/screens/frm_l10_sub.h"

namespace estimator::lists::stairs::screens {

namespace {

constexpr auto withDialog = common::screens::hookTwoRowDetail<Frm_L10_Sub, Frm_L10_H2, Frm_L10>;

// The one-mark dialog over the simple-mode face, which waits disabled and takes a fresh look at
// the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L10_H222* simple, Frm_L10* sheet, int n) {
  auto* dialog = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L10_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("階段リスト（詳細）"));
    return d;
  });
  if (dialog) dialog->show();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  namespace cs = common::screens;
  cs::registerListForms<Frm_L10_H222>(openers, "Com_L10_Click", "Frm_L10", "Frm_L10_H2", "Frm_L10_H222",
                                      cs::showNewSheetWithOverview<Frm_L10, Frm_L10_H2, withDialog>,
                                      cs::showOverviewOf<Frm_L10_H2, Frm_L10, withDialog>, std::move(guide), openSimpleDetail);
}

}  // namespace estimator::lists::stairs::screens
