#pragma once
// The placements of line members: beams (56) and walls (59) with their seven placement types,
// continuous footings (51) and parapets (62) with two. A line member lies on one grid or
// auxiliary line between two intersections; these commands find what the user clicked, where a
// new member attaches, which intersections carry supporting members, and build one member per
// span between supports. They keep a loop of their own beside the placer (placement_command.h):
// seven placement types, chains whose Backspace takes the last member off again, and the arrow
// keys' input of a free chain.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/place/line_supports.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/line_members.h"

namespace planeditor::commands::place {

inline constexpr const char* kNoPlace = "指定位置には部位を配置できる個所がありません";
inline constexpr const char* kDuplicateLine = "重複する芯が作成される可能性がある為、部位配置出来ません";

// What tells the four commands apart.
struct LineCommandKind {
  int kind = model::member::kBeam;
  std::string title;             // "梁", "壁", "連続基礎", "パラペット"
  bool sevenTypes = true;        // beams and walls; the others place singly or freely
  std::vector<int> pickKinds;    // member kinds a member pick accepts
  bool setBackHead = true;       // a set-back column attaches at its head (beams) or its foot
  bool levels = true;            // the ends take the level box's text
  int lastPutType = 4;           // the member type the editing commands offer first
};

LineCommandKind lineCommandKind(int kind);

// Face alignment option of the frame: 0 column top/left, 1 column bottom/right, 2 on the grid
// line, 3 column centre, 4 beam top/left, 5 beam centre, 6 beam bottom/right.
// (dx, dy) from the first column's offsets: the face of a member of width m flush with the
// column's face of sizes a across X and b across Y.
std::pair<double, double> GetFaceOffsetOnAxis(int option, double m, double a, double b, double x, double y,
                                              model::member::I2 lineKind);

class LineMemberCommand : public Command {
 public:
  LineMemberCommand(CommandManager& manager, PlaceServices& services, int kind);
  bool execute() override;

  // The beams made since the start (group names; empty for an attempt that made none).
  std::vector<std::string> placed() const;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  bool onText(const std::string& text, short button) override;
  void finish() override;

 private:
  struct Placed {
    std::string group;
    platform::cad::ElementNo auxLine = 0;
    platform::cad::ElementNo freePoint = 0;
    // The previous member of the chain as it was before this one was linked to it, so that
    // taking this one back leaves it unlinked again.
    int linkedKind = 0;
    model::member::SpEditInf linkedBefore;
  };
  enum class Type { AreaX, AreaY, Single, TwoMembers, Free, Cantilever, Parallel, Other };
  Type type() const;
  std::string readyGuide() const;
  std::string infoTitle() const { return p_.title + "配置 確認"; }
  platform::cad::Document& plan() { return s_.context.plan; }

  void cmdEnd(bool end);
  void fillPlaced();
  void undoLast();

  // The steps; false with beep -1 when the caller still has to report the failure.
  bool putInArea(platform::cad::Point a, platform::cad::Point b, int& beep);
  bool putOnLine(platform::cad::Point at, int& beep);
  // pickSecond false: the second end is ends_[1] with members_[1] as they stand.
  bool putBetweenSparts(platform::cad::Point at, int& beep, bool pickSecond = true);
  // Parallel placement: the second member, the distance, the line between both and the member.
  // True when the command goes back to its start (placed, failed or cancelled); false keeps it
  // waiting for another second member.
  bool putParallel(platform::cad::Point at, int& beep);
  void reselectFirst();
  bool putCantilever(platform::cad::Point at, int& beep);
  bool putFreeNext(platform::cad::Point at, int& beep);

  bool pickPutTarget(bool redraw, int pickKind, platform::cad::Point& at, platform::cad::ElementNo& elm,
                     EndPoint& point, EndMember& member, int& beep);
  // The grid lines crossing the rectangle (visible ones of "通り芯層"); nullopt without the layer.
  std::optional<std::vector<platform::cad::ElementNo>> gridLinesInArea(platform::cad::Point a, platform::cad::Point b);
  bool getSpartJointPoint(platform::cad::Point at, const model::member::SpartInf& member,
                          model::member::CrospInf& joint);
  bool getLineOf2Point(const EndPoint& a, const EndPoint& b, platform::cad::ElementNo& line, int& beep);
  bool getSupportsOnLine(platform::cad::ElementNo line, bool withMembers,
                         const std::vector<platform::cad::ElementNo>& given, std::vector<Support>& out);
  bool getSupportsAroundPoint(platform::cad::ElementNo line, platform::cad::Point at, std::array<Support, 2>& out);
  // What carries this kind: with footings and line members, or columns alone.
  SupportRule supportRule(bool footings, bool lineMembers) const;
  SupportSearch supportSearch() { return SupportSearch{plan(), s_.property, &s_.index, s_.markLayer()}; }
  // The member a support intersection carries, by priority; nullopt when it carries none (or
  // passes the search on).
  std::optional<platform::cad::ElementNo> supportAt(platform::cad::ElementNo cross, const model::member::BlineInf& line,
                                                    bool footings, bool lineMembers, bool& skip);
  int makeSpanSpart(platform::cad::ElementNo line, const EndPoint& a, const EndPoint& b, EndMember ma, EndMember mb,
                    std::string& group, int& beep);
  int makeSpansOnLine(platform::cad::ElementNo line, const std::vector<Support>& supports, int& beep);
  bool setFaceOffset(model::member::SpPutInf& put);
  bool memberRef(platform::cad::ElementNo elm, EndMember& out);

  CommandManager& manager_;
  PlaceServices& s_;
  LineCommandKind p_;
  int clicks_ = 0;
  int putType_ = 0;
  int listIdx_ = 0;
  platform::cad::Point first_{};
  platform::cad::Point start_{};
  platform::cad::ElementNo pickedLine_ = 0;
  std::array<EndPoint, 2> ends_{};
  std::array<EndMember, 2> members_{};
  std::vector<Placed> placed_;
  platform::cad::ElementNo pendingAux_ = 0, pendingFree_ = 0;
  // The record figure of the member made last in the free chain; 0 when none.
  platform::cad::ElementNo previous_ = 0;
};

// Registers 51, 56, 59 and 62. The services outlive the manager's commands.
void registerLineCommands(CommandContext& context);

}  // namespace planeditor::commands::place
