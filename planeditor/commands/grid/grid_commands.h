#pragma once
// The grid commands: a new grid (31), the grid information change (32), one span (44), naming
// an auxiliary line (42), the auxiliary line through two crossing points or at a typed angle
// (33), between two elements of the plan (43) or of the reference drawing (110), the arcs by
// radius (35) or rise (36), deleting auxiliary lines (41) or free points (38), the parallel
// auxiliary line (34) and the others registered below. Their dialogs are the window's; the
// commands reach them through the hooks below, each giving the confirmed values or nothing when
// cancelled.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_model.h"

namespace planeditor::commands::grid {

// What the new-point dialog is shown with: a free point (type 1) with its X and Y distances
// from the reference point, or a point on a line (type 2) with the lengths of the measures it
// offers (along the line, in X, in Y; none for a measure not offered). show(i) shows the figure
// of measure i alone.
struct FreePointRequest {
  int type = 1;
  double dx = 0, dy = 0;
  std::array<std::optional<double>, 3> lengths{};
  std::function<void(int)> show;
};
// The confirmed values: the X and Y distances, or the distance and its measure (1 to 3).
struct FreePointValues {
  double first = 0, second = 0;
  int measure = 0;
};

struct GridDialogs {
  // The grid dialog: new (false) or edit (true) mode; the grid it defines.
  std::function<std::optional<model::grid::BlineRecord>(bool edit)> grid;
  // The span dialog with the span as shown; the new span.
  std::function<std::optional<double>(const std::string& shown)> span;
  // The parallel distance dialog for a line kind (2 along Y, 3 along X, 4 any direction); the
  // distance typed (its size above 1).
  std::function<std::optional<double>(int kind)> parallel;
  // The same dialog moving a line of kind 2 or 3 ("平行補助線 移動"), shown with the measured
  // distance; the distance typed.
  std::function<std::optional<double>(int kind, double measured)> moveParallel;
  // The name dialog with the line's name; the name typed (empty removes it).
  std::function<std::optional<std::string>(const std::string& name)> name;
  // The new-point dialog (frmBlAddFPoint).
  std::function<std::optional<FreePointValues>(const FreePointRequest&)> freePoint;
  // The angle dialog (frmBlAdd2pAngle) shown with the last angle: whether 確定 closed it, and the
  // angle its text gives (taken whichever button closed it).
  std::function<std::pair<bool, double>(double angle)> angle;
  // The arc dialog (frmBlAddArc): mode 1 the radius, 2 the rise, with the chord's length; the
  // value confirmed.
  std::function<std::optional<double>(int mode, double chord)> arc;
  // The control of the reference drawing, where command 110 picks and shows its guide; the
  // plan's control stands in when there is none.
  std::function<std::shared_ptr<DrawingControl>()> referenceControl;
  // The grid names at the window's edges, after the grid changed.
  std::function<void()> gridChanged;
};

// The grid layer and the crossing layer are both shown (grid commands refuse otherwise).
bool gridShown(const platform::cad::Document& plan);

// The join of two given lines as area copy and plan union ask it (no check for a line between
// them); true when they were joined. The guidance then asks for the next join: the callers set
// their own.
bool joinLines(CommandManager& manager, model::EditorContext& context, DrawingControl& plan, MessageBox& messages,
               platform::cad::ElementNo first, platform::cad::ElementNo second);

// Registers every grid command with the context's grid dialogs (none answer when it has none).
void registerGridCommands(CommandContext& context);

}  // namespace planeditor::commands::grid
