#include "estimator/project/header/screens/overview/register_screens.h"

#include "estimator/project/header/screens/overview/frm_g.h"
#include "estimator/project/header/screens/overview/frm_g1.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/header/screens/overview/frm_g6.h"
#include "estimator/project/screen_locks.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

OverviewHost OverviewHost::of(FrameContext& context) {
  OverviewHost host;
  platform::db::Catalogue* catalogue = &context.catalogue;
  host.openMaster = [catalogue](std::string_view database) { return catalogue->open(std::string(database)); };
  host.catalogue = catalogue;
  host.flags = &context.flags;
  host.projectDbName = context.state.ProjectDbName;
  host.loginUser = context.state.LoginUser;
  return host;
}

namespace {

using project::screens::OpenRequest;

// Shows a page in the context; one whose load failed (it has said why) closes again at once and
// counts as not opened.
template <class S>
S* showPage(ScreenContext& ctx, const OverviewHost& host) {
  auto* screen = new S(ctx, host);
  ctx.show(screen);
  if (!screen->loadFailed()) return screen;
  screen->requestClose(ui::Screen::CloseReason::Code);
  return nullptr;
}

void wirePage(Frm_G1* page, ScreenContext& ctx, const OverviewHost& host);
void wirePage(Frm_G3* page, ScreenContext& ctx, const OverviewHost& host);
void wirePage(Frm_G2*, ScreenContext&, const OverviewHost&) {}
void wirePage(Frm_G4*, ScreenContext&, const OverviewHost&) {}
void wirePage(Frm_G5*, ScreenContext&, const OverviewHost&) {}
void wirePage(Frm_G6*, ScreenContext&, const OverviewHost&) {}

// The next page of a new project's start: the frame's buttons for it, its lock, the page.
// Without the lock (another user took it meanwhile) or when the page cannot load, the start
// ends there.
template <class S>
void openInStart(ScreenContext& ctx, const OverviewHost& host, int lock, const char* code) {
  ctx.buttons(code, 1);
  project::HaitaRefusal refusal;
  if (!ctx.locks.Haita_Take(lock, &refusal)) {
    if (!refusal.holder.empty())
      ui::messages().show({QString(), QString::fromStdString(project::Haita_RefusalText(refusal.holder, refusal.column, false)),
                           ui::Icon::Exclamation, ui::Buttons::Ok});
    ctx.buttons(code, 0);
    if (host.flags) host.flags->NewProjectFlag = 0;
    return;
  }
  S* page = showPage<S>(ctx, host);
  if (!page) {
    ctx.locks.Haita_Clear(lock);
    ctx.buttons(code, 0);
    if (host.flags) host.flags->NewProjectFlag = 0;
    return;
  }
  wirePage(page, ctx, host);
}

// Page 1 closed in a new project's start: the materials page follows.
void wirePage(Frm_G1* page, ScreenContext& ctx, const OverviewHost& host) {
  page->onNewProjectClosed = [&ctx, host] { openInStart<Frm_G3>(ctx, host, kOverview3Lock, kOverview3Code); };
}

// Page 3, once shown, starts on the first rebar name. Closed in a new project's start: the flag
// is cleared and page 5 follows under lock 5; page 5's closing ends the setup.
void wirePage(Frm_G3* page, ScreenContext& ctx, const OverviewHost& host) {
  page->placeCursor();
  page->onNewProjectClosed = [&ctx, host] {
    if (host.flags) host.flags->NewProjectFlag = 0;
    openInStart<Frm_G5>(ctx, host, kOverview5Lock, kOverview5Code);
  };
}

template <class S>
project::screens::ScreenShow opener(std::function<OverviewHost()> host) {
  return [host](const OpenRequest& request) {
    const OverviewHost h = host();
    S* page = showPage<S>(request.ctx, h);
    if (!page) return false;
    wirePage(page, request.ctx, h);
    return true;
  };
}

// The combined overview of the simple input mode. The opener has checked locks 1 to 6 and taken
// lock 1. A second "物件概要１" while the screen is open brings it forward; the lock taken for
// it goes back unless the screen is on page 1, which holds that lock already.
project::screens::ScreenShow combinedOpener(std::function<OverviewHost()> host) {
  return [host](const OpenRequest& request) {
    ScreenContext& ctx = request.ctx;
    if (ctx.frame) {
      if (auto* open = qobject_cast<Frm_G*>(ctx.frame->screens().find(QStringLiteral("Frm_G")))) {
        if (open->heldTab() != 0) ctx.locks.Haita_Clear(request.lock);
        open->display();
        return true;
      }
    }
    Frm_G* screen = showPage<Frm_G>(ctx, host());
    if (!screen) return false;
    screen->openFirst();
    return true;
  };
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, std::function<OverviewHost()> host) {
  openers.registerForm("Com_G1_Click", "Frm_G1", opener<Frm_G1>(host));
  openers.registerForm("Com_G1_Click", "Frm_G", combinedOpener(host));
  openers.registerForm("Com_G2_Click", "Frm_G2", opener<Frm_G2>(host));
  openers.registerForm("Com_G3_Click", "Frm_G3", opener<Frm_G3>(host));
  openers.registerForm("Com_G4_Click", "Frm_G4", opener<Frm_G4>(host));
  openers.registerForm("Com_G5_Click", "Frm_G5", opener<Frm_G5>(host));
  openers.registerForm("Com_G6_Click", "Frm_G6", opener<Frm_G6>(host));
}

}  // namespace estimator::project::header::screens::overview
