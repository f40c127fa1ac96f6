// The storey table's opener, built by the storey screens themselves, bound to the main frame.
#include <memory>
#include <optional>

#include "estimator/project/header/screens/frame_context.h"
#include "estimator/project/header/screens/openers.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

namespace estimator::app::openers {

namespace {

// What the storey screens keep of the frame while it is open: the project's locks and the
// frame's hooks. One per frame, alive as long as the frame's command.
struct StoreyBinding {
  std::optional<project::ScreenLocks> locks;
  std::optional<project::header::screens::FrameContext> context;
};

// A frame command that opens one of the storey screens through their own opener, with the
// binding made on first use (the project connection exists only once the frame has loaded).
template <class Open>
std::function<void()> storeyCommand(frame::MDIFrm_MENU& frame, project::FrameContext& ctx, Open open) {
  auto binding = std::make_shared<StoreyBinding>();
  frame::MDIFrm_MENU* f = &frame;
  return [binding, f, &ctx, open] {
    if (!ctx.projectConn) return;
    if (!binding->context) {
      binding->locks.emplace(*ctx.projectConn, ctx.state.LoginUser, shell::messagePrompt(), project::Sessions_Liveness(ctx.catalogue));
      binding->context.emplace(project::header::screens::FrameContext{*ctx.projectConn, *binding->locks, f});
      binding->context->BtnEnabledCTL = [f](const std::string& code, int flag) { f->BtnEnabledCTL(code, flag); };
      binding->context->runCommand = [f](const QString& command) { f->runCommand(command); };
      binding->context->simpleMode = [&ctx] { return ctx.flags.SimpleMode; };
    }
    open(*binding->context);
  };
}

}  // namespace

void registerStoreyScreens(FrameOpeners& openers) {
  openers.registerOpener("Com_G7_Click", [](frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
    return storeyCommand(frame, ctx, [](project::header::screens::FrameContext& c) {
      project::header::screens::openStoreyTable(c);
    });
  });
}

void installCalculationConditions(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  frame.setCommand(QStringLiteral("mnu_JYOUKEN"),
                   storeyCommand(frame, ctx, [](project::header::screens::FrameContext& c) {
                     project::header::screens::openCalculationConditions(c);
                   }));
}

}  // namespace estimator::app::openers
