#pragma once
// Menus, tool bars and panels as data: each entry with the control name the enabling tables use
// and the command it runs. A command is an opener of a screen ("Com_G1_Click", "mnu_JYOUKEN",
// see the opener table) or a command of the window itself, named after the menu item that
// carries it ("mnu_CLOSE", "mnu_KKEISAN" ...); a tool button, panel button or pop-up item that
// does what a menu item does names that item. The main frame's tables are here; a screen takes
// its element menus from them by menu name, and the project manager keeps its own in the same
// form.
#include <string_view>
#include <vector>

namespace estimator::shell::menus {

struct MenuItemDef {
  std::string_view name;              // mnu_B1; empty for an unnamed separator
  std::string_view caption;           // as shown; empty for a separator
  std::string_view command = {};      // what it runs; empty: nothing of its own
  std::string_view shortcut = {};     // "Ctrl+C"
  bool visible = true;
  std::vector<MenuItemDef> items = {};  // a sub-menu's items
};

struct MenuDef {
  std::string_view name;
  std::string_view caption;
  std::vector<MenuItemDef> items;
  bool onMenuBar = true;  // false: a pop-up menu only (mnu_Zaisyu, mnu_RClick)
};

struct ToolButtonDef {
  int toolbar;  // 0 or 1
  std::string_view key;  // btnA1; empty for a separator
  std::string_view text;
  std::string_view command;
};

struct PanelButtonDef {
  int index;  // SSCommand1(index)
  std::string_view caption;
  std::string_view tip;
  std::string_view command;
};

// The menu of that name in `menus`; nullptr when there is none.
const MenuDef* findMenu(const std::vector<MenuDef>& menus, std::string_view name);

// The main frame's.
const std::vector<MenuDef>& frameMenus();
const std::vector<ToolButtonDef>& frameToolButtons();
const std::vector<PanelButtonDef>& framePanelButtons();

}  // namespace estimator::shell::menus
