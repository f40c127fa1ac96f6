#pragma once
// The main frame's openers of the screens of this folder. Each checks and takes its lock in one
// step, refuses with the holder's name, opens the screen (a child window of the frame when there
// is one) and tells the frame's buttons.
//
//   openStoreyTable            MDIFrm_MENU.Com_G7_Click: lock 7 (in simple mode checked against
//                              771 to 776); screen choice 12 = 1 opens the form screen when the
//                              program has one, else the table screen Frm_G7; then "G7", 1.
//   openCalculationConditions  MDIFrm_MENU.mnu_JYOUKEN: refused while another user holds any lock
//                              of the project; lock 37; Frm_KJ_Settei, modeless; then "ZZ", 1.
#include <string>

#include "estimator/project/screen_locks.h"
#include "estimator/project/header/screens/frame_context.h"

namespace estimator::project::header::screens {

class Frm_G7;
class Frm_KJ_Settei;

// The storey command's refusal: "ユーザー名： ｢" + holder + "｣ が ｢" + activity + "｣ 画面を編集中です。"
// for a screen ("階基準"; an overview page "概要１", or in simple mode "概要"), "｣ 処理中です。" for a
// job (計算, 印刷, ドッキング, 仕上建具取込, 計算基準変更, 伏図出力).
std::string storeyLockRefusalText(const HaitaRefusal& refusal, bool simpleMode);

// The opened table screen, or nullptr when it was open already, was refused, or the form
// screen opened instead.
Frm_G7* openStoreyTable(FrameContext& ctx);
// The opened screen, or nullptr when refused.
Frm_KJ_Settei* openCalculationConditions(FrameContext& ctx);

}  // namespace estimator::project::header::screens
