/*
 * Forwards to the frame when there is one; without a frame no form counts as loaded and a screen
 * is simply displayed.
 */
#include "estimator/project/screens/screen_context.h"

#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"

namespace estimator::project::screens {

bool ScreenContext::isLoaded(std::string_view formName) const {
  return frame && frame->screens().isLoaded(QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size())));
}

void ScreenContext::show(ui::Screen* screen) const {
  if (frame) frame->addScreen(screen);
  screen->display();
}

}  // namespace estimator::project::screens
