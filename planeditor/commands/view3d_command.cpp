#include "planeditor/commands/view3d_command.h"

namespace planeditor::commands::view3d {

namespace {

// clsCmd3D_OpenGL: opens the screen and ends at once; the screen runs on its own.
class Cmd3DOpenGL : public Command {
 public:
  explicit Cmd3DOpenGL(CommandContext& c) : c_(c) {}
  bool execute() override {
    if (c_.view3d && c_.view3d->open) c_.view3d->open();
    return true;
  }

 private:
  CommandContext& c_;
};

// clsCmd3D_Soil: the earthwork 3D view; refused unless the window shows the earthwork drawing.
class Cmd3DSoil : public Command {
 public:
  explicit Cmd3DSoil(CommandContext& c) : c_(c) {}
  bool execute() override {
    if (c_.editor.sysMode != 1) {
      c_.messages.warn(kSoil3DRefused);
      return true;
    }
    if (c_.view3d && c_.view3d->openEarthwork) c_.view3d->openEarthwork();
    return true;
  }

 private:
  CommandContext& c_;
};

std::shared_ptr<Command> make3D(CommandContext& c) { return std::make_shared<Cmd3DOpenGL>(c); }
std::shared_ptr<Command> make3DSoil(CommandContext& c) { return std::make_shared<Cmd3DSoil>(c); }

constexpr CommandRow kView3DRows[] = {{30, make3D}, {155, make3DSoil}};

}  // namespace

void registerView3DCommands(CommandContext& context) { registerRows(context, kView3DRows); }

}  // namespace planeditor::commands::view3d
