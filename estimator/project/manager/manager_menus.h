#pragma once
// Frm_MAIN's commands as data, in the form of the main frame's tables: the menu bar, the tool
// bar, the list's and the tree's pop-up menus and the window's keys. Each entry carries the
// control name and the command it runs; a pop-up item, tool button or key that does what a menu
// item does names that item ("mnu_RNEW" runs "mnu_NEW"). A command the window has nothing behind
// yet is shown but not offered.
#include <vector>

#include "estimator/shell/menus/menu_tables.h"

namespace estimator::project::manager {

// The menu bar's menus, then the pop-up menus mnu_RClick and mnupopupTree.
const std::vector<shell::menus::MenuDef>& managerMenus();
// Toolbar1, in three groups.
const std::vector<shell::menus::ToolButtonDef>& managerToolButtons();
// The window's keys: F5 and Ctrl+Alt+A.
const std::vector<shell::menus::MenuItemDef>& managerKeys();

}  // namespace estimator::project::manager
