#pragma once
// Plan union (command 8, "伏図加算"): the user picks the drawing of another plan data set of the
// same building; once it passes the checks, a dialog shows its storeys and adds its auxiliary
// lines, points and the members of the ticked storeys to the open plan. The other data set is
// only read.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/plan_union.h"

namespace planeditor::commands::file {

inline constexpr const char* kUnionChooseTitle = "伏図加算図面選択";
inline constexpr const char* kUnionFilter = "図面ファイル(*.dav)|*.dav";

// The open union as its dialog drives it.
class UnionSession {
 public:
  UnionSession(model::plan_files::PlanUnion& plan, DrawingControl& control, MessageBox& messages,
               std::function<void()> floorShown)
      : union_(plan), control_(control), messages_(messages), floorShown_(std::move(floorShown)) {}

  model::plan_files::PlanUnion& planUnion() { return union_; }

  // The copy button: the ticked storeys (highest first). Asks first; false when nothing was
  // done (none ticked, the question declined, or the lines and points could not be added, which
  // skips the members). progress gets the label and percentage of each step, 100 at the end. A
  // storey whose copy stopped at a member that could not be read is named after the end message.
  bool copy(const std::vector<int>& floors,
            const std::function<void(const std::string& label, int percent)>& progress = {});
  const model::plan_files::UnionReport& lastReport() const { return report_; }

 private:
  model::plan_files::PlanUnion& union_;
  DrawingControl& control_;
  MessageBox& messages_;
  std::function<void()> floorShown_;
  model::plan_files::UnionReport report_;
};

struct UnionHooks {
  // The open-file dialog (title, filter, start folder); the chosen file, nothing when cancelled.
  std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                           const std::string& folder)>
      choosePlan;
  // The union dialog, shown modally until the user closes it.
  std::function<void(UnionSession&)> showDialog;
  // The plan's current storey shown again after a union (layers, texts, fills).
  std::function<void()> floorShown;
};

// The checks of the chosen file and, when they pass, the dialog.
void runPlanUnion(CommandManager& manager, model::EditorContext& context, DrawingControl& plan, MessageBox& messages,
                  const UnionHooks& hooks);

// Registers 8 with the context's union hooks.
void registerUnionCommand(CommandContext& context);

}  // namespace planeditor::commands::file
