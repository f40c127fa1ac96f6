// The tables that name one another agree: every form an opener can show and every enabling
// code it passes are known to the enabling tables (so the buttons follow the screen while it is
// open and come back when it closes), every opener is offered by the frame, and every command
// of the menus, tool bars and panels (the frame's and the project manager's) is an opener or a
// control of the window's action registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <set>
#include <string>

#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/manager/manager_menus.h"
#include "estimator/project/screen_locks.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/shell/menus/enabling.h"
#include "estimator/shell/menus/menu_tables.h"
#include "estimator/app/openers/opener_table.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/standards/menus/master_menus.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::app::openers {

namespace menus = shell::menus;
namespace element_names = shell::element_names;
namespace {

using ::estimator::shell::window_helpers::qt;

// Every variant an opener can choose, over both input modes, every screen choice and the
// simple storey screen's "詳細".
std::vector<Variant> variantsOf(const OpenerDef& d) {
  std::vector<Variant> out;
  for (bool simple : {false, true})
    for (int flag : {0, 1})
      for (bool detail : {false, true}) out.push_back(chooseVariant(d, simple, flag, detail));
  return out;
}

menus::ClassSet classesOf(const OpenerDef& d, int flag, std::vector<std::string> loaded, bool simple = false) {
  menus::EnablingInput in;
  in.code = std::string(d.code);
  in.flag = flag;
  in.loadedForms = std::move(loaded);
  in.simpleMode = simple;
  return menus::deriveClasses(in);
}

std::vector<std::string> loadedBy(const Variant& v) {
  std::vector<std::string> loaded{std::string(v.form)};
  if (!v.hiddenSheet.empty()) loaded.emplace_back(v.hiddenSheet);
  return loaded;
}

bool isJob(const OpenerDef& d) { return menus::has(classesOf(d, 1, {}), menus::ScreenClass::Job); }

TEST(TablesCrossCheck, EveryOpenersCodeIsKnownToTheEnablingTables) {
  for (const OpenerDef& d : openerTable()) {
    const menus::ClassSet opened = classesOf(d, 1, {});
    const bool known = !menus::has(opened, menus::ScreenClass::NothingOpen) || isJob(d);
    EXPECT_TRUE(known) << d.opener << " passes code " << d.code << ", which no enabling row knows";
  }
}

TEST(TablesCrossCheck, EveryFormAnOpenerShowsIsKnownToTheEnablingTablesAndSkippedWhenItCloses) {
  for (const OpenerDef& d : openerTable()) {
    if (isJob(d)) continue;  // a job's screen counts by its code alone
    for (const Variant& v : variantsOf(d)) {
      const std::vector<std::string> loaded = loadedBy(v);
      // Opened: what is loaded is classified by the forms alone, as after any later call.
      menus::EnablingInput refresh;
      refresh.loadedForms = loaded;
      EXPECT_FALSE(menus::has(menus::deriveClasses(refresh), menus::ScreenClass::NothingOpen))
          << d.opener << " shows " << v.form << ", which no enabling row knows";
      // Closing: its own forms are passed over under its code, so nothing counts as open.
      EXPECT_TRUE(menus::has(classesOf(d, 0, loaded), menus::ScreenClass::NothingOpen))
          << d.opener << " closing " << v.form << " under " << d.code << " still counts as open";
    }
  }
}

// The lock an opener takes is a column of 物件排他, and the first letter of the check's report
// list, the one a refusal names by the opener's own activity.
TEST(TablesCrossCheck, EveryOpenersLockIsAColumnAndTheFirstLetterOfItsCheck) {
  for (const OpenerDef& d : openerTable()) {
    const std::string_view column = project::Haita_ColumnName(d.lock);
    EXPECT_FALSE(column.empty()) << d.opener << " takes lock " << d.lock;
    if (d.family == Family::CheckAll) continue;
    const auto list = project::Haita_ReportList(d.check);
    ASSERT_FALSE(list.empty()) << d.opener;
    EXPECT_EQ(list[0].column, column) << d.opener << " checks " << d.check;
  }
}

TEST(TablesCrossCheck, EveryOpenerIsOfferedByTheFramesMenus) {
  std::set<std::string_view> offered;
  for (const menus::MenuDef& m : menus::frameMenus())
    for (const menus::MenuItemDef& i : m.items) offered.insert(i.command);
  for (const OpenerDef& d : openerTable()) EXPECT_TRUE(offered.count(d.opener)) << d.opener;
}

class CommandsCrossCheck : public ::testing::Test {
 protected:
  CommandsCrossCheck() { server.state().ConnServer = server.root(); }

