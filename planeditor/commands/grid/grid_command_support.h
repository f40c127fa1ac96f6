#pragma once
// What the grid commands share: the layer switches kept for the command's time, the end step,
// the pick of elements under a click (one chosen from several through the pick list) and the
// auxiliary lines hidden on the storey, shown highlighted while a command runs so that a click
// can bring one back.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::commands::grid::support {

// What the grid commands are built on: the manager, the editor context, the plan's control and
// the messages, which give the beep of a Backspace at the first step.
class GridCommand : public Command {
 protected:
  GridCommand(CommandManager& m, model::EditorContext& c, DrawingControl& control, MessageBox& ui)
      : m_(m), c_(c), control_(control), ui_(ui) {}
  void beep() override { ui_.beep(); }

  CommandManager& m_;
  model::EditorContext& c_;
  DrawingControl& control_;
  MessageBox& ui_;
};

// The grid commands that gather elements of a drawing (lines to delete, points to show or hide)
// on the gathering loop: a box, then single picks that take an element out or put it in, the
// right button applying the command to what is gathered; a right click at the first step picks
// one element and applies at once. The drawing's selection is the gathering. Each command gives
// the drawing, the elements that qualify, what the right button does and the first step's
// reset.
class GridGatherCommand : public GridCommand, protected GatheringLoop::Hooks {
 protected:
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kChoose = GatheringLoop::kGathered
  };
  // cornerGuide: the guide while the box is open; gatheredGuide: the guide once it gathered.
  GridGatherCommand(CommandManager& m, model::EditorContext& c, DrawingControl& control, MessageBox& ui,
                    std::string cornerGuide, std::string gatheredGuide)
      : GridCommand(m, c, control, ui), cornerGuide_(std::move(cornerGuide)), gatheredGuide_(std::move(gatheredGuide)) {}

  bool onClick(short button, double x, double y, const std::string&) override { return loop_.click(button, {x, y}); }
  void beep() override { GridCommand::beep(); }

  // The drawing gathered from.
  virtual platform::cad::Document& gathering() = 0;
  // The qualifying elements touching the box (within the tolerance).
  virtual std::vector<platform::cad::ElementNo> qualifying(const platform::cad::Rect& box, double tolerance) = 0;
  // The right button, or a right click at the first step that picked one: the command applied to
  // the selection, and the first step again.
  virtual void apply() = 0;

  GatheringLoop loop_{*this, step_};

 private:
  // The loop's hooks.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override { control_.resetRubber(); }
  void gatheredGuide() override { m_.setGuide(gatheredGuide_); }
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override;
  bool confirmGathering() override {
    apply();
    return false;
  }

  std::string cornerGuide_, gatheredGuide_;
};

// The three switches of a layer, put back when the command ends.
class LayerSwitches {
 public:
  LayerSwitches(platform::cad::Document& doc, const char* name);
  ~LayerSwitches();
  LayerSwitches(const LayerSwitches&) = delete;
  LayerSwitches& operator=(const LayerSwitches&) = delete;

 private:
  platform::cad::Document& doc_;
  std::optional<platform::cad::LayerInfo> info_;
};

// Drag, rubber band and selection gone, the idle texts, a redraw.
void endStep(CommandManager& m, DrawingControl& control, platform::cad::Document& plan);

// The numbers of the named layers that exist.
std::vector<int> layerNumbers(const platform::cad::Document& doc, const std::vector<const char*>& names);

// The elements of the layers and types under the click (within the pick aperture), in the
// drawing's order; the mask and the selection are cleared again.
std::vector<platform::cad::ElementNo> elementsAt(platform::cad::Document& doc, double aperture,
                                                 platform::cad::Point at, const std::vector<int>& layers,
                                                 std::vector<int> types);
// The same for the elements touching the box (within the tolerance).
std::vector<platform::cad::ElementNo> elementsIn(platform::cad::Document& doc, const platform::cad::Rect& box,
                                                 double tolerance, const std::vector<int>& layers,
                                                 std::vector<int> types);
// The box with the two corners as opposite corners.
platform::cad::Rect boxOf(platform::cad::Point a, platform::cad::Point b);

// The only candidate, or the one the pick list chose among several; 0 none.
platform::cad::ElementNo chooseOne(CommandManager& m, model::EditorContext& c, platform::cad::Document& target,
                                   const std::vector<platform::cad::ElementNo>& candidates,
                                   PickMode mode = PickMode::Elements);

// The selection after a pick that toggles: what was selected before, the chosen element taken
// out when it was among them and added when it was not.
void toggleIntoSelection(platform::cad::Document& doc, const std::vector<platform::cad::ElementNo>& before,
                         platform::cad::ElementNo chosen);

