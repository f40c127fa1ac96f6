#pragma once
// The command context's slab part on the window: the free slab's second corner asked in
// "自由領域配置：XY相対距離入力" (frmSpMakeFreeFlr) with the window as its parent.
#include <memory>

#include "planeditor/commands/place/slab_command.h"

class QWidget;

namespace planeditor::shell::place_dialogs {

std::shared_ptr<const commands::place::SlabCommandHooks> slabHooks(QWidget* window);

}  // namespace planeditor::shell::place_dialogs
