#pragma once
// Beam join (80): a first beam picked, then a second on the same line; the two become one beam
// from the outer end of the one to the outer end of the other, with the first's record, section
// and id, and it stays picked for the next join. The removal of both and the write of the joined
// beam are one drawing batch: a failed write leaves the two beams as they were.
#include <optional>
#include <string>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/records.h"

namespace planeditor::commands::edit {

inline constexpr const char* kJoinGuide = "結合させる梁を指定して下さい(左クリック：選択)";
inline constexpr const char* kJoinSecondGuide = "結合させる梁を指定して下さい(左クリック：選択　/ 右クリック：選択解除)";
inline constexpr const char* kJoinCrossed = "指定の2部材を結合する事は出来ません。不正な結合です。";

class BeamJoinCommand : public Command {
 public:
  BeamJoinCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  void finish() override;

 private:
  struct Picked {
    std::string group;
    model::member::SpBeamInf record;
    int listIdx = 0;
    // A beam of no section is built at the width measured on its outline.
    std::optional<double> measuredWidth;
  };
  std::optional<Picked> pick(double x, double y);
  bool join(const Picked& b);
  void show(const std::string& group, bool picked);

  CommandManager& manager_;
  place::PlaceServices& s_;
  std::optional<Picked> first_;
};

// The width of a beam measured on its outline: the first outline edge crossing its base line;
// with two points or fewer, the distance of the first two. nullopt without an outline.
std::optional<double> measuredBeamWidth(const platform::cad::Document& plan, const std::string& group,
                                        platform::cad::ElementNo baseLine);

}  // namespace planeditor::commands::edit
