#include "estimator/lists/foundation/screens/register_screens.h"

#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/frm_l1_h2.h"
#include "estimator/lists/foundation/screens/frm_l1_h222.h"
#include "estimator/lists/foundation/screens/frm_l1_sub.h"
#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/lists/foundation/screens/frm_l6_h2.h"
#include "estimator/lists/foundation/screens/frm_l6_sub.h"

namespace estimator::lists::foundation::screens {

namespace {

// The overview in front of the foundation sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L1* sheet) {
  auto* overview = new Frm_L1_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int n) {
    common::screens::openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) {
      return new Frm_L1_Sub(sheet->context(), *sheet, owner);
    });
  };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

// The haunch list's overview in front of its sheet, which stays loaded behind it, hidden.
void showHaunchOverviewOf(Frm_L6* sheet) {
  auto* overview = new Frm_L6_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int row) {
    common::screens::openDetailOver(overview, sheet, row, 1, [sheet](QWidget* owner) {
      return new Frm_L6_Sub(sheet->context(), *sheet, owner);
    });
  };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

Frm_L6* newHaunchSheet(const project::screens::OpenRequest& request) {
  return common::screens::showNewSheet<Frm_L6>(request.ctx, showHaunchOverviewOf);
}

Frm_L1* newFoundationSheet(project::screens::ScreenContext& ctx) { return common::screens::showNewSheet<Frm_L1>(ctx, showOverviewOf); }

// Opened by itself the sheet fills the frame.
void showFoundationAlone(Frm_L1* sheet) { sheet->fillFrameWhenAsked(); }

bool showHaunchSheet(const project::screens::OpenRequest& request) {
  Frm_L6* sheet = newHaunchSheet(request);
  if (sheet) sheet->fillFrameWhenAsked();
  project::screens::seekShown(request, sheet);
  return sheet != nullptr;
}

bool showHaunchOverview(const project::screens::OpenRequest& request) {
  Frm_L6* sheet = newHaunchSheet(request);
  if (!sheet) return false;
  showHaunchOverviewOf(sheet);
  return true;
}

// The one-mark dialog over the simple-mode screen, which waits disabled and takes a fresh look
// at the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L1_H222* simple, Frm_L1* sheet, int n) {
  auto* dialog = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L1_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("基礎リスト（詳細）"));
    return d;
  });
  if (dialog) dialog->show();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  common::screens::registerListForms<Frm_L1_H222>(openers, "Com_L1_Click", "Frm_L1", "Frm_L1_H2", "Frm_L1_H222", newFoundationSheet,
                                                 showOverviewOf, std::move(guide), openSimpleDetail, showFoundationAlone);
  openers.registerForm("Com_L6_Click", "Frm_L6", showHaunchSheet);
  openers.registerForm("Com_L6_Click", "Frm_L6_H2", showHaunchOverview);
}

}  // namespace estimator::lists::foundation::screens
