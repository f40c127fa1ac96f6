// dozedod: the plan editor. One argument, the system folder and the data folder joined by a
// comma; one copy per user.
#include <QApplication>

#include "planeditor/app/startup.h"
#include "ui/services/qt_translation.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("dozedod"));
  QApplication::setApplicationDisplayName(QStringLiteral("ZAVシステム"));
  ui::installQtTranslation();  // Qt's own dialogs in Japanese
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  auto started = planeditor::app::startDozedod(arguments, planeditor::app::userLockPath());
  if (!started.window) return started.exitCode;
  return app.exec();
}
