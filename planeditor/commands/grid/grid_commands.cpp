/*
 * Runs the dialog step that makes or edits the grid and fills the command table for the whole grid
 * family. One command class serves both modes: it checks the plan's layers and line count, asks
 * the dialog hook for a record, passes that to the plan's grid operations, then refreshes the
 * view. Row tables tie command numbers to factories, and the registration function at the end adds
 * this table and those of the sibling sources.
 */
#include "planeditor/commands/grid/grid_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "planeditor/commands/grid/grid_command_support.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/free_point.h"
#include "planeditor/model/grid/grid_join.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid {

using model::EditorContext;
using model::grid::BlineRecord;
using model::grid::GridOps;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
namespace mg = model::grid;
using support::endStep;
using support::GridCommand;
using support::LayerSwitches;

// A layer missing from the plan counts as hidden, so the result is false unless both layers exist
// and are visible.
bool gridShown(const Document& plan) {
  const auto grid = plan.layerInfo(std::string(model::kGridLayer));
  const auto cross = plan.layerInfo(std::string(model::kCrossLayer));
  return grid && cross && grid->visible && cross->visible;
}

namespace {

// Counts only Line elements, so other element types on the grid layer do not affect the thresholds
// in run(). A missing layer gives 0.
int gridLineElements(const Document& plan) {
  const auto grid = plan.layerInfo(std::string(model::kGridLayer));
  if (!grid) return 0;
  int n = 0;
  for (const ElementNo no : plan.layerElements(grid->number))
    if (plan.element(no)->type == ElementType::Line) ++n;
  return n;
}

// Commands 31 and 32: the grid dialog, then the new grid or the edit.
class GridDefinitionCommand : public GridCommand {
 public:
  GridDefinitionCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                        const GridDialogs& dialogs, bool edit)
      : GridCommand(m, c, control, ui), dialogs_(dialogs), edit_(edit) {
    m_.setComName(edit ? "通り芯情報変更" : "通り芯新規作成");
  }
  bool execute() override {
    // Lives until execute() returns, so it spans both run() and endStep().
    LayerSwitches keep(c_.plan, model::kGridLayer);
    run();
    // Reached after every plain return from run(), so refusals and cancels end the step too.
    endStep(m_, control_, c_.plan);
    return false;
  }

 private:
  void run() {
    const std::string title = edit_ ? "通り芯情報変更 確認" : "通り芯新規作成 確認";
    if (edit_) {
      if (gridLineElements(c_.plan) < 2)
        return ui_.informTitled(title, "通り芯が存在しない為、通り芯情報変更することは出来ません");
      if (!gridShown(c_.plan)) return ui_.informTitled(title, "通り芯非表示の状態で情報変更することは出来ません");
      m_.setGuide("ダイアログにて情報を設定してください");
    } else {
      if (!gridShown(c_.plan)) return ui_.informTitled(title, "通り芯状態が非表示です。通り芯を表示しなおしてください");
      m_.setGuide("ダイアログで通り芯の情報を設定してください。");
      // Two lines or fewer go straight to the dialog; three or more need a yes first.
      if (gridLineElements(c_.plan) > 2 && !ui_.askYesNoTitled(title, "既に通り芯が存在します。新規作成しても宜しいですか？"))
        return;
    }
    // Calling an empty std::function would throw, so a missing hook ends the command quietly.
    if (!dialogs_.grid) return;
    std::optional<BlineRecord> record = dialogs_.grid(edit_);
    if (!record) return;
    GridOps& ops = mg::planGridOps(c_, m_.currentCommand());
    bool ok = edit_ ? ops.editBline(*record) : ops.makeBline(mg::kXLine, *record).ok;
    if (ok) {
      control_.zoomFit();
      if (dialogs_.gridChanged) dialogs_.gridChanged();
    }
    // The category areas follow the edited grid; the points left in place keep their categories.
    if (ok && edit_) ok = mg::remakeKubunArea(ops, true);
    // For an edit, ok also covers the area remake, so this warning can follow a grid change that
    // already refitted the view.
    if (!ok) {
      ui_.warnTitled(edit_ ? "通り芯情報変更 不正" : "通り芯新規作成 不正",
                     edit_ ? "通り芯情報変更に失敗しました" : "通り芯作成に失敗しました");
      return;
    }
  }
  GridDialogs dialogs_;
  bool edit_;
};

constexpr CommandRow kGridCommandRows[] = {{31, support::make<GridDefinitionCommand, false>},
                                {32, support::make<GridDefinitionCommand, true>}};

}  // namespace

namespace support {

// The fallback is static, so the returned reference stays valid after the call; its hooks are all
// empty.
const GridDialogs& dialogsOf(const CommandContext& c) {
  static const GridDialogs none;
  return c.grid ? *c.grid : none;
}

}  // namespace support

void registerGridCommands(CommandContext& context) {
  registerRows(context, kGridCommandRows);
  // The braced list needs one common element type, here spans of rows; the local array is
  // therefore registered separately.
  for (const auto rows : {support::spanNameRows(), support::auxLineRows(), support::arcRows(), support::parallelRows(),
                          support::adjustDeleteRows(), support::pointRows()})
    registerRows(context, rows);
}

}  // namespace planeditor::commands::grid
