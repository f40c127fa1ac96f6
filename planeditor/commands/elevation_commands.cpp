/*
 * Opens an elevation screen for a grid line picked on the plan, then waits for the next line. One
 * class serves both commands: a flag chosen at creation selects the texts and is passed on to the
 * window's hook. execute checks that the grid is visible and enables picking; each click then runs
 * pick, the modal screen and reset in that order. line_ carries the picked element from pick to
 * the hook, with 0 standing for none.
 */
#include "planeditor/commands/elevation_commands.h"

#include <memory>

#include "planeditor/model/member/pick.h"

namespace planeditor::commands::elevation {

namespace {

// The two tables below are filled by position, so a field added or moved here must change in both
// of them.
struct Texts {
  const char* name;
  const char* prompt;
  const char* picked;
  const char* hidden;
  const char* hiddenTitle;
  const char* failed;
  const char* failedTitle;
};

constexpr Texts kSection = {"断面図表示",
                            "断面図を表示する通り芯を指定してください",
                            "断面図表示中です・・・専用ウインドウ確認ください",
                            "通り芯非表示の状態で断面図表示を行うことは出来ません",
                            "断面図表示 確認",
                            "断面図表示に失敗しました",
                            "断面図表示 不正"};
constexpr Texts kFrame = {"軸組図表示",
                          "軸組図を表示する通り芯を指定してください",
                          "軸組図表示中です・・・専用ウインドウ確認ください",
                          "通り芯非表示の状態で軸組図表示を行うことは出来ません",
                          "軸組図表示 確認",
                          "軸組図表示に失敗しました",
                          "軸組図表示 不正"};

class ElevationCommand : public Command {
 public:
  ElevationCommand(CommandContext& c, bool section) : c_(c), section_(section), t_(section ? kSection : kFrame) {
    c.manager.setComName(t_.name);
  }

  // Idle once done or before the grid was checked; a line picked at a time.
  enum Step { kIdle, kPickLine };

  bool execute() override {
    if (!gridShown()) {
      // With the grid hidden there is nothing to pick from, so the command informs the user,
      // clears up and reports itself as finished.
      c_.messages.informTitled(t_.hiddenTitle, t_.hidden);
      reset(true);
      return true;
    }
    c_.manager.setGuide(t_.prompt);
    step_ = kPickLine;
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    // Outside the picking step the first test already fails, so pick does not run and the
    // selection stays untouched.
    if (step_ != kPickLine || !pick(x, y)) {
      beep();
      return false;
    }
    // Set before the hook is called, because the screen is modal and the guide has to show while
    // it is open.
    c_.manager.setGuide(t_.picked);
    // A missing elevation part or an unset hook counts as a failure and gives the same warning as
    // a screen that did not open.
    const bool shown = c_.elevation && c_.elevation->show && c_.elevation->show(line_, section_);
    if (!shown) c_.messages.warnTitled(t_.failedTitle, t_.failed);
    reset(false);
    return false;
  }
  bool stepBack() override { return false; }
  void beep() override { c_.messages.beep(); }
  void finish() override { reset(true); }

 private:
  // Both the grid lines and their intersections shown; a layer the plan lacks counts as hidden.
  bool gridShown() const {
    for (const char* name : {"通り芯層", "通り芯交点層"}) {
      const auto layer = c_.editor.plan.layerInfo(std::string(name));
      if (!layer || !layer->visible) return false;
    }
    return true;
  }

  bool pick(double x, double y) {
    // Zeroed first, so a miss cannot leave the line of an earlier click behind.
    line_ = 0;
    const auto* floor = c_.editor.currentFloor();
    // The floor name is left empty when there is no current floor.
    model::member::PickContext p(c_.editor.plan, c_.editor.spProperty, floor ? floor->floorName : std::string());
    // The pick radius is at least 1.0: an aperture of 0.4 becomes 1.0, while 3 stays 3.
    p.aperture = std::max(c_.plan.pickAperture(), 1.0);
    p.index = &c_.editor.spIndex;
    model::member::SpPickInf hit;
    const bool found = model::member::PickSpElm(p, {model::member::kPickLines}, x, y, hit) && hit.lElmNo != 0;
    // The selection is cleared on a miss too; on a hit only the chosen line is selected again.
    c_.editor.plan.clearSelect();
    c_.plan.redraw();
    if (!found) return false;
    line_ = hit.lElmNo;
    c_.editor.plan.addSelect(line_);
    return true;
  }

  // ending: the command ends; else the prompt for the next line.
  void reset(bool ending) {
    c_.plan.resetDrag();
    c_.plan.resetRubber();
    c_.editor.plan.clearSelect();
    step_ = kIdle;
    line_ = 0;
    // When ending, the step stays kIdle and later clicks only beep; otherwise picking is enabled
    // again, after a failed screen as well.
    if (!ending) {
      c_.manager.setGuide(t_.prompt);
      step_ = kPickLine;
    }
    c_.plan.redraw();
  }

  CommandContext& c_;
  bool section_;
  Texts t_;
  platform::cad::ElementNo line_ = 0;
};

std::shared_ptr<Command> makeSection(CommandContext& c) { return std::make_shared<ElevationCommand>(c, true); }
std::shared_ptr<Command> makeFrame(CommandContext& c) { return std::make_shared<ElevationCommand>(c, false); }

constexpr CommandRow kRows[] = {{19, makeSection}, {28, makeFrame}};

}  // namespace

void registerElevationCommands(CommandContext& context) { registerRows(context, kRows); }

}  // namespace planeditor::commands::elevation
