/*
 * Builds menus from the menu tables in two ways. addMenuItems turns a list of items into
 * registered actions and calls itself for sub-menus. addElementMenus repeats the frame's menus on
 * a screen: it asks addMenu for one menu after another, fills them mostly through addTableItems
 * and gathers the pairs of command and action for the caller. Greyed entries are added on the way
 * without a run function and stay out of that result.
 */
#include "estimator/shell/window_helpers/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/action_registry.h"

namespace estimator::shell::window_helpers {


// The order of the tests decides what an item is: no caption makes a separator, even if it has
// sub-items; sub-items make a sub-menu, whose own command is not used; the rest are command items.
void addMenuItems(QMenu* menu, const std::vector<menus::MenuItemDef>& items, ui::ActionRegistry& actions,
                  const MenuCommands& commands) {
  for (const menus::MenuItemDef& i : items) {
    const QString name = qt(i.name);
    if (i.caption.empty()) {
      QAction* s = menu->addSeparator();
      s->setVisible(i.visible);
      if (!name.isEmpty()) actions.add(name, s);
      continue;
    }
    if (!i.items.empty()) {
      QMenu* sub = menu->addMenu(qt(i.caption));
      sub->setObjectName(name);
      sub->menuAction()->setVisible(i.visible);
      if (!name.isEmpty()) actions.add(name, sub->menuAction());
      addMenuItems(sub, i.items, actions, commands);
      continue;
    }
    const QString command = qt(i.command);
    ui::ActionDef def{name, qt(i.caption), i.shortcut.empty() ? QKeySequence() : QKeySequence(qt(i.shortcut)), {}, {}};
    // The handler holds copies of run and the command name, so the MenuCommands passed in need not
    // outlive this call.
    if (!command.isEmpty() && commands.run) def.handler = [run = commands.run, command] { run(command); };
    QAction* a = actions.define(def);
    a->setVisible(i.visible);
    // Asked once, while the menu is built; a later change of the answer does not reach the action.
    if (commands.offered && !command.isEmpty() && !commands.offered(command)) a->setEnabled(false);
    menu->addAction(a);
  }
}

// Items come in the table's order, not that of `only`, and `without` wins where a name is in both.
// A menu name the table lacks gives an empty result and leaves the menu as it was.
std::vector<std::pair<QString, QAction*>> addTableItems(QMenu* menu, std::string_view menuName,
                                                        std::initializer_list<std::string_view> only,
                                                        std::initializer_list<std::string_view> without,
                                                        const std::function<void(const QString& command)>& run) {
  std::vector<std::pair<QString, QAction*>> made;
  const menus::MenuDef* def = menus::findMenu(menus::frameMenus(), menuName);
  if (def == nullptr) return made;
  for (const menus::MenuItemDef& item : def->items) {
    // Passes over separators and items without a command of their own; sub-items are not descended
    // into.
    if (item.caption.empty() || item.command.empty()) continue;
    if (only.size() != 0 && std::find(only.begin(), only.end(), item.name) == only.end()) continue;
    if (std::find(without.begin(), without.end(), item.name) != without.end()) continue;
    const QString command = qt(item.command);
    QAction* a = menu->addAction(qt(item.caption));
    a->setObjectName(qt(item.name));
    // The menu is the context object, so the connection ends with it. An empty run, as the greyed
    // items get, makes a trigger do nothing.
    QObject::connect(a, &QAction::triggered, menu, [run, command] {
      if (run) run(command);
    });
    made.emplace_back(command, a);
  }
  return made;
}

std::vector<std::pair<QString, QAction*>> addElementMenus(const ElementMenus& m) {
  std::vector<std::pair<QString, QAction*>> made;
  const auto addFromTable = [&](QMenu* menu, std::string_view menuName, std::initializer_list<std::string_view> only,
                                std::initializer_list<std::string_view> without) {
    for (auto& entry : addTableItems(menu, menuName, only, without, m.run)) made.push_back(std::move(entry));
  };
  const bool greyed = m.greyed != GreyedFrameMenus::None;
  const auto greyedMenu = [&m](const QString& title, bool first) {
    QMenu* menu = m.addMenu(title, first);
    // Disabling the menu's own action greys its title, so the empty menu cannot be opened.
    menu->menuAction()->setEnabled(false);
  };
  if (greyed) greyedMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), true);
  if (greyed && m.greyedEdit) greyedMenu(QStringLiteral("編集(&E)"), true);
  QMenu* overview = m.addMenu(QStringLiteral("概要(&G)"), false);
  if (m.greyed == GreyedFrameMenus::Simple) {
    QAction* a = overview->addAction(QStringLiteral("物件概要"));
    a->setObjectName(QStringLiteral("mnu_B1"));
    a->setEnabled(false);
  } else if (greyed) {
    // The frame's own captions, "物件概要１" to "物件概要６".
    for (auto& [command, action] : addTableItems(overview, "mnu_GAIYOU", {"mnu_B1", "mnu_B2", "mnu_B3", "mnu_B4", "mnu_B5", "mnu_B6"},
                                                 {}, nullptr))
      action->setEnabled(false);
  }
  addFromTable(overview, "mnu_GAIYOU", {"mnu_KKIJYUN"}, {});
  addFromTable(m.addMenu(QStringLiteral("基準(&S)"), false), "mnu_KIJYUN", {}, {});
  QMenu* lists = m.addMenu(QStringLiteral("ﾘｽﾄ(&L)"), false);
  if (m.voidList)
    addFromTable(lists, "mnu_LIST", {}, {});
  else
    addFromTable(lists, "mnu_LIST", {}, {"mnu_VOID"});
  addFromTable(m.addMenu(QStringLiteral("拾い(&H)"), false), "mnu_HIROI", {}, {"mnu_ZATU_A"});
  // The screens write the S7 item with a full-width digit, where the frame's has a narrow one.
  for (auto& [command, action] : made)
    if (action->objectName() == QLatin1String("mnu_HYUKA")) action->setText(QStringLiteral("S7 床１本"));
  if (greyed) {
    greyedMenu(QStringLiteral("計算(&K)"), false);
    greyedMenu(QStringLiteral("印刷(&P)"), false);
  }
  QMenu* options = m.addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), false);
  if (greyed)
    for (auto& [command, action] : addTableItems(options, "mnu_Option", {"mnu_Dokkingu", "mnu_TateguGot"}, {}, nullptr))
      action->setEnabled(false);
  // Unlike the two greyed entries above, these run their command and go into the result.
  addFromTable(options, "mnu_Option", {"mnu_Errorlist", "mnu_Tanjyu_Prn", "mnu_UsrView", "mnu_filejyouhou"}, {});
  return made;
}

}  // namespace estimator::shell::window_helpers
