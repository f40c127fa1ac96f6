/*
 * Turns table rows into factories bound to one context.
 */
#include "planeditor/commands/command_context.h"

namespace planeditor::commands {

void registerRows(CommandContext& context, std::span<const CommandRow> rows) {
  // make is copied, but context must outlive the stored factories.
  for (const CommandRow& row : rows)
    context.manager.registerCommand(row.number, [&context, make = row.make](CommandManager&) { return make(context); });
}

}  // namespace planeditor::commands
