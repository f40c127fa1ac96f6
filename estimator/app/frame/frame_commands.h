#pragma once
// The frame's own commands that open a small window of the shell or the project: "編集者確認"
// (Frm_UsrView), "簡易チェック" (Frm_EasyCheck), "ﾌｧｲﾙ情報" (Frm_filejyouhou) and the manual
// ("ﾍﾙﾌﾟ", "ﾏﾆｭｱﾙ": the manual of the active screen, as the simple-mode screens open theirs).
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/project/frame_context.h"
#include "estimator/shell/help/help_open.h"

namespace estimator::app::frame {

// open: how a manual is handed to the desktop; empty: the desktop's document launcher
// (ui::openWithDesktop).
void installFrameCommands(MDIFrm_MENU& frame, project::FrameContext& ctx, shell::help::DocumentOpener open = {});

}  // namespace estimator::app::frame
