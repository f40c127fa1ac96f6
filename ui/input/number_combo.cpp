/*
 * Replaces completion in an editable drop-down by a search for an equal entry once editing ends.
 */
#include "ui/input/number_combo.h"

#include <QLineEdit>

namespace ui {

void keepTypedNumbers(QComboBox& box) {
  if (!box.isEditable()) return;
  box.setCompleter(nullptr);
  QObject::connect(box.lineEdit(), &QLineEdit::editingFinished, &box, [b = &box] {
    const QString typed = b->currentText();
    const QString bare = typed.trimmed();
    if (bare.isEmpty()) return;
    for (int i = 0; i < b->count(); ++i) {
      if (b->itemText(i).trimmed() != bare) continue;
      if (b->currentIndex() != i) b->setCurrentIndex(i);
      // With " 4" already current and "4" typed, the index does not change, so the text must be
      // written separately.
      if (b->currentText() != b->itemText(i)) b->setEditText(b->itemText(i));
      return;
    }
  });
}

}  // namespace ui
