#include "ui/services/session_end.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

namespace ui {

void closeWhenTheSessionEnds(std::function<bool()> close) {
  // Direct: the session manager waits for the answer inside the signal.
  QObject::connect(
      qApp, &QGuiApplication::commitDataRequest, qApp,
      [close = std::move(close)](QSessionManager& session) {
        if (!session.allowsInteraction()) return;
        const bool closed = close();
        session.release();
        if (!closed) session.cancel();
      },
      Qt::DirectConnection);
}

bool modalWindowOpen() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace ui
