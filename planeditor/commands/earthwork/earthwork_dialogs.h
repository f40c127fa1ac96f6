#pragma once
// The earthwork commands' part of the command context: the dialogs of earthwork mode that the
// main window answers. Empty until the earthwork commands come; each brings its dialog here as
// a hook, unset meaning cancelled, as the other families' parts do.
namespace planeditor::commands::earthwork {

struct EarthworkDialogs {};

}  // namespace planeditor::commands::earthwork
