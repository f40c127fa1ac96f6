#pragma once
// Menus built from their tables (estimator/shell/menus/menu_tables.h): each item becomes an
// action of the window's action registry under its control name, a separator with a name is
// registered too, a sub-menu is registered under its item's name, and triggering an item runs
// its command through the window.
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "estimator/shell/menus/menu_tables.h"

class QMenu;

namespace ui {
class ActionRegistry;
}

namespace estimator::shell::window_helpers {

QString qText(std::string_view text);

struct MenuCommands {
  // Runs a command by its name.
  std::function<void(const QString& command)> run;
  // False: the window has nothing behind the command yet, and its item is shown but not
  // offered (disabled). Empty: every command is offered.
  std::function<bool(const QString& command)> offered = {};
};

// Adds the items (and their sub-menus) to `menu`.
void addMenuItems(QMenu* menu, const std::vector<menus::MenuItemDef>& items, ui::ActionRegistry& actions,
                  const MenuCommands& commands);

}  // namespace estimator::shell::window_helpers
