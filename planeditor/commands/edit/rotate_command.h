#pragma once
// Footing and column rotate (73): the members gathered by picks and rectangles (wholly inside)
// turn in a preview while the rotation dialog is up: "芯回転" steps each to the next direction
// of the lines through its intersection, "90度回転" adds 90 degrees, and the dialog's two boxes
// say which kinds take part. On "確定" each member is rebuilt with its angle.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/commands/edit/gathering_command.h"

namespace planeditor::commands::edit {

inline constexpr const char* kRotateLine = "_DialogTYPELINERet";
inline constexpr const char* kRotate90 = "_DialogTYPE90Ret";
inline constexpr const char* kRotateCheck = "_Dialog_RotCheck";
inline constexpr const char* kRotateGuide = "回転する部位(独立基礎/柱)を指定してください";

// The rotation dialog ("部材回転"): shown modally; meanwhile its buttons send their notices
// (kRotateLine, kRotate90, kRotateCheck, kDlgOkEnd) to the running command.
class RotateDialog {
 public:
  virtual ~RotateDialog() = default;
  virtual void exec() = 0;
  virtual bool footings() const = 0;  // "基礎回転"
  virtual bool columns() const = 0;   // "柱回転"
};

// The command context's edit part: the dialogs of the editing commands. Unset: no dialog, so
// nothing is ever confirmed.
struct EditDialogs {
  std::function<std::unique_ptr<RotateDialog>()> rotate;
};

// The directions a member on the point may take: both ways along every straight grid or
// auxiliary line through it, both ways along the radius of every arc; within 1 degree of one
// listed counts as listed; ascending.
std::vector<double> lineAngles(const platform::cad::Document& plan, const std::vector<platform::cad::ElementNo>& lines,
                               platform::cad::Point at);
// "芯回転": the candidate after the one the angle equals; after the last, 0; the smallest when it
// equals none or there are fewer than two; 0 when there is none.
double nextLineAngle(double angle, const std::vector<double>& candidates);
double plus90(double angle);

class RotateCommand : public GatheringCommand {
 public:
  RotateCommand(CommandManager& manager, place::PlaceServices& services, std::shared_ptr<const EditDialogs> dialogs);
  bool execute() override;

 protected:
  bool onText(const std::string& text, short button) override;
  void finish() override;
  std::vector<model::member::I2> kinds() const override { return {model::member::kFoundation, model::member::kPillar}; }
  void firstClick(short button, double x, double y) override;
  void confirm() override;
  void restart() override;

 private:
  struct Turned {
    std::string group;
    int kind = 0;
    double start = 0;
    double angle = 0;
    std::vector<double> candidates;
    platform::cad::ElementNo label = 0, outline = 0;
    platform::cad::Point base{};
  };
  void prepare();
  bool turns(const Turned& t) const;
  void preview();
  void dropPreview();
  void showHidden();
  bool write(const Turned& t);
  void clearDrawing();

  std::shared_ptr<const EditDialogs> dialogs_;
  std::unique_ptr<RotateDialog> dialog_;
  bool confirmed_ = false;
  std::vector<Turned> turned_;
  std::vector<platform::cad::ElementNo> previews_;
  std::vector<platform::cad::ElementNo> hidden_;  // the members' figures the preview hides
};

}  // namespace planeditor::commands::edit
