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

template <class Sheet>
using DialogOf = std::conditional_t<std::is_same_v<Sheet, Frm_L7>, Frm_L7_Sub, Frm_L8_Sub>;

// The overview with its dialog hooked, in front of its sheet.
template <class Overview, class Sheet>
constexpr auto withDialog = common::screens::hookTwoRowDetail<DialogOf<Sheet>, Overview, Sheet>;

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

// The sheet opened by itself fills the frame.
template <class Sheet>
void fillFrame(Sheet* sheet) {
  sheet->fillFrameWhenAsked();
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  namespace cs = common::screens;
  cs::registerListForms<Frm_L7_H222>(openers, "Com_L7_Click", "Frm_L7", "Frm_L7_H2", "Frm_L7_H222",
                                     cs::showNewSheetWithOverview<Frm_L7, Frm_L7_H2, withDialog<Frm_L7_H2, Frm_L7>>,
                                     cs::showOverviewOf<Frm_L7_H2, Frm_L7, withDialog<Frm_L7_H2, Frm_L7>>, std::move(guide),
                                     openSimpleDetail, fillFrame<Frm_L7>);
  cs::registerOverviewForms<Frm_L8, Frm_L8_H2, withDialog<Frm_L8_H2, Frm_L8>>(openers, "Com_L8_Click", "Frm_L8", "Frm_L8_H2",
                                                                             nullptr, fillFrame<Frm_L8>);
}

}  // namespace estimator::lists::wall::screens
