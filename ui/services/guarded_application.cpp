#include "ui/services/guarded_application.h"

#include <QGuiApplication>

#include "ui/services/message_service.h"
#include "ui/widgets/control_style.h"

namespace ui {

namespace {

// A box that throws again (its service gone, say) must not throw out of the guard.
void showStopped(const QString& what) {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  try {
    dbError(uncaughtErrorText(what));
  } catch (...) {
  }
}

}  // namespace

QString uncaughtErrorText(const QString& what) {
  return QStringLiteral("操作を続けられませんでした。\n") + what +
         QStringLiteral("\n画面の入力内容はそのまま残っています。");
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) { installControlStyle(); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    showStopped(QString::fromUtf8(e.what()));
  } catch (...) {
    showStopped(QStringLiteral("原因の分からないエラーです。"));
  }
  return false;
}

}  // namespace ui