  // A command names an opener or a control the window registers.
  static void expectKnown(std::string_view command, const ui::ActionRegistry& actions, const char* where,
                          std::string_view control) {
    if (command.empty()) return;
    EXPECT_TRUE(findOpener(command) || actions.contains(qt(command)))
        << where << " " << control << " runs " << command << ", which is neither an opener nor a control";
  }
  static void expectKnown(const std::vector<menus::MenuItemDef>& items, const ui::ActionRegistry& actions,
                          const char* where) {
    for (const menus::MenuItemDef& i : items) {
      if (!i.name.empty()) {
        EXPECT_TRUE(actions.contains(qt(i.name))) << where << " lacks " << i.name;
      }
      expectKnown(i.command, actions, where, i.name);
      expectKnown(i.items, actions, where);
    }
  }

  tests::ManagerServer server;
};

TEST_F(CommandsCrossCheck, TheFramesMenusToolBarsAndPanelRunOpenersOrItsControls) {
  project::ProgramFlags flags;
  element_names::ElementNames names;
  std::unique_ptr<platform::db::Connection> projectConn;
  project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  frame::MDIFrm_MENU frame(ctx);
  const ui::ActionRegistry& actions = frame.actions();
  for (const menus::MenuDef& m : menus::frameMenus()) {
    EXPECT_TRUE(actions.contains(qt(m.name))) << m.name;
    expectKnown(m.items, actions, "menu");
  }
  for (const menus::ToolButtonDef& b : menus::frameToolButtons()) expectKnown(b.command, actions, "tool button", b.key);
  for (const menus::PanelButtonDef& b : menus::framePanelButtons()) {
    EXPECT_TRUE(actions.contains(ui::indexedName(QStringLiteral("SSCommand1"), b.index))) << b.index;
    expectKnown(b.command, actions, "panel button", b.caption);
  }
}

TEST_F(CommandsCrossCheck, TheProjectManagersMenusToolBarAndKeysRunItsControls) {
  app::program_host::ProgramHost host(server.state(), server.settings(), [] {});
  project::manager::screens::Frm_MAIN window(host);
  ui::ActionRegistry& actions = window.actions();
  for (const menus::MenuDef& m : project::manager::managerMenus()) {
    if (m.onMenuBar) {
      EXPECT_TRUE(actions.contains(qt(m.name))) << m.name;
    }
    expectKnown(m.items, actions, "menu");
  }
  for (const menus::ToolButtonDef& b : project::manager::managerToolButtons()) {
    if (!b.key.empty()) {
      EXPECT_TRUE(actions.contains(qt(b.key))) << b.key;
    }
    expectKnown(b.command, actions, "tool button", b.key);
  }
  expectKnown(project::manager::managerKeys(), actions, "key");
  // The window's own commands stand behind controls of its tables; none is an opener of the frame.
  for (const menus::MenuDef& m : project::manager::managerMenus())
    for (const menus::MenuItemDef& i : m.items) EXPECT_EQ(findOpener(i.command), nullptr) << i.name;
}

// The items the areas above the project manager register (the masters' maintenance screens)
// are items of its menus, and every maintenance item of those menus has its screen registered.
void collectItems(const std::vector<menus::MenuItemDef>& items, std::set<std::string>& out) {
  for (const menus::MenuItemDef& i : items) {
    if (!i.command.empty()) out.insert(std::string(i.command));
    collectItems(i.items, out);
  }
}

TEST_F(CommandsCrossCheck, TheRegisteredMasterItemsAreItemsOfTheManagersMenusAndOffered) {
  project::manager::screens::ManagerCommands registered;
  standards::menus::registerMasterCommands(registered);
  masters::screens::registerManagerCommands(registered);
  std::set<std::string> commands;
  for (const menus::MenuDef& m : project::manager::managerMenus()) collectItems(m.items, commands);
  for (const auto& [control, command] : registered.all()) EXPECT_TRUE(commands.count(control)) << control;
  for (const std::string& c : commands)
    if (c.starts_with("mnu_buiM(") || c.starts_with("mnu_IEdit(") || c.starts_with("mnu_MEdit(") || c.starts_with("mnu_DEdit(")) {
      EXPECT_TRUE(registered.all().count(c)) << c << " has no screen registered";
    }
  app::program_host::ProgramHost host(server.state(), server.settings(), [] {});
  host.setManagerCommands(registered);
  project::manager::screens::Frm_MAIN window(host);
  for (const auto& [control, command] : registered.all()) EXPECT_TRUE(window.actions().isEnabled(qt(control))) << control;
}

}  // namespace
}  // namespace estimator::app::openers
