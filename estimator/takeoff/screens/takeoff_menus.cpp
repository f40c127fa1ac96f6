#include "estimator/takeoff/screens/takeoff_menus.h"

#include <QMenu>

#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/frame/screen.h"

namespace estimator::takeoff::screens {

void addTakeoffMenus(ui::Screen& screen, project::screens::ScreenContext& ctx, QMenu* edit) {
  const auto disabledMenu = [&screen](const QString& title, QMenu* before) {
    screen.addMenu(title, before)->menuAction()->setEnabled(false);
  };
  disabledMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), edit);
  shell::window_helpers::addElementMenus(
      {[&screen, disabledMenu](const QString& title, bool) {
         if (title.startsWith(QStringLiteral("ｵﾌﾟｼｮﾝ"))) {
           disabledMenu(QStringLiteral("計算(&K)"), nullptr);
           disabledMenu(QStringLiteral("印刷(&P)"), nullptr);
         }
         QMenu* menu = screen.addMenu(title);
         // The frame's items a take-off sheet shows but does not offer, ahead of those it runs.
         const auto shownOff = [menu](const char* name, const QString& caption) {
           QAction* a = menu->addAction(caption);
           a->setObjectName(QString::fromUtf8(name));
           a->setEnabled(false);
         };
         if (title.startsWith(QStringLiteral("概要"))) {
           const char* names[] = {"mnu_B1", "mnu_B2", "mnu_B3", "mnu_B4", "mnu_B5", "mnu_B6"};
           const QString captions[] = {QStringLiteral("物件概要１"), QStringLiteral("物件概要２"), QStringLiteral("物件概要３"),
                                       QStringLiteral("物件概要４"), QStringLiteral("物件概要５"), QStringLiteral("物件概要６")};
           for (int i = 0; i < 6; ++i) shownOff(names[i], captions[i]);
         } else if (title.startsWith(QStringLiteral("ｵﾌﾟｼｮﾝ"))) {
           shownOff("mnu_Dokkingu", QStringLiteral("RCﾄﾞｯｷﾝｸﾞ(&D)..."));
           shownOff("mnu_TateguGot", QStringLiteral("仕上建具取込(&P)..."));
         }
         return menu;
       },
       [&ctx](const QString& command) { ctx.command(command); }});
}

}  // namespace estimator::takeoff::screens
