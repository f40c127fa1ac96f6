/*
 * Builds the sleeve property screen by handing a SleeveForm and the captions to PropertyScreen,
 * then fixes the window at its laid-out size.
 */
#include "planeditor/properties/screens/sleeve_screen.h"

#include "planeditor/properties/sleeve_form.h"

namespace planeditor::properties::screens {

frmEditSpPSleeve::frmEditSpPSleeve(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<SleeveForm>(c), QStringLiteral("スリーブプロパティ"),
                     QStringLiteral("スリーブ記号"), enterKey, parent) {
  setFixedSize(sizeHint());
}

}  // namespace planeditor::properties::screens
