#include "estimator/lists/wall/screens/register_screens.h"

#include <type_traits>

#include "estimator/lists/common/screens/detail_opening.h"
#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/wall/screens/frm_l7_h222.h"
#include "estimator/lists/wall/screens/wall_dialogs.h"
#include "estimator/lists/wall/screens/wall_overviews.h"
#include "estimator/lists/wall/screens/wall_sheets.h"

namespace estimator::lists::wall::screens {

namespace {

// The one-mark dialog a card or a list row opens.
template <class Dialog, class Overview, class Sheet>
void setDetail(Overview* overview, Sheet* sheet) {
  overview->openDetail = [overview, sheet](int n) {
    common::screens::openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) {
      return new Dialog(sheet->context(), *sheet, owner);
    });
  };
}

template <class Sheet>
using DialogOf = std::conditional_t<std::is_same_v<Sheet, Frm_L7>, Frm_L7_Sub, Frm_L8_Sub>;

// The overview in front of its sheet, which stays loaded behind it, hidden.
template <class Overview, class Sheet>
void showOverviewOf(Sheet* sheet) {
  auto* overview = new Overview(sheet->context(), *sheet);
  setDetail<DialogOf<Sheet>>(overview, sheet);
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

template <class Sheet, class Overview>
Sheet* newSheet(project::screens::ScreenContext& ctx) {
  return common::screens::showNewSheet<Sheet>(ctx, showOverviewOf<Overview, Sheet>);
}

template <class Sheet, class Overview>
bool showSheet(const project::screens::OpenRequest& request) {
  Sheet* sheet = newSheet<Sheet, Overview>(request.ctx);
  project::screens::seekShown(request, sheet);
  return sheet != nullptr;
}

template <class Sheet, class Overview>
bool showOverview(const project::screens::OpenRequest& request) {
  Sheet* sheet = newSheet<Sheet, Overview>(request.ctx);
  if (!sheet) return false;
  showOverviewOf<Overview>(sheet);
  return true;
}

// The one-mark dialog over the simple-mode face, which waits disabled and takes a fresh look at
// the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L7_H222* simple, Frm_L7* sheet, int n) {
  auto* dialog = common::screens::openSimpleDetail(simple, sheet, n, [sheet](QWidget* owner) {
    auto* d = new Frm_L7_Sub(sheet->context(), *sheet, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowFlag(Qt::Window);
    d->setSimpleMode(QStringLiteral("壁リスト（詳細）"));
    return d;
  });
  if (dialog) dialog->show();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  common::screens::registerListForms<Frm_L7_H222>(openers, "Com_L7_Click", "Frm_L7", "Frm_L7_H2", "Frm_L7_H222", newSheet<Frm_L7, Frm_L7_H2>,
                                                 showOverviewOf<Frm_L7_H2, Frm_L7>, std::move(guide), openSimpleDetail);
  openers.registerForm("Com_L8_Click", "Frm_L8", showSheet<Frm_L8, Frm_L8_H2>);
  openers.registerForm("Com_L8_Click", "Frm_L8_H2", showOverview<Frm_L8, Frm_L8_H2>);
}

}  // namespace estimator::lists::wall::screens
