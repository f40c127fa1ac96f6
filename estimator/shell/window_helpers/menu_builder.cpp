#include "estimator/shell/window_helpers/menu_builder.h"

#include <QMenu>

#include "ui/frame/action_registry.h"

namespace estimator::shell::window_helpers {

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void addMenuItems(QMenu* menu, const std::vector<menus::MenuItemDef>& items, ui::ActionRegistry& actions,
                  const MenuCommands& commands) {
  for (const menus::MenuItemDef& i : items) {
    const QString name = qText(i.name);
    if (i.caption.empty()) {
      QAction* s = menu->addSeparator();
      s->setVisible(i.visible);
      if (!name.isEmpty()) actions.add(name, s);
      continue;
    }
    if (!i.items.empty()) {
      QMenu* sub = menu->addMenu(qText(i.caption));
      sub->setObjectName(name);
      if (!name.isEmpty()) actions.add(name, sub->menuAction());
      addMenuItems(sub, i.items, actions, commands);
      continue;
    }
    const QString command = qText(i.command);
    ui::ActionDef def{name, qText(i.caption), i.shortcut.empty() ? QKeySequence() : QKeySequence(qText(i.shortcut)), {}, {}};
    if (!command.isEmpty() && commands.run) def.handler = [run = commands.run, command] { run(command); };
    QAction* a = actions.define(def);
    a->setVisible(i.visible);
    if (commands.offered && !command.isEmpty() && !commands.offered(command)) a->setEnabled(false);
    menu->addAction(a);
  }
}

}  // namespace estimator::shell::window_helpers
