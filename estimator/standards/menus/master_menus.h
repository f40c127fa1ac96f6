#pragma once
// The master edition's standards screens behind the project manager's items: ﾏｽﾀｰ管理 → ﾒﾝﾃﾅﾝｽ →
// 部位別基準 → 基礎基準ﾏｽﾀｰ (mnu_buiM(0), 200, Frm_KM_Menu), 柱基準ﾏｽﾀｰ (mnu_buiM(1), 201,
// Frm_HM_Menu), 梁基準ﾏｽﾀｰ (mnu_buiM(2), 202, Frm_HRM_Menu), 床基準ﾏｽﾀｰ (mnu_buiM(3), 203,
// Frm_YM_Menu), 壁基準ﾏｽﾀｰ (mnu_buiM(4), 204, Frm_KBM_Menu), 雑基準ﾏｽﾀｰ (mnu_buiM(6), 221,
// Frm_ZATM_Menu), and 国際設定 → 国際柱基準ﾏｽﾀｰ (mnu_IEdit(4), 244, Frm_HM_M2_IN).
//
// Each item takes its processing number in the shared lock table by the one-step check-and-take
// (a conflict or a database error refuses and opens nothing), shows its screen modal and resets
// the number when the screen unloads, or at once when it does not open.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_commands.h"
#include "estimator/standards/screens/master_menu.h"

namespace estimator::standards::menus {

// How a master item's screen stands beside the project manager.
enum class MasterWindow {
  Modal,         // the program waits for it
  OverManager,   // the manager takes no input while it is open; the rest of the program does
  Modeless,      // the manager stays usable
};

// One master item: the manager's control, its processing number and how its screen is made.
// `master` is the catalogue name the connections' `standards` opens (the master the screen
// edits); 0 as the number takes no processing number.
struct MasterItem {
  const char* control;  // "mnu_buiM(1)"
  int number;           // 201
  std::function<ui::Screen*(const screens::MasterConnections&, QWidget* parent)> make;
  std::string_view master = project::kPartStandardMaster;
  MasterWindow window = MasterWindow::Modal;
};

// The rows, one per element menu or international screen.
const std::vector<MasterItem>& masterItems();

void registerMasterCommands(project::manager::screens::ManagerCommands& commands);

// What an item does: takes its number by the check-and-take (a conflict shows its activity and
// opens nothing), makes and loads its screen (a failed load opens nothing and resets the number)
// and resets the number when the screen unloads.
void openMasterItem(const MasterItem& item, project::manager::screens::ManagerCommandContext& ctx);


}  // namespace estimator::standards::menus
