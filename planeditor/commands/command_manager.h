#pragma once
// The command stack of the plan editor: turns command numbers into command objects, keeps the
// running commands on up to ten levels with their command-name and guidance texts, passes every
// event to the command on top and drives the one-step undo of the plan drawing.
//
// Commands may start commands and open pick lists from inside their own handlers, and a pick
// list pumps window events while it waits, so the manager is re-entered: every dispatch keeps
// the command it calls alive, and a finished command is taken off by identity, wherever it
// stands then (or not at all when a cancel removed it meanwhile).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "planeditor/commands/command.h"
#include "platform/cad/document.h"

namespace planeditor::commands {

inline constexpr const char* kIdleGuide = "コマンドを選択してください。";

// What the manager needs of the main window; the window implements it, tests fake it.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  // The boxes under the plan drawing (reference false) or the reference panel.
  virtual void showTexts(bool reference, const std::string& comName, const std::string& guide) = 0;
  virtual void setUndoItemEnabled(bool enabled) = 0;
  virtual void setBusy(bool busy) {}
  virtual void setPlanAutoSnap(bool on) {}
  virtual void setKeyOn(bool on) {}
  virtual void focusDrawings() {}
  // The stack emptied when the command of that number finished in execute().
  virtual void idleAfterStart(int number) {}
  // The stack emptied after an event (plan mode redraws its level labels and switches).
  virtual void idleAfterEvent() {}
  // A start has run, from any menu item, button or key: a command may have switched a display
  // the window's menu shows ticked.
  virtual void afterStart() {}
  // Repaints the drawing a pick list highlights on at once (the reference drawing, or the plan,
  // the earthwork drawing in earthwork mode): a click that steps to the next candidate shows it
  // without waiting for the pointer to move.
  virtual void redrawDrawing(bool reference) {}
  // Runs the window's pending events once; a pick list calls it while it waits.
  virtual void pumpEvents() {}
  // Paints what is pending (texts just set) before a long pass; the user's input waits.
  virtual void paintPending() {}
};

class CommandManager;
using CommandFactory = std::function<std::shared_ptr<Command>(CommandManager&)>;

// Bits of the input mode: what Enter turns the typed text into.
enum InputMode : int { kInputPoint = 1, kInputNumber = 2, kInputText = 4 };

class CommandManager {
 public:
  static constexpr int kMaxDepth = 10;

  CommandManager(CommandHost& host, platform::cad::Document& plan);

  // The class of a number of the command table; numbers outside the table are refused.
  bool registerCommand(int number, CommandFactory factory);
  // The number has a registered class (a menu item or button that starts it is shown).
  bool hasCommand(int number) const { return factories_.count(number) != 0; }

  void commandStart(int number);
  void commandEvent(const Event& e);
  void commandKeyPress(int keyAscii);
  void cancelAll();
  // Drops every command on the stack without ending it (no events, no guides): for the owner of
  // the services the commands hold, which goes before the manager.
  void dropCommands();
  bool restoreGuide(int key);
  void commandUndo();
  void enableUndo();

  // Pushes a pick list (or any command) straight on the stack, without ending the running
  // command, runs it and pumps events until it has ended. false when the stack is full.
  bool runNested(std::shared_ptr<Command> command);

  // The texts of the level on top (plan boxes; the ...2 forms the reference boxes).
  void setGuide(const std::string& text);
  void setComName(const std::string& text);
  void setGuide2(const std::string& text);
  void setComName2(const std::string& text);
  // The reference panel idle: kIdleGuide and no command name.
  void resetGuide2();
  void redrawDrawing(bool reference) { host_.redrawDrawing(reference); }
  // The window paints the texts just set before a long pass goes on.
  void paintPending() { host_.paintPending(); }

  int depth() const { return depth_; }
  // The number of each level, 1 to depth; the level above the top keeps its last number.
  int levelNumber(int level) const { return numbers_.at(level); }
  const std::string& levelComName(int level) const { return comNames_.at(level); }
  const std::string& levelGuide(int level) const { return guides_.at(level); }
  std::shared_ptr<Command> top() const { return depth_ > 0 ? levels_[depth_] : nullptr; }
  int currentCommand() const { return currentCommand_; }
  int inputMode() const { return inputMode_; }
  void setInputMode(int mode) { inputMode_ = mode; }
  bool undoEnabled() const { return undoEnabled_; }

 private:
  // Takes the command off its level; false when it is no longer on the stack.
  bool pop(const Command* command);
  void showIdle();
  void setUndoEnabled(bool on);

  CommandHost& host_;
  platform::cad::Document& plan_;
  std::map<int, CommandFactory> factories_;
  std::array<std::shared_ptr<Command>, kMaxDepth + 1> levels_{};  // levels 1..10
  std::array<int, kMaxDepth + 2> numbers_{};                      // 1..10 and the one above
  std::array<std::string, kMaxDepth + 1> comNames_{};
  std::array<std::string, kMaxDepth + 1> guides_{};
  int depth_ = 0;
  int currentCommand_ = 0;
  int inputMode_ = 0;
  bool undoEnabled_ = false;
  std::uint64_t undoSerial_ = 0;
};

// The undo command: undoes the last undoable command's changes and ends.
class UndoCommand : public Command {
 public:
  explicit UndoCommand(CommandManager& manager) : manager_(manager) {}
  bool execute() override;

 private:
  CommandManager& manager_;
};

// Registers the commands this library implements (the undo command, 77).
void registerShellCommands(CommandManager& manager);

}  // namespace planeditor::commands
