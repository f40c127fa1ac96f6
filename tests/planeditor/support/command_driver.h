#pragma once
// Drives plan editor commands the way the window does, over the recording host: starts one by
// number, clicks in plan units, types into the command box and presses Enter, steps back, answers
// a dialog with its notice, cancels with Esc.
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/model/editor_context.h"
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

// Drives commands on the earthwork drawing as the window does in earthwork mode: the editor in
// that mode with the earthwork drawing's layers made, the manager on that drawing, and a command
// context whose earthwork control (`soil`) records what the commands ask of it while the plan's
// stays quiet. A test registers its family on `context` (setting the parts it needs, such as
// `context.earthwork`) and drives it through `driver`.
struct EarthworkDriver {
  EarthworkDriver() {
    editor.sysMode = 1;
    ::planeditor::model::makeSoilLayers(editor.soil);
  }
  platform::cad::Document& drawing() { return editor.soil; }

  ::planeditor::model::EditorContext editor;
  CommandDriver driver{editor.soil};
  RecordingControl soil;
  QuietControl plan{1};
  RecordingMessages messages;
  ::planeditor::commands::CommandContext context{driver.manager, editor, plan, soil, messages};
};

}  // namespace tests::planeditor
