#pragma once
// The category window's work, free of the window: a copy of the plan's category table, the
// window's own drawing of one storey's grid with a label on every category point, the copy of
// categories between storeys, and the category-ID selection (clsCmdKubunIDSet) that the window
// drives with its drawing's clicks. 確定 puts the copy back into the plan's grid model.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_context.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/commands/kubun/kubun_dialogs.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/kubun_area.h"
#include "platform/cad/document.h"

namespace planeditor::commands::kubun {

// One row of the storey grid.
struct KubunFloorRow {
  std::string name;  // "1階/2G"
  double height = 0;
  bool placed = false;  // the storey's mark layer holds anything
};

class KubunSession {
 public:
  explicit KubunSession(model::EditorContext& editor);

  platform::cad::Document& drawing() { return drawing_; }
  const std::vector<model::grid::KubunLine>& table() const { return table_; }
  int floor() const { return floor_; }
  std::vector<KubunFloorRow> rows() const;

  // The storey's drawing built anew: the plan's grid lines with their records, names and
  // dimensions, and a label on every category point (the storey's missing entries added as "1").
  bool build();
  bool setFloor(int floor);

  enum class Copy { NoSource, NoTarget, Copied };
  // The source storey's entries given to every target (their own dropped); the drawing built
  // again when the window's storey is a target.
  Copy copyFloors(std::optional<int> source, const std::vector<int>& targets);

  // The category of the entry the label shows set to the code, the label drawn again; the new
  // label's element, 0 when none could be drawn.
  platform::cad::ElementNo updateKubunString(platform::cad::ElementNo label, const std::string& code,
                                             const model::grid::KubunLabel& entry);

  // The plan's table replaced by the copy.
  void commit();

 private:
  model::EditorContext& editor_;
  platform::cad::Document drawing_;
  std::vector<model::grid::KubunLine> table_;
  int floor_ = 0;
};

inline constexpr const char* kKubunIdStartGuide = "対象の区分の選択領域始点を指定してください";
inline constexpr const char* kKubunIdle = "コマンドを選択してください";

// The category-ID selection: a rectangle of labels, then labels toggled by left clicks; a right
// click (or Enter, which the window passes as one) sets one code for every label picked. The
// picked labels are the drawing's selection. The picking runs on the gathering loop
// (gathering_loop.h), without a single pick at the first step.
class KubunIdSetCommand : public Command, protected GatheringLoop::Hooks {
 public:
  KubunIdSetCommand(KubunSession& session, DrawingControl& control, MessageBox& messages,
                    std::function<void(const std::string&)> guide,
                    std::function<KubunIdAnswer(const std::string&)> askKubunId);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override { return loop_.back(); }
  void beep() override;
  void finish() override { reset(); }

 private:
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kPicking = GatheringLoop::kGathered
  };
  std::vector<platform::cad::ElementNo> labelsIn(platform::cad::Point a, platform::cad::Point b);
  void setCode();
  void reset();

  // The loop's hooks.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override { control_.resetRubber(); }
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override;
  bool confirmGathering() override;
  void restart() override { reset(); }
  void gatheredGuide() override;
  bool firstClick(GatheringLoop& loop, short button, platform::cad::Point at) override;
  KubunSession& session_;
  DrawingControl& control_;
  MessageBox& messages_;
  std::function<void(const std::string&)> guide_;
  std::function<KubunIdAnswer(const std::string&)> ask_;
  GatheringLoop loop_{*this, step_};
};

// 49: the category window, modally; the command stays until the next one starts.
class KubunSettingCommand : public Command {
 public:
  explicit KubunSettingCommand(CommandContext& context);
  bool execute() override;

 private:
  CommandContext& c_;
};

}  // namespace planeditor::commands::kubun
