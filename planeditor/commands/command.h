#pragma once
// A plan editor command: created from its number, it runs on the command stack, takes the
// events of the drawings and of its dialogs, and tells when it has finished.
#include <string>
#include <utility>

namespace planeditor::commands {

// Event kinds passed to the command on top.
enum class EventId : short {
  Click = 1,           // on the plan or earthwork drawing, or a point entered by keyboard
  Text = 3,            // a typed character, Enter (13), Backspace (8), or a dialog's notice
  Number = 4,          // a number typed or chosen
  Cancel = 5,          // Esc, or the manager ending every command
  ReferenceClick = 10  // on the reference drawing
};

struct Event {
  Event() = default;
  explicit Event(EventId id, std::string text = {}, double value = 0, short button = 0, double x = 0, double y = 0)
      : id(id), text(std::move(text)), value(value), button(button), x(x), y(y) {}
  // The events by what they are; the window, the manager and the tests build them so.
  // A click on the plan or earthwork drawing (button 1 left, 2 right).
  static Event click(short button, double x, double y, std::string text = {}) {
    return Event(EventId::Click, std::move(text), 0, button, x, y);
  }
  // A point typed as two numbers ("x,y" and Enter): a click of button 0.
  static Event typedPoint(double x, double y) { return Event(EventId::Click, {}, 0, 0, x, y); }
  // A point the arrow keys' distance dialog gives ("key", the left button).
  static Event keyPoint(double x, double y) { return Event(EventId::Click, "key", 0, 1, x, y); }
  // A typed character, Enter or Backspace, or a dialog's notice (kDlgOkEnd...); button 1 marks
  // a text typed in text mode, 2 the right button's Enter.
  static Event notice(std::string text, short button = 0) { return Event(EventId::Text, std::move(text), 0, button); }
  static Event number(double value) { return Event(EventId::Number, {}, value); }
  static Event cancel() { return Event(EventId::Cancel); }
  static Event referenceClick(short button, double x, double y) {
    return Event(EventId::ReferenceClick, {}, 0, button, x, y);
  }

  EventId id = EventId::Cancel;
  std::string text;
  double value = 0;
  short button = 0;  // 1 left, 2 right; 0 for a point typed as two numbers
  double x = 0;
  double y = 0;
};

// Texts the system's dialogs send as event 3.
inline constexpr const char* kDlgOkEnd = "_InfDlgOkEnd";
inline constexpr const char* kDlgCancelEnd = "_InfDlgCancelEnd";
inline constexpr const char* kDlgScaleEnd = "_InfDlgScaleEnd";
inline constexpr const char* kDlgFileCopy = "_InfDlgFileCopy";
inline constexpr const char* kEnter = "\r";
inline constexpr const char* kBackspace = "\b";

class Command {
 public:
  virtual ~Command() = default;
  // Prepares the first step; true when the command has finished already.
  virtual bool execute() { return false; }
  // Passes the event to the hook of its kind; true when the command has finished. A command that
  // takes every event alike overrides it.
  virtual bool eventAction(const Event& e);

 protected:
  virtual bool onClick(short button, double x, double y, const std::string& text) { return false; }
  virtual bool onText(const std::string& text, short button) { return false; }
  virtual bool onNumber(double value) { return false; }
  // Backspace goes back one step; false at the first step, where the command beeps. Backspace
  // never reaches onText.
  virtual bool stepBack() { return true; }
  virtual void beep() {}
  // Esc, or the manager ending every command: finish() clears what the command left on the
  // drawing, then the command ends. A command that stays on a cancel overrides onCancel.
  virtual bool onCancel() {
    finish();
    return true;
  }
  virtual void finish() {}
  virtual bool onReferenceClick(short button, double x, double y) { return false; }

  // The step a multi-step command is at; each command names its steps in an enum of its own,
  // whose first name is the first step. A base that only starts again uses kFirstStep.
  static constexpr int kFirstStep = 0;
  int step_ = kFirstStep;
};

}  // namespace planeditor::commands
