#pragma once
// The save dialog of both drawing exports ("外部出力", commands 6 and 125).
#include <QWidget>
#include <optional>
#include <string>

#include "planeditor/model/editor_context.h"

namespace planeditor::shell::host {

// DXF and SXF offered (JW_CAD once it has a writer), starting in the plan's data folder; a name
// typed without an extension gets the chosen type's. Nothing when cancelled.
std::optional<std::string> chooseExportFile(QWidget* window, const model::EditorContext& context);

}  // namespace planeditor::shell::host
