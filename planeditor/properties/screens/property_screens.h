#pragma once
// Fills the editor's screen registry with the property screens built so far; the okEnd
// callback tells the running command that a screen posted its result.
#include <functional>

class QWidget;

namespace planeditor::model {
class EditorContext;
}

namespace planeditor::properties::screens {

void registerPropertyScreens(model::EditorContext& editor, QWidget* parent, std::function<void()> okEnd);

}  // namespace planeditor::properties::screens
