/*
 * Registers two openers under the same name, told apart by their form name, and builds the guide
 * paths for the simple one. Both show the screen before asking whether its load failed; after a
 * failure they close it by code and return false, otherwise they run Display and return true.
 */
#include "estimator/project/header/screens/storey/register_screens.h"

#include <exception>

#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::project::header::screens::storey {

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_G7_Click", "Frm_G7_Sub", [](const project::screens::OpenRequest& request) {
    auto* screen = new Frm_G7_Sub(request.ctx);
    request.ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    screen->Display();
    project::screens::seekShown(request, screen);
    return true;
  });
}

StoreyGuide storeyGuideOf(FrameContext& context) {
  StoreyGuide guide;
  guide.guideFile = context.guide().file();
  // Only the folder lookup is inside the try, so guideFile stays set when it throws.
  try {
    guide.pictureFolder = context.state.localPath(context.state.LocalRoot + "\\GIF_KAIKIJUN\\");
  } catch (const std::exception&) {
    // A workstation without its folders: the storey screen goes without pictures.
  }
  return guide;
}

void registerSimpleScreen(project::screens::OpenerRegistry& openers, std::function<StoreyGuide()> guide) {
  // The opener keeps its own copy of guide; anything that function refers to must outlive the
  // registration.
  openers.registerForm("Com_G7_Click", "Frm_G7_Sub222", [guide](const project::screens::OpenRequest& request) {
    auto* screen = new Frm_G7_Sub222(request.ctx, guide());
    request.ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    screen->Display();
    return true;
  });
}

}  // namespace estimator::project::header::screens::storey
