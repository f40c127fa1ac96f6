#include "estimator/project/screens/screen_openers.h"

#include <QObject>
#include <string>

#include "estimator/project/screen_locks.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"

namespace estimator::project::screens {

void releaseOnClose(ui::Screen* screen, const OpenRequest& request) {
  ScreenContext* ctx = &request.ctx;
  const int lock = request.lock;
  const std::string code(request.code);
  // With the frame as the receiver the release goes when the frame does.
  QObject* receiver = ctx->frame ? static_cast<QObject*>(ctx->frame) : screen;
  QObject::connect(screen, &ui::Screen::unloaded, receiver, [ctx, lock, code](ui::Screen*) {
    ctx->locks.Haita_Clear(lock);
    ctx->buttons(code, 0);
  });
}

}  // namespace estimator::project::screens
