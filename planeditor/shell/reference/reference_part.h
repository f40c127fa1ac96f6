#pragma once
// The command context's reference part on the window: the file dialog ("参照図面読込み"), the
// length dialog, the six conversion screens with the window as their parent, the busy pointer,
// the reference drawing's control, the layout after a change, the page and the printing.
// Registers the reference commands over it.
#include "planeditor/shell/host/window_host.h"

class QPushButton;

namespace planeditor::shell::reference {

void attachReference(host::WindowHost& window);

// "背景" of the reference panel: the button shows the drawing's background colour, and a click
// chooses another from the colour dialog.
void attachBackgroundButton(host::WindowHost& window, QPushButton* button);
void showBackground(host::WindowHost& window, QPushButton* button);

}  // namespace planeditor::shell::reference
