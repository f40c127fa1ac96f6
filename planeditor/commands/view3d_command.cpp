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

std::shared_ptr<Command> make3D(CommandContext& c) { return std::make_shared<Cmd3DOpenGL>(c); }

constexpr CommandRow kView3DRows[] = {{30, make3D}};

}  // namespace

void registerView3DCommands(CommandContext& context) { registerRows(context, kView3DRows); }

}  // namespace planeditor::commands::view3d
