#pragma once
// While the user reads or answers something that comes in the middle of work shown under the
// busy pointer (a message box, a report's viewer), the pointer is the ordinary one; the busy
// pointer is back when it closes. Without a busy pointer it does nothing.
#include <QCursor>
#include <QGuiApplication>

namespace ui {

class OrdinaryPointer {
 public:
  OrdinaryPointer() : busy_(QGuiApplication::overrideCursor() != nullptr) {
    if (busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~OrdinaryPointer() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
  }
  OrdinaryPointer(const OrdinaryPointer&) = delete;
  OrdinaryPointer& operator=(const OrdinaryPointer&) = delete;

 private:
  bool busy_;
};

}  // namespace ui
