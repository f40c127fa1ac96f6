#pragma once
// What every plan editor command is built from: the manager it runs on, the editor state, the
// drawings' controls, the messages, the placement frame and one part per command family (its
// dialogs, or the placement state). The window fills one and keeps it as long as the manager;
// each family registers its commands from a table of numbers and factories taking it.
//
// A family's part is only declared here: the part belongs to the family's own library, which
// sits above this one. A part left unset gives the family its empty part (no dialog answers).
#include <functional>
#include <memory>
#include <span>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

namespace grid {
struct GridDialogs;
}
namespace file {
struct FileHooks;
struct UnionHooks;
struct ReloadHooks;
}  // namespace file
namespace place {
class PlaceFrame;
struct PlaceServices;
struct SlabCommandHooks;
}  // namespace place
namespace window {
struct WindowDialogs;
}
namespace kubun {
struct KubunDialogs;
}
namespace edit {
struct EditDialogs;
}
namespace property {
struct PropertyHooks;
}
namespace earthwork {
struct EarthworkDialogs;
}
namespace reference {
struct ReferenceHooks;
}
namespace elevation {
struct ElevationHooks;
}
namespace view3d {
struct View3DHooks;
}

// The editor shell's own commands tell the window of what they changed.
struct EditorCommandHooks {
  std::function<void()> viewChanged;  // grid names at the window's edges
  std::function<void()> drawLevels;   // the level labels while "レベル表示" is checked
  std::function<void()> plusLegend;   // the thickening legend while "増打寸法表示" is checked
};

struct CommandContext {
  CommandContext(CommandManager& m, model::EditorContext& e, DrawingControl& p, DrawingControl& s, MessageBox& msg)
      : manager(m), editor(e), plan(p), soil(s), messages(msg) {}
  // The commands hold references into this context's parts: they go first.
  ~CommandContext() { manager.dropCommands(); }
  CommandContext(const CommandContext&) = delete;
  CommandContext& operator=(const CommandContext&) = delete;

  CommandManager& manager;
  model::EditorContext& editor;
  DrawingControl& plan;
  DrawingControl& soil;  // the earthwork drawing's control
  MessageBox& messages;
  place::PlaceFrame* frame = nullptr;  // the window's placement frame; none outside placements

  EditorCommandHooks editorHooks;
  std::shared_ptr<const grid::GridDialogs> grid;
  std::shared_ptr<const file::FileHooks> file;
  std::shared_ptr<const file::UnionHooks> planUnion;
  std::shared_ptr<const file::ReloadHooks> reload;
  std::shared_ptr<place::PlaceServices> place;  // the placement part (place::placementPart)
  std::shared_ptr<const place::SlabCommandHooks> slab;
  std::shared_ptr<const window::WindowDialogs> window;  // the window's own dialogs
  std::shared_ptr<const kubun::KubunDialogs> kubun;     // the category dialogs
  std::shared_ptr<const edit::EditDialogs> edit;        // the editing commands' dialogs
  std::shared_ptr<const property::PropertyHooks> property;  // the property commands' window state
  std::shared_ptr<const earthwork::EarthworkDialogs> earthwork;  // the earthwork commands' dialogs (on soil)
  std::shared_ptr<const reference::ReferenceHooks> reference;    // the reference drawing's control and dialogs
  std::shared_ptr<const elevation::ElevationHooks> elevation;    // the section and frame elevation screens
  std::shared_ptr<const view3d::View3DHooks> view3d;             // the plan 3D view (30)
};

// One row of a family's table: the command number and the factory of its class.
using CommandMaker = std::shared_ptr<Command> (*)(CommandContext&);
struct CommandRow {
  int number;
  CommandMaker make;
};

// Registers every row with the context's manager; the context drops the manager's commands when it goes.
void registerRows(CommandContext& context, std::span<const CommandRow> rows);

}  // namespace planeditor::commands
