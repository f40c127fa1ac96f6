/*
 * Connects two buttons of the earthwork main screen to their generator dialogs. Each action opens
 * its dialog modally over the main screen and reads createdKey() afterwards; when no sheet was
 * made, the main screen's list is read and shown again.
 */
#include "estimator/earthwork/groundwork/screens/register_screens.h"

#include "estimator/earthwork/groundwork/screens/form_a06_new2.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new3.h"
#include "estimator/plan_link/screens/plan_commands.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "ui/frame/mdi_frame.h"

namespace estimator::earthwork::groundwork::screens {

namespace {

// Gives null without a frame; the dialog then has no parent and refresh() does nothing.
QWidget* mainScreen(project::screens::ScreenContext& ctx) {
  return ctx.frame ? ctx.frame->screens().find(QStringLiteral("Form_A06")) : nullptr;
}

// The main screen's list again after a dialog that made no sheet.
void refresh(QWidget* main) {
  // The cast gives null for a null pointer as well as for another kind of widget, so callers need
  // no check of their own.
  if (auto* a06 = dynamic_cast<earthwork::screens::Form_A06*>(main)) {
    a06->dataRead();
    a06->display();
  }
}

}  // namespace

void registerScreens(std::function<project::FrameContext*()> context) {
  earthwork::screens::registerSheetAction("ＲＣ地業ﾃﾞｰﾀ作成", [](project::screens::ScreenContext& ctx, int) {
    QWidget* main = mainScreen(ctx);
    // The dialog lives on the stack: Display() returns after the modal run, and createdKey() is
    // read before the dialog is destroyed.
    Form_A06_New2 dialog(ctx, main);
    dialog.Display();
    if (dialog.createdKey() == 0) refresh(main);
  });
  // The context function is captured by copy because the action runs long after registerScreens
  // has returned. It is called at each click, so the action sees the frame of that moment.
  earthwork::screens::registerSheetAction("土工事伏図取込", [context](project::screens::ScreenContext& ctx, int) {
    project::FrameContext* fc = context();
    // The null test has to come first, as refusedHere takes the frame context by reference.
    if (!fc || plan_link::screens::PlanRoundTrip::refusedHere(*fc)) return;
    const auto trip = plan_link::screens::PlanRoundTrip::of(*fc);
    QWidget* main = mainScreen(ctx);
    // The braces fill PlanSets by position, so the values must keep the order of its members:
    // server root, plan data root, last set, project database.
    Form_A06_New3 dialog(ctx, {fc->state.ServerRoot, trip.root, trip.lastDataSet, trip.projectDbName}, main);
    dialog.Display();
    if (dialog.createdKey() == 0) refresh(main);
  });
}

}  // namespace estimator::earthwork::groundwork::screens
