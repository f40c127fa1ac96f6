#pragma once
// Two-point envelope (78): for the line members of one kind in a rectangle (beams, walls,
// continuous footings or parapets) and a priority direction, every end lying on a member of the
// crossing direction records which member it meets and how, and the member is rebuilt with it.
#include <string>
#include <vector>

#include "planeditor/commands/edit/gathering_command.h"

namespace planeditor::commands::edit {

inline constexpr const char* kEnvelopeGuide = "部位の包絡領域1点目を指定してください";

class EnvelopeCommand : public GatheringCommand {
 public:
  EnvelopeCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override;
  void finish() override;
  std::vector<model::member::I2> kinds() const override { return {kind_}; }
  void firstClick(short button, double x, double y) override;
  void confirm() override {}
  void restart() override;

 private:
  void readTarget();
  // False when a rebuild failed.
  bool run();

  model::member::I2 kind_ = model::member::kBeam;
  model::member::I2 direction_ = 0;
};

}  // namespace planeditor::commands::edit
