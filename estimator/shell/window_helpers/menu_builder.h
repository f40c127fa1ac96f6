#pragma once
// Menus built from their tables (estimator/shell/menus/menu_tables.h): each item becomes an
// action of the window's action registry under its control name, a separator with a name is
// registered too, a sub-menu is registered under its item's name, and triggering an item runs
// its command through the window.
#include <QString>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/shell/menus/menu_tables.h"

class QAction;
class QMenu;

namespace ui {
class ActionRegistry;
}

namespace estimator::shell::window_helpers {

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

// The element menus of a screen: the frame's menus repeated on the screen, taken from its menu
// table by name so that captions and commands stay one list; each item runs the frame's command
// of the same name, which opens its screen with that screen's own lock and checks. Of 概要 only
// the storey table, of 拾い and ｵﾌﾟｼｮﾝ the entries a screen offers; 拾い's S7 item reads
// "S7 床１本" on the screens (the frame's "S7 床1本"). `addMenu` makes a menu of
// the screen's menu bar (first: before the screen's own menus, as ﾌｧｲﾙ and a greyed 編集; 概要
// and the rest follow them); the actions of the offered items come back by command name.
// The items of one of the frame's menus added to `menu` (only: just these item names, when not
// empty; without: less these), each running its command through `run`; by command name.
std::vector<std::pair<QString, QAction*>> addTableItems(QMenu* menu, std::string_view menuName,
                                                        std::initializer_list<std::string_view> only,
                                                        std::initializer_list<std::string_view> without,
                                                        const std::function<void(const QString& command)>& run);

// The frame's menus and items that a screen repeats without running them, shown greyed:
// ﾌｧｲﾙ ahead of the screen's own menus, the project overviews at the head of 概要 (物件概要１ to
// 物件概要６, or one "物件概要" as in simple mode), 計算 and 印刷 before ｵﾌﾟｼｮﾝ, and RCﾄﾞｯｷﾝｸﾞ and
// 仕上建具取込 at the head of ｵﾌﾟｼｮﾝ. None: the screen leaves them out.
enum class GreyedFrameMenus { None, Detailed, Simple };

struct ElementMenus {
  std::function<QMenu*(const QString& title, bool first)> addMenu;
  std::function<void(const QString& command)> run;
  bool voidList = true;  // false: ﾘｽﾄ leaves out "V1 ボイド" (the wall take-off screens)
  GreyedFrameMenus greyed = GreyedFrameMenus::None;
  bool greyedEdit = false;  // with them, an empty greyed 編集 after ﾌｧｲﾙ (no edit menu of the screen's own)
};
std::vector<std::pair<QString, QAction*>> addElementMenus(const ElementMenus& menus);

}  // namespace estimator::shell::window_helpers
