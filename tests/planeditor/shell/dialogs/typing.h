#pragma once
// Typing into a dialog's box as a user does: the box takes the focus, the text and the edit
// signal the dialogs listen to.
#include <QLineEdit>
#include <QString>

namespace planeditor::shell::dialogs::testing {

inline void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->setText(text);
  Q_EMIT box->textEdited(text);
}

}  // namespace planeditor::shell::dialogs::testing
