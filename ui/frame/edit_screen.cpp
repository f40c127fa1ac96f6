/*
 * Runs a screen's checks and then its write, both when asked through checkAndWrite() and when the
 * screen closes, and turns an exception from the write into a message. queryClose() lets the
 * screen go by returning true.
 */
#include "ui/frame/edit_screen.h"

#include <exception>

#include "ui/services/message_service.h"

namespace ui {

bool EditScreen::checkAndWrite() { return checkEdits() && writeShown(); }

bool EditScreen::writeShown() {
  try {
    writeEdits();
    return true;
  } catch (const std::exception& e) {
    messages().show({writeFailureTitle(e), writeFailureText(e), Icon::Critical});
    return false;
  }
}

QString EditScreen::writeFailureTitle(const std::exception&) const { return kErrorTitle; }

QString EditScreen::writeFailureText(const std::exception& e) const { return QString::fromStdString(e.what()); }

void EditScreen::refuse(const Refusal& refusal) {
  messages().show({refusal.title.isEmpty() ? QStringLiteral("入力エラー") : refusal.title, refusal.message,
                   refusal.critical ? Icon::Critical : Icon::Exclamation});
  if (refusal.field) refusal.field->setFocus();
}

bool EditScreen::queryClose(CloseReason) {
  if (!canSave() || !holdsEdits()) return true;
  if (!checkEdits()) return false;
  // The write comes first in this test, so each close that passes its checks tries it, even after
  // an earlier failure.
  if (writeShown() || !keepsTheScreenAfterAFailedWrite() || keptAfterAFailedWrite_) return true;
  keptAfterAFailedWrite_ = true;
  return false;
}

}  // namespace ui
