#pragma once
// How a list's openers bring up its screens: the coding sheet first (every face reads it, and
// it stays loaded behind them), then the face asked for in front of it, hidden behind it; and
// how the simple-mode face opens the one-mark dialog of a mark.
#include <QObject>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::lists::common::screens {

// The sheet, shown in the context, opening its overview through showOverview; nullptr when its
// load failed (it has said why): it closes again at once without saving, and the opener gives
// the list's lock back.
template <class Sheet, class ShowOverview>
Sheet* showNewSheet(project::screens::ScreenContext& ctx, ShowOverview showOverview) {
  auto* sheet = new Sheet(ctx);
  if constexpr (!std::is_same_v<ShowOverview, std::nullptr_t>) sheet->openOverview = [sheet, showOverview] { showOverview(sheet); };
  ctx.show(sheet);
  if (!sheet->loadFailed()) return sheet;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return nullptr;
}

// A sheet of a list without an overview ("絵入力" stays off).
template <class Sheet>
Sheet* showNewSheet(project::screens::ScreenContext& ctx) {
  return showNewSheet<Sheet>(ctx, nullptr);
}

// A list that has only its sheet, no overview and no simple-mode face (the misc data list):
// every form of its opener shows the sheet.
template <class Sheet>
void registerSheetForms(project::screens::OpenerRegistry& openers, const char* opener,
                        std::initializer_list<const char*> forms) {
  for (const char* form : forms)
    openers.registerForm(opener, form, [](const project::screens::OpenRequest& request) {
      Sheet* sheet = showNewSheet<Sheet>(request.ctx);
      project::screens::seekShown(request, sheet);
      return sheet != nullptr;
    });
}

// The overview in front of its sheet, which stays loaded behind it, hidden; Prepare(overview,
// sheet), when given, hooks the overview (its one-mark dialog) before it shows.
template <class Overview, class Sheet, auto Prepare = nullptr>
void showOverviewOf(Sheet* sheet) {
  auto* overview = new Overview(sheet->context(), *sheet);
  if constexpr (!std::is_same_v<decltype(Prepare), std::nullptr_t>) Prepare(overview, sheet);
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

// The sheet, whose "絵入力" opens the overview.
template <class Sheet, class Overview, auto Prepare = nullptr>
Sheet* showNewSheetWithOverview(project::screens::ScreenContext& ctx) {
  return showNewSheet<Sheet>(ctx, showOverviewOf<Overview, Sheet, Prepare>);
}

// A list with an overview and no simple-mode face: the sheet (sheetForm) and the sheet hidden
// behind its overview (overviewForm); the simple-mode form, when named, shows the sheet.
template <class Sheet, class Overview, auto Prepare = nullptr>
void registerOverviewForms(project::screens::OpenerRegistry& openers, const char* opener, const char* sheetForm,
                           const char* overviewForm, const char* faceForm = nullptr, void (*shownAlone)(Sheet*) = nullptr) {
  const auto sheetOnly = [shownAlone](const project::screens::OpenRequest& request) {
    Sheet* sheet = showNewSheetWithOverview<Sheet, Overview, Prepare>(request.ctx);
    if (sheet && shownAlone) shownAlone(sheet);
    project::screens::seekShown(request, sheet);
    return sheet != nullptr;
  };
  openers.registerForm(opener, sheetForm, sheetOnly);
  if (faceForm) openers.registerForm(opener, faceForm, sheetOnly);
  openers.registerForm(opener, overviewForm, [overviewForm](const project::screens::OpenRequest& request) {
    Sheet* sheet = showNewSheetWithOverview<Sheet, Overview, Prepare>(request.ctx);
    if (!sheet) return false;
    showOverviewOf<Overview, Sheet, Prepare>(sheet);
    project::screens::seekShownForm(request, overviewForm);
    return true;
  });
}

// The simple-mode face in front of the sheet, which stays loaded behind it, hidden; its "詳細"
// runs openDetail(face, sheet, mark).
template <class Face, class Sheet, class OpenDetail>
Face* showSimpleOver(Sheet* sheet, std::optional<shell::guide::GuideSettings> guide, OpenDetail openDetail) {
  auto* simple = new Face(sheet->context(), *sheet, std::move(guide));
  simple->openDetail = [simple, sheet, openDetail](int n) { openDetail(simple, sheet, n); };
  sheet->hideKeepLoaded();
  sheet->context().show(simple);
  simple->RowPositionSet();
  return simple;
}

// The one-mark dialog of mark n (two sheet rows a mark) over the simple-mode face: the shown
// mark written into the sheet first, the sheet's cursor on mark n, the dialog built by `make`
// (owned by the face's window), the face disabled until the dialog closes and then taking a
// fresh look at the mark. The dialog, to be shown by the caller; nullptr past the sheet's end.
template <class Face, class Make>
auto openSimpleDetail(Face* simple, ListSheet* sheet, int n, Make make) -> decltype(make(static_cast<QWidget*>(nullptr))) {
  if (2 * n > sheet->SS->rowCount()) return nullptr;
  simple->SSP_PRN();
  sheet->SS->setActiveCell({2 * n - 1, 3});
  simple->Srow = 2 * n - 1;
  auto* dialog = make(simple->window());
  simple->setEnabled(false);
  QObject::connect(dialog, &QObject::destroyed, simple, [simple] {
    simple->setEnabled(true);
    simple->ListDisplay();
    simple->RowPositionSet();
    simple->Sub2_Show();
    simple->TSS->setFocus();
  });
  return dialog;
}

// The three forms of a list's opener: the sheet (sheetForm), the sheet hidden behind its
// overview (overviewForm), and the sheet hidden behind the simple-mode face (faceForm), which
// takes the guide file `guide` gives when it opens (none: no guidance, no check). `shownAlone`,
// when given, finishes the sheet opened by itself (not hidden behind the overview or the face).
template <class Face, class Sheet, class OpenDetail>
void registerListForms(project::screens::OpenerRegistry& openers, const char* opener, const char* sheetForm,
                       const char* overviewForm, const char* faceForm, Sheet* (*newSheet)(project::screens::ScreenContext&),
                       void (*showOverview)(Sheet*), std::function<std::optional<shell::guide::GuideSettings>()> guide,
                       OpenDetail openDetail, void (*shownAlone)(Sheet*) = nullptr) {
  openers.registerForm(opener, sheetForm,
                       [newSheet, shownAlone](const project::screens::OpenRequest& request) {
                         Sheet* sheet = newSheet(request.ctx);
                         if (sheet && shownAlone) shownAlone(sheet);
                         project::screens::seekShown(request, sheet);
                         return sheet != nullptr;
                       });
  openers.registerForm(opener, overviewForm, [newSheet, showOverview, overviewForm](const project::screens::OpenRequest& request) {
    Sheet* sheet = newSheet(request.ctx);
    if (!sheet) return false;
    showOverview(sheet);
    project::screens::seekShownForm(request, overviewForm);
    return true;
  });
  openers.registerForm(opener, faceForm, [newSheet, guide, openDetail](const project::screens::OpenRequest& request) {
    Sheet* sheet = newSheet(request.ctx);
    if (!sheet) return false;
    Face* face = showSimpleOver<Face>(sheet, guide ? guide() : std::nullopt, openDetail);
    if (request.seek) face->seekSeq(*request.seek);
    return true;
  });
}

}  // namespace estimator::lists::common::screens
