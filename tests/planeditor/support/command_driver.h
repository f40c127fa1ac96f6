#pragma once
// Drives plan editor commands the way the window does, over the recording host: starts one by
// number, clicks in plan units, types into the command box and presses Enter, steps back, answers
// a dialog with its notice, cancels with Esc.
#include <string>

#include "planeditor/commands/command_manager.h"
#include "tests/planeditor/support/command_fakes.h"

namespace tests::planeditor {

class CommandDriver {
 public:
  explicit CommandDriver(platform::cad::Document& plan) : manager(host, plan) { host.manager = &manager; }

  void start(int number) { manager.commandStart(number); }
  void click(double x, double y, short button = 1) {
    manager.commandEvent(::planeditor::commands::Event::click(button, x, y, "0"));
  }
  void rightClick(double x, double y) { click(x, y, 2); }
  // The text as the window puts it in the command box, then Enter.
  void type(const std::string& text) {
    manager.setComName(text);
    manager.commandKeyPress(13);
  }
  void enter() { manager.commandKeyPress(13); }
  void backspace() { manager.commandKeyPress(8); }
  void escape() { manager.commandKeyPress(27); }
  // A modeless dialog's notice (kDlgOkEnd...).
  void answer(const std::string& notice) { manager.commandEvent(::planeditor::commands::Event::notice(notice)); }

  bool running() const { return manager.depth() > 0; }
  const std::string& guide() const { return host.guide; }

  RecordingHost host;
  ::planeditor::commands::CommandManager manager;
};

}  // namespace tests::planeditor
