#pragma once
// The distance between two parallel elements (grid lines, auxiliary lines, member lines and
// polyline sides) or between two grid crossing points. Two directions count as parallel when
// they differ by less than 1 degree with their sense ignored, the same test at the pick and at
// the measurement.
#include <vector>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/plan_layers.h"

namespace planeditor::commands {

class ParallelDistanceCommand : public Command {
 public:
  ParallelDistanceCommand(CommandManager& manager, platform::cad::Document& plan, platform::cad::Document& reference,
                          DrawingControl& control, MessageBox& ui, const std::vector<model::Storey>& storeys,
                          const int& currentStorey);

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onCancel() override;

 private:
  enum Step { kFirstElement, kSecondElement };
  struct Picked {
    platform::cad::ElementNo no = 0;
    platform::cad::ElementType type = platform::cad::ElementType::Point;
    platform::cad::Point a, b;
    double angle = 0;
  };
  bool pick(int slot, platform::cad::Point click);
  std::optional<double> measure();
  void deleteTemporaries();
  platform::cad::ElementNo addResultLine(platform::cad::Point a, platform::cad::Point b);

  CommandManager& manager_;
  platform::cad::Document& plan_;
  platform::cad::Document& reference_;
  DrawingControl& control_;
  MessageBox& ui_;
  const std::vector<model::Storey>& storeys_;
  const int& currentStorey_;
  Picked picked_[2];
  bool has_[2] = {false, false};
  platform::cad::Point clicks_[2];
  platform::cad::ElementNo segmentLines_[2] = {0, 0};
  std::vector<platform::cad::ElementNo> resultLines_;
};

}  // namespace planeditor::commands
