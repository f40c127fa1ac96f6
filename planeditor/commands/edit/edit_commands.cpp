#include "planeditor/commands/edit/edit_commands.h"

#include "planeditor/commands/edit/delete_command.h"

namespace planeditor::commands::edit {

namespace {

std::shared_ptr<Command> makeDelete(CommandContext& c) {
  return std::make_shared<DeleteCommand>(c.manager, place::placementPart(c));
}

constexpr CommandRow kEditCommandRows[] = {{76, makeDelete}};

}  // namespace

void registerEditCommands(CommandContext& context) {
  place::placementPart(context);
  registerRows(context, kEditCommandRows);
}

}  // namespace planeditor::commands::edit
