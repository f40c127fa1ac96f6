#include "ui/frame/edit_screen.h"

#include <exception>

#include "ui/services/message_service.h"

namespace ui {

bool EditScreen::checkAndWrite() {
  if (!checkEdits()) return false;
  try {
    writeEdits();
    return true;
  } catch (const std::exception& e) {
    messages().show({writeFailureTitle(), QString::fromStdString(e.what()), Icon::Critical});
    return false;
  }
}

QString EditScreen::writeFailureTitle() const { return kErrorTitle; }

void EditScreen::refuse(const Refusal& refusal) {
  messages().show({refusal.title.isEmpty() ? QStringLiteral("入力エラー") : refusal.title, refusal.message,
                   refusal.critical ? Icon::Critical : Icon::Exclamation});
  if (refusal.field) refusal.field->setFocus();
}

bool EditScreen::queryClose(CloseReason) {
  if (!canSave() || !holdsEdits()) return true;
  return checkAndWrite();
}

}  // namespace ui
