#pragma once
// A drop-down of numbers the user may also type in (bar counts, bar diameters): its entries are
// right-aligned (" 4"), so the usual completion to the first entry that starts with what is
// typed would make "4" into "40". Here a typed number stays as typed; when the box is left (Tab,
// Enter, a click elsewhere) the entry that equals it but for blanks is chosen, so the box shows
// and the field stores the right-aligned text. A number no entry holds stays as typed.
#include <QComboBox>

namespace ui {

void keepTypedNumbers(QComboBox& box);

}  // namespace ui
