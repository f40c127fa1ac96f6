#pragma once
// The master maintenance screens behind the project manager's ﾏｽﾀｰ管理 → ﾒﾝﾃﾅﾝｽ items:
// 定着ﾏｽﾀｰ (mnu_MEdit(2), 206, Frm_TY_MS, over the manager),
// 単重ﾏｽﾀｰ (mnu_MEdit(3), 207, Frm_TJ_MS2), ﾌｯｸﾏｽﾀｰ (mnu_MEdit(4), 208, Frm_FK_MS2), ﾛｽ率ﾏｽﾀｰ
// (mnu_MEdit(5), 209, Frm_LP_MS2), ＲＣ名称ﾏｽﾀｰ (mnu_MEdit(6), 210, Frm_Mei_MS), 用途ﾏｽﾀｰ (mnu_MEdit(8),
// 212, Frm_Yoto_Mst), 構造ﾏｽﾀｰ (mnu_MEdit(9), 213, Frm_Kozo_Mst), 定尺ﾏｽﾀｰ (mnu_MEdit(7), 211, Frm_TS_MS), 梁フカシ条件ﾏｽﾀｰ (mnu_MEdit(14), no number,
// Form_M02), and 国際設定 → 国際単重ﾏｽﾀｰ (mnu_IEdit(0), 240,
// Frm_TJ_MS2_IN), 国際ﾌｯｸﾏｽﾀｰ (mnu_IEdit(1), 241, Frm_FK_MS2_IN), 国際ﾛｽ率ﾏｽﾀｰ (mnu_IEdit(2),
// 242, Frm_LP_MS2_IN), 国際鉄筋径別材種ﾏｽﾀｰ (mnu_IEdit(3), 243, Frm_KZ_MS_IN, modeless). Each takes its processing number as the standards' master items do.
#include <vector>

#include "estimator/project/manager/screens/manager_commands.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/standards/menus/master_menus.h"

namespace estimator::masters::screens {

const std::vector<standards::menus::MasterItem>& masterItems();

void registerManagerCommands(project::manager::screens::ManagerCommands& commands);

// The frame's commands of the masters' screens in a project: "Frm_BuiMeisho_Mst.Display" (the
// overview's "部位名設定": the project's element names, modal over the frame) and "mnu_DokouKam"
// (土工事科目設定: the project's earthwork subjects, Form_M06 on the project); and the hand take-off
// sheet screen's "科目集計ﾒﾝﾃ" (the sheet's subject lines, Frm_科目集計メンテ).
void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::masters::screens