// The auxiliary lines hidden on the current storey while a command runs: listed and shown
// highlighted at the start, brought back one by one by a click, the others hidden again at the
// end. Plan drawing only.
class HiddenLines {
 public:
  void begin(model::grid::GridOps& plan, const model::grid::FloorRef& floor);
  // The last listed line not yet back under the click (the first, when `first`) comes back on
  // the storey with its names; true when one came back.
  bool restoreAt(model::grid::GridOps& plan, double aperture, platform::cad::Point at,
                 const model::grid::FloorRef& floor, bool first = false);
  // Every auxiliary line its own look again, the storey's hidden ones hidden; the list dropped.
  void end(model::grid::GridOps& plan, const model::grid::FloorRef& floor);
  bool listed() const { return listed_; }
  const std::vector<std::pair<platform::cad::ElementNo, bool>>& lines() const { return lines_; }

 private:
  std::vector<std::pair<platform::cad::ElementNo, bool>> lines_;
  bool listed_ = false;
};

}  // namespace planeditor::commands::grid::support

#include <array>
#include <memory>
#include <span>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/grid/grid_commands.h"

namespace planeditor::commands::grid::support {

// The elements of a layer and types at a click, within the pick aperture; one chosen from
// several through the pick list; 0 none.
platform::cad::ElementNo pickAt(CommandManager& m, model::EditorContext& c, DrawingControl& control,
                                platform::cad::Point at, const char* layer, std::vector<int> types,
                                const std::function<bool(platform::cad::ElementNo)>& keep = {});

// The auxiliary-line commands' refusal and failure texts.
inline constexpr const char* kHiddenGrid = "通り芯非表示の状態で補助線を作成することは出来ません";
inline constexpr const char* kMakeFailed = "補助線作成に失敗しました";

// Adds temporary figures in the selection colour, line type 1 and width 0; the drawing's own
// attributes come back afterwards.
template <class F>
platform::cad::ElementNo addGuide(platform::cad::Document& doc, const DrawingControl& control, F&& add) {
  auto& attr = doc.attributes();
  const auto saved = attr;
  attr.lineColor = static_cast<std::int16_t>(control.selectColor());
  attr.lineType = 1;
  attr.lineWidth = 0;
  const platform::cad::ElementNo no = add(doc);
  attr = saved;
  return no;
}

// Removes the element if it is there; no is 0 afterwards.
void removeElement(platform::cad::Document& doc, platform::cad::ElementNo& no);

// A grid point at the click: the only one, or the one chosen from several, which stays selected.
// except: the id no candidate may have (the line's other end).
std::optional<model::grid::CrospInfo> pickCrosp(CommandManager& m, model::EditorContext& c, model::grid::GridOps& ops,
                                                double aperture, platform::cad::Point at, int except);

// The context's grid dialogs; none answer when it has none.
const GridDialogs& dialogsOf(const CommandContext& c);

// The factories of the grid command classes, with the grid dialogs and without, each with the
// flag that tells the class's numbers apart.
template <class C, auto... flag>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c.manager, c.editor, c.plan, c.messages, dialogsOf(c), flag...);
}
template <class C, auto... flag>
std::shared_ptr<Command> makePlain(CommandContext& c) {
  return std::make_shared<C>(c.manager, c.editor, c.plan, c.messages, flag...);
}

// The tables of the family files; registerGridCommands registers them with its own.
std::span<const CommandRow> spanNameRows();      // 44, 42
std::span<const CommandRow> auxLineRows();       // 33, 43, 110
std::span<const CommandRow> arcRows();           // 35, 36
std::span<const CommandRow> parallelRows();      // 34, 39, 47
std::span<const CommandRow> adjustDeleteRows();  // 40, 64, 48, 41, 38
std::span<const CommandRow> pointRows();         // 37, 45, 46

// The figures of the three measures from the reference r to the provisional position p on a
// line: along it (a segment, or the piece of the arc between them), the X leg and the Y leg, in
// the selection colour; 0 for a measure not offered.
std::array<platform::cad::ElementNo, 3> measureFigures(platform::cad::Document& d, int selectColor,
                                                       const platform::cad::Element& line, platform::cad::Point r,
                                                       platform::cad::Point p);
// The new-point dialog's request: type 1 free, 2 on a line with the lengths of its figures;
// choosing a measure shows its figure alone.
FreePointRequest measureRequest(platform::cad::Document& d, DrawingControl& control,
                                const std::array<platform::cad::ElementNo, 3>& figures, int type, platform::cad::Point p,
                                platform::cad::Point r);

}  // namespace planeditor::commands::grid::support
