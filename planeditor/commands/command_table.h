#pragma once
// Every command number of the plan editor with the class that runs it and how starting it
// treats the running commands and the undo journal. A number not in the table starts nothing.
#include <span>

namespace planeditor::commands {

enum CommandFlags : unsigned {
  kKeepsStack = 1,      // runs on top of the running command instead of ending it
  kClearsJournal = 2,   // starting it discards the plan drawing's undo journal
  kUndoable = 4,        // what it changes can be undone afterwards
};

struct CommandDef {
  int number;
  const char* className;
  const char* description;
  unsigned flags;
};

std::span<const CommandDef> commandTable();
// nullptr when the number has no class.
const CommandDef* findCommand(int number);

}  // namespace planeditor::commands
