#pragma once
// The main frame's commands as data: the menu tree, the two toolbars and the simple-mode panel,
// each entry with the control name the enabling tables use and the command it runs. A command
// is an opener of a screen ("Com_G1_Click" ...) or one of the frame's own commands, named after
// the menu item that carries it ("mnu_CLOSE", "mnu_KKEISAN" ...); a toolbar button or panel
// button that does what a menu item does names that item.
#include <QString>
#include <vector>

namespace estimator::app::frame {

struct MenuItemDef {
  QString name;      // mnu_B1; empty for a separator
  QString caption;   // as shown
  QString command;   // what it runs; empty: nothing of its own
  QString shortcut = {};  // "Ctrl+C"; none when left out of a row
  bool visible = true;
};

struct MenuDef {
  QString name;
  QString caption;
  std::vector<MenuItemDef> items;
  bool onMenuBar = true;  // mnu_Zaisyu is a context menu only
};

struct ToolButtonDef {
  int toolbar;      // 0 or 1
  QString key;      // btnA1; empty for a separator
  QString text;
  QString command;
};

struct PanelButtonDef {
  int index;  // SSCommand1(index)
  QString caption;
  QString tip;
  QString command;
};

const std::vector<MenuDef>& frameMenus();
const std::vector<ToolButtonDef>& frameToolButtons();
const std::vector<PanelButtonDef>& framePanelButtons();

}  // namespace estimator::app::frame
