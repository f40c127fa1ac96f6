/*
 * Routes each event to its kind's hook, whose result tells the manager whether to pop the command.
 */
#include "planeditor/commands/command.h"

namespace planeditor::commands {

bool Command::eventAction(const Event& e) {
  switch (e.id) {
    case EventId::Click: return onClick(e.button, e.x, e.y, e.text);
    case EventId::Text:
      if (e.text == kBackspace) {
        // A refused step back only beeps; Backspace never finishes the command.
        if (!stepBack()) beep();
        return false;
      }
      return onText(e.text, e.button);
    case EventId::Number: return onNumber(e.value);
    case EventId::Cancel: return onCancel();
    case EventId::ReferenceClick: return onReferenceClick(e.button, e.x, e.y);
  }
  return false;
}

}  // namespace planeditor::commands
