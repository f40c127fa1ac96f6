#include "estimator/project/overview/screens/register_screens.h"

#include "estimator/project/overview/screens/frm_g1.h"
#include "estimator/project/screen_locks.h"

namespace estimator::project::overview::screens {

OverviewHost OverviewHost::of(FrameContext& context) {
  OverviewHost host;
  platform::db::Catalogue* catalogue = &context.catalogue;
  host.openMaster = [catalogue](std::string_view database) { return catalogue->open(std::string(database)); };
  host.flags = &context.flags;
  host.projectDbName = context.state.ProjectDbName;
  return host;
}

namespace {

// Shows a page in the request's context; one whose load failed (it has said why) closes again
// at once and counts as not opened.
template <class S>
S* showPage(ScreenContext& ctx, const OverviewHost& host) {
  auto* screen = new S(ctx, host);
  ctx.show(screen);
  if (!screen->loadFailed()) return screen;
  screen->requestClose(ui::Screen::CloseReason::Code);
  return nullptr;
}

// The end of a new project's start on page 1: the materials page comes with a later part of the
// program; until then the start ends here.
void endNewProjectStart(const OverviewHost& host) {
  if (host.flags) host.flags->NewProjectFlag = 0;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, std::function<OverviewHost()> host) {
  openers.registerForm("Com_G1_Click", "Frm_G1", [host](const project::screens::OpenRequest& request) {
    const OverviewHost h = host();
    Frm_G1* page = showPage<Frm_G1>(request.ctx, h);
    if (!page) return false;
    page->onNewProjectClosed = [h] { endNewProjectStart(h); };
    return true;
  });
}

}  // namespace estimator::project::overview::screens
