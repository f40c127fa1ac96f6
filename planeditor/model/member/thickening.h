#pragma once
// Thickening (増打) of member faces: which face an outline edge of a column, beam or wall stands
// for and what that face holds, and the automatic thickness of a column face, a beam's end side,
// its bottom or its top, worked out from the columns, beams and slabs around it. Nothing here
// changes the drawing or a record.
#include <optional>
#include <string>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

// The face an outline edge stands for. side is unset for an end of a beam or wall and for a
// member kind without faces; the other fields are the face's thickening data, empty (0) when
// the face is not thickened.
struct PlusEdgeInf {
  std::optional<I2> side;
  std::string thickness;
  std::string length;
  std::string distance;
  I2 fromRight = 0;
};

// The member's face for the outline edge a-b (either way round, ends within 1). A round column
// (two circles or more) answers face 1 for any edge. nullopt when the edge is not on the
// outline, the group is no member or its record cannot be read (or, for a beam or wall, its
// section entry found on the storey).
std::optional<PlusEdgeInf> GetPlusDispInf(const platform::cad::Document& drawing, SpProperty& scratch,
                                          const start::StartData& data, int floor, const std::string& group,
                                          platform::cad::Point a, platform::cad::Point b);

// What the automatic routines found. The screen stores text for Found and NothingFound (an
// empty text clears the face), shows text for Refused and stores empty, and leaves the row as it
// was on Failed (a record, intersection or section that cannot be read).
struct AutoPlus {
  enum class State { Found, NothingFound, Refused, Failed };
  State state = State::NothingFound;
  std::string text;

  bool ok() const { return state != State::Failed; }
  // What goes into the face's row.
  std::string thickness() const { return state == State::Found ? text : std::string(); }
};

inline constexpr const char* kPlusConnectedRefusal = "指定の位置に接続部位が存在する為、増打自動設定は出来ません";

// The drawing and storey the automatic routines search: the section entries of the storey, the
// members on its mark layer (its element layer follows). The drawing's selection is put back.
struct PlusContext {
  platform::cad::Document& drawing;
  const start::StartData& data;
  int floor = 0;
  int markLayer = 0;
};

// Column face 1 to 4 (top, right, bottom, left of the unturned outline): how far the thickened
// sides of the beams running along the face at the column's intersection stand out beyond it.
// Refused when a beam leaves the column through that face.
AutoPlus AutoPlusPillar(PlusContext& c, const std::string& group, const SpPillarInf& record, int face);

// Beam side 0 (left) or 1 (right): how far the end corners on that side stand back from the
// faces (with their thickening) of the columns at the beam's intersections.
AutoPlus AutoPlusBeamEnd(PlusContext& c, const std::string& group, const SpBeamInf& record, int side);

// Beam face 2 (bottom) or 3 (top): how far the beam's bottom stands above the bottom of the
// footing slabs it lies on, or the top of the floor slabs it lies on above the beam's level.
// Level texts that are not empty stand for the record's start and end levels.
AutoPlus AutoPlusBeamSide(PlusContext& c, const std::string& group, const SpBeamInf& record, int face,
                          const std::string& startLevel, const std::string& endLevel);

// The number a text begins with (after blanks; "12abc" 12, "abc" and "" 0).
double plusNumber(const std::string& text);
// A number in its shortest decimal form (at most 15 significant digits).
std::string plusText(double value);

}  // namespace planeditor::model::member
