/*
 * Binds each command number to a function that builds its command. The builders all have one
 * signature, so they fit one table, and each takes the placement services from the context through
 * placementPart. registerEditCommands hands the whole table over in one call.
 */
#include "planeditor/commands/edit/edit_commands.h"

#include "planeditor/commands/edit/area_copy_command.h"
#include "planeditor/commands/edit/beam_join_command.h"
#include "planeditor/commands/edit/copy_command.h"
#include "planeditor/commands/edit/delete_command.h"
#include "planeditor/commands/edit/envelope_command.h"
#include "planeditor/commands/edit/face_set_command.h"
#include "planeditor/commands/edit/reverse_commands.h"
#include "planeditor/commands/edit/rotate_command.h"

namespace planeditor::commands::edit {

namespace {

// Serves the classes whose constructor takes just the manager and the services. A class that needs
// more, as rotate and copy do, gets a function of its own.
template <class C>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c.manager, place::placementPart(c));
}

std::shared_ptr<Command> makeRotate(CommandContext& c) {
  return std::make_shared<RotateCommand>(c.manager, place::placementPart(c), c.edit);
}

std::shared_ptr<Command> makeCopy(CommandContext& c) {
  return std::make_shared<CopyCommand>(c.manager, place::placementPart(c), c.slab);
}

constexpr CommandRow kEditCommandRows[] = {
    {73, makeRotate}, {74, make<FaceSetCommand>}, {76, make<DeleteCommand>}, {78, make<EnvelopeCommand>}, {80, make<BeamJoinCommand>}, {82, make<ReverseCommand>}, {83, make<MoveStairsCommand>}, {84, makeCopy}, {86, make<AreaCopyCommand>}};

}  // namespace

void registerEditCommands(CommandContext& context) {
  place::placementPart(context);
  registerRows(context, kEditCommandRows);
}

}  // namespace planeditor::commands::edit
