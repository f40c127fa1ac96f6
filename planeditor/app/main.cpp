// dozedod: the plan editor. One argument, the system folder and the data folder joined by a
// comma; one copy per user.
#include <QApplication>
#include <QPointer>

#include "planeditor/app/startup.h"
#include "ui/services/guarded_application.h"
#include "ui/services/qt_translation.h"
#include "ui/services/session_end.h"
#include "platform/config/user_settings.h"
#include "ui/frame/program_icon.h"
#include "ui/widgets/window_fit.h"

int main(int argc, char** argv) {
  ui::GuardedApplication app(argc, argv);  // an exception of an event is shown, the windows stay
  planeditor::app::setUpApplication();
  ui::installQtTranslation();  // Qt's own dialogs in Japanese
  // The programs' own icon in every title bar, not the toolkit's logo.
  QApplication::setWindowIcon(ui::programIcon(QStringLiteral("D"), QColor(0, 112, 64)));
  // Every window opens inside the screen, and again as the user left it.
  platform::config::UserSettings settings(platform::config::defaultConfigFolder());
  ui::WindowFitting fitting({[&settings](const QString& name) {
                               return QString::fromStdString(settings.get("dozedod", "Windows", name.toStdString()));
                             },
                             [&settings](const QString& name, const QString& text) {
                               try {
                                 settings.set("dozedod", "Windows", name.toStdString(), text.toStdString());
                               } catch (const std::exception&) {
                                 // A place not kept costs the user one resize.
                               }
                             }});
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  auto started = planeditor::app::startDozedod(arguments, planeditor::app::userLockPath());
  if (!started.window) return started.exitCode;
  // The end of the desktop session ends the editor as "終了(&X)" does: its save question asked,
  // Cancel keeping the session, as does a dialog open over the editor.
  ui::closeWhenTheSessionEnds([window = QPointer<planeditor::shell::frmmain>(started.window.get())] {
    return !window || window->closeAsTheSessionEnds();
  });
  return app.exec();
}
