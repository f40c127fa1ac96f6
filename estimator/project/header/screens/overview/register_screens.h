#pragma once
// The overview pages, registered with the frame's openers by the program's start-up:
//
//   Com_G1_Click  overview page 1 Frm_G1 (lock 1); a new project opens on it. In the simple
//                 input mode the combined overview Frm_G (locks 1-6 checked, lock 1 taken, the
//                 lock moving with the tab)
//   Com_G2_Click  overview page 2 Frm_G2 (lock 2), with the change of standard
//   Com_G3_Click  overview page 3 Frm_G3 (lock 3)
//   Com_G5_Click  overview page 5 Frm_G5 (lock 5)
//   Com_G6_Click  overview page 6 Frm_G6 (lock 6)
//
// A new project's start: page 1, then, when it closes, page 3 under lock 3 (the frame's "G3"
// buttons on); closing page 3 clears the new-project flag and opens page 5 under lock 5; closing
// page 5 ends the setup (processing number 3 back to 1).
//
// `host` is asked each time a page opens, since the frame context exists only once a project
// is open.
#include <functional>

#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::project::header::screens::overview {

void registerScreens(project::screens::OpenerRegistry& openers, std::function<OverviewHost()> host);

}  // namespace estimator::project::header::screens::overview
