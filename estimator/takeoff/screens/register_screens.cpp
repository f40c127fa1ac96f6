/*
 * Ties each take-off sheet's opener to a function that builds and shows its screen. Sheets with
 * figure input get a second form under the same opener, which shows the figure screen or, when
 * that cannot be used, the plain sheet. Either way the request is then passed on to the shown
 * screen, so that a jump to a line reaches it.
 */
#include "estimator/takeoff/screens/register_screens.h"

#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/takeoff_screen.h"
#include "ui/frame/mdi_frame.h"

namespace estimator::takeoff::screens {

TakeoffScreen* showTakeoffSheet(project::screens::ScreenContext& ctx, const TakeoffSheet& sheet) {
  auto* screen = new TakeoffScreen(ctx, sheet);
  ctx.show(screen);
  // Asked only after the show. On nullptr the screen is already closing, so callers have nothing
  // left to use.
  if (screen->loadFailed()) {
    screen->requestClose(ui::Screen::CloseReason::Code);
    return nullptr;
  }
  if (sheet.maximised && screen->hostWindow()) screen->hostWindow()->setWindowState(Qt::WindowMaximized);
  screen->SS->setFocus();
  return screen;
}

void registerScreens(project::screens::OpenerRegistry& openers) {
  for (const TakeoffSheet* sheet : takeoffSheets()) {
    // The pointer is captured by value because the opener runs long after this loop; the table
    // entry behind it must outlive the registry.
    openers.registerForm(sheet->opener, sheet->form, [sheet](const project::screens::OpenRequest& request) {
      TakeoffScreen* screen = showTakeoffSheet(request.ctx, *sheet);
      project::screens::seekShown(request, screen);
      return screen != nullptr;
    });
    // The figure variant, once its screen is registered; until then the opener falls back to
    // the sheet.
    if (sheet->hasFigureInput())
      openers.registerForm(sheet->opener, sheet->figureForm, [sheet](const project::screens::OpenRequest& request) {
        // Looked up at each opening, so a figure screen registered after this function ran is
        // still found.
        const FigureShow* show = figureScreen(sheet->figureForm);
        if (!show || figureRefused(sheet->figureForm, request.ctx)) {
          TakeoffScreen* screen = showTakeoffSheet(request.ctx, *sheet);
          project::screens::seekShown(request, screen);
          return screen != nullptr;
        }
        // A figure screen that was tried and did not show gives false, with no fallback to the
        // sheet.
        if (!(*show)(request.ctx, *sheet)) return false;
        // The error list's jump goes on to the line in the figure screen too.
        if (request.ctx.frame)
          project::screens::seekShown(request, dynamic_cast<project::screens::SeqTarget*>(request.ctx.frame->screens().find(
                                                   QString::fromStdString(sheet->figureForm))));
        return true;
      });
  }
}

}  // namespace estimator::takeoff::screens
