/*
 * Sets the hooks on the command context before registering the property commands on it, and then
 * registers both families of screens. The closures hold the window or its manager by reference, so
 * the window must outlive them.
 */
#include "planeditor/shell/property/property_part.h"

#include <memory>

#include "planeditor/commands/property/property_commands.h"
#include "planeditor/properties/earthwork/screens/soil_screens.h"
#include "planeditor/properties/screens/property_screens.h"

namespace planeditor::shell::property {

void attachProperty(host::WindowHost& window) {
  commands::CommandContext& commands = window.commandContext();
  commands::property::PropertyHooks hooks;
  hooks.quickEdit = [&window] { return window.spEdit(); };
  hooks.targetOption = [&window] { return window.placementFrame().spTypeChoice(); };
  commands.property = std::make_shared<const commands::property::PropertyHooks>(std::move(hooks));
  commands::property::registerPropertyCommands(commands);
  commands::CommandManager& manager = window.manager();
  // Both families of screens share this callback, so confirming in either reaches the manager as
  // the same notice.
  const auto confirmed = [&manager] { manager.commandEvent(commands::Event::notice(commands::kDlgOkEnd)); };
  properties::screens::registerPropertyScreens(window.context(), window.hostWidget(), confirmed);
  properties::earthwork::screens::registerSoilScreens(window.context(), window.hostWidget(), confirmed);
}

}  // namespace planeditor::shell::property
