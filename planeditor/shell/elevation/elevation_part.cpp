/*
 * Connects the context's show hook to the elevation screen. Each call builds a new screen, sets it
 * up for the line, draws it once with the window locked and then runs it modally. The guard is
 * declared after the screen, so the window is unlocked before the screen is destroyed.
 */
#include "planeditor/shell/elevation/elevation_part.h"

#include <QWidget>
#include <memory>

#include "planeditor/commands/elevation_commands.h"
#include "planeditor/model/level_labels.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::elevation {

namespace {

// The elevation screen of the line, modal; false when it could not be set up.
bool showElevation(host::WindowHost& window, platform::cad::ElementNo line, bool section) {
  frmDispCrossSectionAll::Hooks hooks;
  hooks.switchFloor = [&window](int) {
    window.chgCurFloor(true);
    window.setSpartTree();
    model::drawLevelText(window.context());
  };
  hooks.editProperty = [&window](const std::string& group) { return window.editMemberByName(group); };
  hooks.manager = &window.manager();
  hooks.messages = &window.messageBox();
  auto screen = std::make_unique<frmDispCrossSectionAll>(window.context(), std::move(hooks), window.hostWidget());
  const bool setUp = screen->SetInitialInf(line, true) == 0;
  if (section && !setUp) return false;
  if (section) screen->setSection();
  // The window is unlocked and brought to the front however the screen ends; the screen puts
  // the plan's storey back as it goes.
  struct Unlock {
    host::WindowHost* window = nullptr;
    ~Unlock() {
      if (!window) return;
      window->setFormEnabled(true);
      window->hostWidget()->raise();
      window->hostWidget()->activateWindow();
    }
  } unlock;
  if (section) {
    window.setFormEnabled(false);
    unlock.window = &window;
  }
  screen->show();
  if (!section) {
    window.setFormEnabled(false);
    unlock.window = &window;
  }
  // The screen is already shown, so its view has been laid out when UpdateView reads the pixel
  // size. It is hidden again because exec shows it anew as modal.
  screen->UpdateView();
  screen->hide();
  // A frame elevation whose build was cancelled does not open; a section opens all the same.
  if (section || !screen->cancelled())
    ui::dialogs().run<int>(QStringLiteral("frmDispCrossSectionAll"), [&] { return screen->exec(); });
  return true;
}

}  // namespace

void attachElevation(host::WindowHost& window) {
  commands::elevation::ElevationHooks hooks;
  // The hook keeps a reference to window, which must outlive the context's use of it.
  hooks.show = [&window](platform::cad::ElementNo line, bool section) { return showElevation(window, line, section); };
  commands::CommandContext& commands = window.commandContext();
  commands.elevation = std::make_shared<const commands::elevation::ElevationHooks>(std::move(hooks));
  commands::elevation::registerElevationCommands(commands);
}

}  // namespace planeditor::shell::elevation
