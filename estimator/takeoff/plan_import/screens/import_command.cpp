#include "estimator/takeoff/plan_import/screens/import_command.h"

#include <QApplication>

#include "estimator/plan_link/screens/plan_commands.h"
#include "estimator/takeoff/plan_import/screens/frm_cad_list.h"
#include "ui/frame/mdi_frame.h"

namespace estimator::takeoff::plan_import::screens {

void registerImportCommand(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context) {
  openers.registerCommand("btnCadIn", [context](project::screens::ScreenContext& ctx) {
    project::FrameContext* fc = context();
    if (!fc || plan_link::screens::PlanRoundTrip::refusedHere(*fc)) return;
    auto trip = plan_link::screens::PlanRoundTrip::of(*fc);
    plan_link::screens::Com_Cad_In(ctx, trip, [&ctx, &trip](const QString& name) {
      QWidget* parent = ctx.frame ? static_cast<QWidget*>(ctx.frame) : QApplication::activeWindow();
      Frm_CAD_List dialog(ctx.project, trip.root / name.toStdString(), name, parent);
      dialog.exec();
      return dialog.outcome().done;
    });
  });
}

}  // namespace estimator::takeoff::plan_import::screens
