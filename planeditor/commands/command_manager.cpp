#include "planeditor/commands/command_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "planeditor/commands/command_table.h"

namespace planeditor::commands {

namespace {

constexpr int kUndoCommand = 77;

std::string_view trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The text as a number, when all of it (blanks aside) is one.
std::optional<double> numberIn(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

bool isReferenceCommand(int number) { return number >= 92 && number <= 116; }

}  // namespace

CommandManager::CommandManager(CommandHost& host, platform::cad::Document& plan) : host_(host), plan_(plan) {
  guides_[0] = kIdleGuide;
}

bool CommandManager::registerCommand(int number, CommandFactory factory) {
  if (!findCommand(number) || !factory) return false;
  factories_[number] = std::move(factory);
  return true;
}

bool CommandManager::pop(const Command* command) {
  for (int level = depth_; level >= 1; --level) {
    if (levels_[level].get() != command) continue;
    // A reference command's end leaves the reference panel idle; a command still running below
    // shows its own texts again afterwards.
    if (isReferenceCommand(numbers_[level])) resetGuide2();
    // Commands started on top of it go on running one level lower, with their texts.
    for (int l = level; l < depth_; ++l) {
      levels_[l] = std::move(levels_[l + 1]);
      numbers_[l] = numbers_[l + 1];
      comNames_[l] = std::move(comNames_[l + 1]);
      guides_[l] = std::move(guides_[l + 1]);
    }
    levels_[depth_].reset();
    --depth_;
    return true;
  }
  return false;
}

void CommandManager::showIdle() {
  host_.setPlanAutoSnap(false);
  comNames_[0].clear();
  guides_[0] = kIdleGuide;
  host_.showTexts(false, comNames_[0], guides_[0]);
}

void CommandManager::resetGuide2() { host_.showTexts(true, "", kIdleGuide); }

void CommandManager::setUndoEnabled(bool on) {
  undoEnabled_ = on;
  host_.setUndoItemEnabled(on);
}

void CommandManager::commandStart(int number) {
  if (depth_ >= kMaxDepth) return;
  host_.setBusy(true);
  const CommandDef* def = findCommand(number);
  const bool keepsStack = def && (def->flags & kKeepsStack);
  if (!keepsStack) cancelAll();
  currentCommand_ = number;
  host_.setKeyOn(false);
  const auto factory = factories_.find(number);
  if (def && factory != factories_.end() && depth_ < kMaxDepth) {
    ++depth_;
    const int level = depth_;
    comNames_[level].clear();
    guides_[level].clear();
    numbers_[level] = number;
    std::shared_ptr<Command> command = factory->second(*this);
    if (command && depth_ == level) {
      levels_[level] = command;
      if (def->flags & kClearsJournal) plan_.clearUndo();
      plan_.setUndoPoint();
      if (command->execute() && pop(command.get())) {
        if (depth_ == 0) {
          showIdle();
          host_.idleAfterStart(number);
          host_.setKeyOn(false);
        } else {
          restoreGuide(0);
        }
      }
    } else if (depth_ == level) {
      --depth_;  // the factory made nothing
    }
  }
  setUndoEnabled(def && (def->flags & kUndoable));
  undoSerial_ = plan_.journalSerial();
  host_.afterStart();
  host_.focusDrawings();
  host_.setBusy(false);
}

void CommandManager::commandEvent(const Event& e) {
  host_.setBusy(true);
  // Kept alive here even when a nested call takes it off the stack.
  const std::shared_ptr<Command> command = top();
  if (command && command->eventAction(e) && pop(command.get())) {
    if (depth_ == 0) {
      showIdle();
      host_.idleAfterEvent();
      host_.setKeyOn(false);
    } else {
      restoreGuide(0);
    }
  }
  host_.setBusy(false);
}

void CommandManager::dropCommands() {
  // Taken off first: a command's destructor may look at the manager.
  auto dropped = levels_;
  levels_ = {};
  depth_ = 0;
  dropped = {};
}

void CommandManager::cancelAll() {
  const int running = depth_;
  for (int i = 0; i < running && depth_ > 0; ++i) {
    commandEvent(Event::cancel());
    host_.pumpEvents();
  }
  // A command that did not end on the cancel is dropped all the same.
  bool reference = false;
  for (int level = 1; level <= depth_; ++level) reference = reference || isReferenceCommand(numbers_[level]);
  if (reference) resetGuide2();
  for (auto& level : levels_) level.reset();
  depth_ = 0;
  host_.setPlanAutoSnap(false);
}

bool CommandManager::restoreGuide(int key) {
  std::string& name = comNames_[depth_];
  if (key == 8 && !name.empty()) {
    // Drops the last character, not the last byte.
    std::size_t cut = name.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.erase(cut);
  }
  host_.showTexts(isReferenceCommand(numbers_[depth_]), name, guides_[depth_]);
  return true;
}

void CommandManager::commandKeyPress(int keyAscii) {
  const std::string entered = comNames_[depth_];
  host_.setBusy(true);
  if (depth_ > 0) {
    if (keyAscii == 27) {
      commandEvent(Event::cancel());
    } else if (keyAscii == 13) {
      comNames_[depth_].clear();
      const auto comma = entered.find(',');
      if (inputMode_ & kInputText) {
        commandEvent(Event::notice(entered, 1));
      } else if ((inputMode_ & kInputPoint) && comma != std::string::npos) {
        const auto x = numberIn(std::string_view(entered).substr(0, comma));
        const auto y = numberIn(std::string_view(entered).substr(comma + 1));
        if (x && y) commandEvent(Event::typedPoint(*x, *y));
      } else if (const auto v = (inputMode_ & kInputNumber) ? numberIn(entered) : std::nullopt) {
        commandEvent(Event::number(*v));
      } else {
        commandEvent(Event::notice(kEnter));
      }
    } else if (keyAscii == 8) {
      commandEvent(Event::notice(kBackspace));
    } else {
      restoreGuide(keyAscii);
    }
  } else if (keyAscii == 32 && numbers_[1] != 0) {
    host_.setBusy(false);
    commandStart(numbers_[1]);
    return;
  }
  host_.setBusy(false);
}

void CommandManager::commandUndo() {
  // Whether anything changed is read from the journal: a delete and an add leave the element
  // count as it was.
  if (plan_.journalSerial() == undoSerial_) undoEnabled_ = false;
  if (undoEnabled_) {
    plan_.undo();
    plan_.clearUndo();
  }
  setUndoEnabled(false);
}

void CommandManager::enableUndo() { setUndoEnabled(true); }

bool CommandManager::runNested(std::shared_ptr<Command> command) {
  if (!command || depth_ >= kMaxDepth) return false;
  const int before = depth_;
  ++depth_;
  levels_[depth_] = command;
  // A pick list is its owner's: its texts and its end go to the owner's panel. (Level 1 keeps
  // the number of the last command, which the space key starts again.)
  if (before > 0) numbers_[depth_] = numbers_[before];
  comNames_[depth_].clear();
  guides_[depth_].clear();
  if (command->execute()) pop(command.get());
  while (depth_ > before && std::find(levels_.begin(), levels_.end(), command) != levels_.end()) host_.pumpEvents();
  return true;
}

void CommandManager::setGuide(const std::string& text) {
  guides_[depth_] = text;
  host_.showTexts(false, comNames_[depth_], text);
}

void CommandManager::setComName(const std::string& text) {
  comNames_[depth_] = text;
  host_.showTexts(false, text, guides_[depth_]);
}

void CommandManager::setGuide2(const std::string& text) {
  guides_[depth_] = text;
  host_.showTexts(true, comNames_[depth_], text);
}

void CommandManager::setComName2(const std::string& text) {
  comNames_[depth_] = text;
  host_.showTexts(true, text, guides_[depth_]);
}

bool UndoCommand::execute() {
  manager_.commandUndo();
  return true;
}

void registerShellCommands(CommandManager& manager) {
  manager.registerCommand(kUndoCommand, [](CommandManager& m) { return std::make_shared<UndoCommand>(m); });
}

}  // namespace planeditor::commands
