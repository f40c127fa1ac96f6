#pragma once
// The standards menus behind the frame's openers: 基準(&S) → 柱 (Com_K2_Click, Frm_HK_Menu),
// 基礎 (Com_K1_Click, Frm_KK_Menu), 梁 (Com_K3_Click, Frm_HRK_Menu), 床 (Com_K4_Click,
// Frm_YK_Menu), 壁 (Com_K5_Click, Frm_KBK_Menu), 階段 (Com_K6_Click, Frm_KDK_Menu) and 雑
// (Com_K7_Click, Frm_ZAT_Menu).
#include <vector>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/standards/screens/standards_menu.h"

namespace estimator::standards::menus {

void registerScreens(project::screens::OpenerRegistry& registry);

// The buttons of the element menus, the same in both editions.
std::vector<screens::MenuButton> columnMenuButtons();
std::vector<screens::MenuButton> foundationMenuButtons();
std::vector<screens::MenuButton> beamMenuButtons();
std::vector<screens::MenuButton> wallMenuButtons();
std::vector<screens::MenuButton> floorMenuButtons();
std::vector<screens::MenuButton> miscMenuButtons();
std::vector<screens::MenuButton> stairMenuButtons();

}  // namespace estimator::standards::menus
