#include "estimator/lists/parapet/screens/register_screens.h"

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/frm_l14_h2.h"
#include "estimator/lists/parapet/screens/frm_l14_h222.h"
#include "estimator/lists/parapet/screens/frm_l14_sub.h"

namespace estimator::lists::parapet::screens {

namespace {

constexpr auto withDialog = common::screens::hookTwoRowDetail<Frm_L14_Sub, Frm_L14_H2, Frm_L14>;

// The one-mark dialog over the simple-mode face, which waits disabled and takes a fresh look at
// the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L14_H222* simple, Frm_L14* sheet, int n) {
  auto* dialog = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L14_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("パラペットリスト（詳細）"));
    return d;
  });
  if (dialog) dialog->show();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  namespace cs = common::screens;
  cs::registerListForms<Frm_L14_H222>(openers, "Com_L14_Click", "Frm_L14", "Frm_L14_H2", "Frm_L14_H222",
                                      cs::showNewSheetWithOverview<Frm_L14, Frm_L14_H2, withDialog>,
                                      cs::showOverviewOf<Frm_L14_H2, Frm_L14, withDialog>, std::move(guide), openSimpleDetail);
}

}  // namespace estimator::lists::parapet::screens
