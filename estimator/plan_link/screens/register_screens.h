#pragma once
// The project manager's ways into the plan link's screens, put behind the manager's slots by the
// program's main: Frm_CAD_In, the data-set chooser of the plan data items (複写, 名前の変更, 削除),
// on the plan data root; Frm_CAD_List_Sub2 on the standard-values master, behind
// 計算条件設定初期値's 基準設定.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::plan_link::screens {

void registerManagerCommands(project::manager::screens::ManagerCommands& commands);

}  // namespace estimator::plan_link::screens
