/*
 * Opens the master edition's standards screens from the project manager's items.
 * registerMasterCommands binds each row of masterItems to openMasterItem, which takes the row's
 * number in the shared lock table, builds the screen over connection openers, loads it and shows
 * it. The number is taken before the screen is made and held until it unloads or fails to load, so
 * the reset has to work after the opening call has returned.
 */
#include "estimator/standards/menus/master_menus.h"

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/standards/beam/screens/international_joint_page.h"
#include "estimator/standards/column/screens/international_joint_page.h"
#include "estimator/standards/menus/register_screens.h"

namespace estimator::standards::menus {

using screens::MasterConnections;
using screens::MasterStandardsMenu;
using screens::MenuButton;

namespace {

// A master menu of an element: its form, caption, the name of its close button and its buttons.
MasterItem menu(const char* control, int number, const char* form, const char* caption, const char* closeName,
                std::vector<MenuButton> (*buttons)()) {
  // Copies the pointers, not the text, so the strings must be literals or live as long. buttons()
  // runs at each opening and gives every menu its own list.
  return {control, number, [=](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
            auto* m = new MasterStandardsMenu(QString::fromUtf8(form), QString::fromUtf8(caption), buttons(), masters, parent);
            m->closeButton()->setObjectName(QString::fromUtf8(closeName));
            return m;
          }};
}

}  // namespace

void openMasterItem(const MasterItem& item, project::manager::screens::ManagerCommandContext& ctx) {
  auto& host = ctx.host;
  const std::string user = host.state().LoginUser;
  project::SharedLockTable locks(ctx.basicInfo, user, shell::ui_bridge::messagePrompt(), project::Sessions_Liveness(host.catalogue()));
  if (item.number != 0 && !locks.HaitaCommon_Take(item.number, "")) return;
  // The menu outlives this call; it resets the number on a connection of its own when it goes.
  const bool takesNumber = item.number != 0;
  // Holds user and takesNumber by value because it can run after this function's locals are gone;
  // host is held by reference and must outlive the screen.
  const auto reset = [&host, user, takesNumber] {
    if (!takesNumber) return;
    try {
      platform::db::Connection basic = host.catalogue().open(project::kBasicInfo);
      project::SharedLockTable(basic, user, shell::ui_bridge::messagePrompt()).HaitaCommon_Reset();
    } catch (const std::exception& e) {
      // Shown instead of thrown, since this also runs from a signal handler and Qt does not
      // support exceptions leaving a slot.
      shell::ui_bridge::messagePrompt().dbError(e.what());
    }
  };
  platform::db::Catalogue* catalogue = &host.catalogue();
  const std::string master(item.master);
  // Each opener keeps the catalogue pointer and opens a connection when called, not here; the
  // first also keeps its own copy of the master name.
  const MasterConnections masters{[catalogue, master] { return catalogue->open(master); },
                                  [catalogue] { return catalogue->open(project::kNameMaster); },
                                  [catalogue] { return catalogue->open(project::kBasicInfo); }};
  ui::Screen* screen = item.make(masters, ctx.parent);
  // The Dialog flag makes the screen a window of its own although it has a parent. Modality is set
  // next, as it takes effect only before the window is shown.
  screen->setParent(ctx.parent, Qt::Dialog);
  screen->setWindowModality(item.window == MasterWindow::Modal         ? Qt::ApplicationModal
                            : item.window == MasterWindow::OverManager ? Qt::WindowModal
                                                                       : Qt::NonModal);
  if (!screen->load()) {
    // unloaded is not connected yet, so the number has to be reset by hand.
    delete screen;
    reset();
    return;
  }
  QObject::connect(screen, &ui::Screen::unloaded, [reset] { reset(); });
  screen->display();
}

const std::vector<MasterItem>& masterItems() {
  // The beam row names its close button cmdClose: Command13 is already one of that menu's page
  // buttons.
  static const std::vector<MasterItem> items = {
      menu("mnu_buiM(0)", 200, "Frm_KM_Menu", "基礎基準マスターメンテナンス", "Command8", foundationMenuButtons),
      menu("mnu_buiM(1)", 201, "Frm_HM_Menu", "柱基準マスターメンテナンス", "Command13", columnMenuButtons),
      menu("mnu_buiM(2)", 202, "Frm_HRM_Menu", "梁基準マスターメンテナンス", "cmdClose", beamMenuButtons),
      menu("mnu_buiM(3)", 203, "Frm_YM_Menu", "床基準マスターメンテナンス", "Command13", floorMenuButtons),
      menu("mnu_buiM(4)", 204, "Frm_KBM_Menu", "壁基準マスターメンテナンス", "Command13", wallMenuButtons),
      menu("mnu_buiM(5)", 205, "Frm_KDM_Menu", "階段基準マスターメンテナンス", "Command13", stairMenuButtons),
      menu("mnu_buiM(6)", 221, "Frm_ZATM_Menu", "雑基準マスターメンテナンス", "Command13", miscMenuButtons),
      {"mnu_IEdit(4)", 244,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
         return new column::screens::ColumnInternationalJointPage(masters, parent);
       }},
      {"mnu_IEdit(5)", 245,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
         return new beam::screens::BeamInternationalJointPage(masters, parent);
       }},
  };
  return items;
}

void registerMasterCommands(project::manager::screens::ManagerCommands& commands) {
  // The command keeps a reference to the row itself, which holds because masterItems returns a
  // static list that is never changed.
  for (const MasterItem& item : masterItems())
    commands.add(item.control, [&item](project::manager::screens::ManagerCommandContext& ctx) { openMasterItem(item, ctx); });
}

}  // namespace estimator::standards::menus
