/*
 * Builds the shared element menus, then adapts them to the calling screen in stages: captions, the
 * sleeve entry, the misc additions and finally the simple-mode restrictions. Later stages find
 * their items by command or object name among what the earlier ones made. Items run their commands
 * through the caller's context, which must therefore outlive the menus.
 */
#include "estimator/takeoff/screens/takeoff_menus.h"

#include <QAction>
#include <QMenu>

#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/frame/screen.h"

namespace estimator::takeoff::screens {

void addTakeoffMenus(ui::Screen& screen, project::screens::ScreenContext& ctx, QMenu* edit, TakeoffMenuOptions options) {
  QMenu* takeoffMenu = nullptr;
  QMenu* listMenu = nullptr;
  QMenu* optionMenu = nullptr;
  // The callback notes three menus by title prefix while they are being made; a pointer stays null
  // when no title matches, hence the checks below.
  const auto made = shell::window_helpers::addElementMenus(
      {[&screen, edit, &takeoffMenu, &listMenu, &optionMenu](const QString& title, bool first) {
         QMenu* menu = screen.addMenu(title, first ? edit : nullptr);
         if (title.startsWith(QStringLiteral("拾い"))) takeoffMenu = menu;
         if (title.startsWith(QStringLiteral("ﾘｽﾄ"))) listMenu = menu;
         if (title.startsWith(QStringLiteral("ｵﾌﾟｼｮﾝ"))) optionMenu = menu;
         return menu;
       },
       [&ctx](const QString& command) { ctx.command(command); }, options.voidList,
       options.simple ? shell::window_helpers::GreyedFrameMenus::Simple : shell::window_helpers::GreyedFrameMenus::Detailed});
  // Runs before the misc item exists, so a caption cannot rename "mnu_ZATU_A".
  for (const auto& [command, action] : made)
    for (const auto& [name, caption] : options.captions)
      if (action->objectName() == QString::fromStdString(name)) action->setText(QString::fromStdString(caption));
  if (!options.sleeveList && listMenu)
    for (const auto& [command, action] : made)
      if (command == QLatin1String("Com_L15_Click")) {
        // Taken out at once, since deleteLater acts only when control is back in the event loop;
        // until then the pointer still held in `made` stays valid.
        listMenu->removeAction(action);
        action->deleteLater();
      }
  if (!options.misc) return;
  const auto run = [&ctx](const QString& command) { return [&ctx, command] { ctx.command(command); }; };
  // "Z9 雑A" after "Z9 雑".
  if (takeoffMenu) {
    const QList<QAction*> actions = takeoffMenu->actions();
    for (int i = 0; i < actions.size(); ++i)
      if (actions[i]->objectName() == QLatin1String("mnu_ZATU")) {
        auto* a = new QAction(QStringLiteral("Z9 雑A"), takeoffMenu);
        a->setObjectName(QStringLiteral("mnu_ZATU_A"));
        QObject::connect(a, &QAction::triggered, takeoffMenu, run(QStringLiteral("Com_H10A_Click")));
        // A null position appends: with "mnu_ZATU" at index 4 of 5, i + 1 is 5 and the new item
        // goes last.
        takeoffMenu->insertAction(i + 1 < actions.size() ? actions[i + 1] : nullptr, a);
        break;
      }
  }
  // Reached only with misc set; simple alone changes no more than the greyed frame menus chosen
  // above.
  if (!options.simple) return;
  const QStringList notOffered{QStringLiteral("Com_L5_Click"), QStringLiteral("Com_L6_Click"), QStringLiteral("Com_L8_Click"),
                               QStringLiteral("Com_L11_Click")};
  // Disabled, not removed, so the items stay visible in their places.
  for (const auto& [command, action] : made)
    if (notOffered.contains(command)) action->setEnabled(false);
  // Must follow the insertion above: it walks the menu itself, and the new item is spared by its
  // object name.
  if (takeoffMenu)
    for (QAction* a : takeoffMenu->actions())
      if (a->objectName() != QLatin1String("mnu_ZATU") && a->objectName() != QLatin1String("mnu_ZATU_A")) a->setEnabled(false);
  // Added after the shared items, so it ends the menu.
  if (optionMenu) {
    QAction* help = optionMenu->addAction(QStringLiteral("ﾏﾆｭｱﾙ"));
    help->setObjectName(QStringLiteral("mnu_HELP"));
    QObject::connect(help, &QAction::triggered, optionMenu, run(QStringLiteral("mnu_HELP")));
  }
}

}  // namespace estimator::takeoff::screens
