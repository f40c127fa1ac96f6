#pragma once
// The command context's structure-division part on the window: frmKubunID and the category
// window (command 49) over the plan's visible area, with the window as their parent.
#include <memory>

#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/kubun/kubun_commands.h"
#include "planeditor/model/editor_context.h"

class QWidget;

namespace planeditor::shell::kubun {

std::shared_ptr<const commands::kubun::KubunDialogs> kubunDialogs(QWidget* window, model::EditorContext& context,
                                                                   commands::MessageBox& messages,
                                                                   commands::DrawingControl& plan);

}  // namespace planeditor::shell::kubun
