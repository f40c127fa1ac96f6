#pragma once
// The text pop-up of an input box on the figure screens: 切り取り(&T), ｺﾋﾟｰ(&C) and 貼り付け(&P) of
// the box's whole text through the clipboard, with a screen's own items before or after them.
// A paste goes through the box's filter and length; the text reaches the screen's data when the
// box is left, as typed text does.
#include <functional>

class QMenu;
class QWidget;

namespace ui {
class TextBox;
}  // namespace ui

namespace estimator::takeoff::figure::screens {

using TextPopUpItems = std::function<void(ui::TextBox* box, QMenu& menu)>;

void addTextPopUp(QWidget* owner, ui::TextBox* box, TextPopUpItems before, TextPopUpItems after = {});

}  // namespace estimator::takeoff::figure::screens
