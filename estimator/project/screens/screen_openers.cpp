/*
 * Ties a screen's unloading to the release of its lock and code, and passes a jump's line to a
 * form looked up in the frame.
 */
#include "estimator/project/screens/screen_openers.h"

#include <QObject>
#include <string>

#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/seq_seek.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"

namespace estimator::project::screens {

void releaseOnClose(ui::Screen* screen, const OpenRequest& request) {
  // The lambda outlives the request, so it copies the lock and the code's text; the context is
  // kept by address and must still exist when the screen closes.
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

void seekShownForm(const OpenRequest& request, std::string_view form) {
  if (!request.seek || !request.ctx.frame) return;
  QWidget* shown = request.ctx.frame->screens().find(QString::fromUtf8(form.data(), int(form.size())));
  // A null pointer or a widget that is no SeqTarget casts to null, and the seek is dropped.
  if (auto* target = dynamic_cast<SeqTarget*>(shown)) target->seekSeq(*request.seek);
}

}  // namespace estimator::project::screens
