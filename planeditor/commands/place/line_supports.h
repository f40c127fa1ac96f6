#pragma once
// Where a line member placed through a point of a line ends: the nearest intersections on either
// side of the point that carry a supporting member. Single placement and the member copy ask
// for different supports; the rule says which.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/group_names.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/placement.h"
#include "platform/cad/document.h"

namespace planeditor::commands::place {

// An end of a new member: its intersection.
struct EndPoint {
  platform::cad::ElementNo elm = 0;
  model::member::I4 id = 0;
  double x = 0, y = 0;
  platform::cad::Point point() const { return {x, y}; }
};
inline EndPoint endPointOf(const model::member::CrospInf& c) { return EndPoint{c.ElmNo, c.PointNo, c.X, c.Y}; }

// The member met at an end: kind (1 footing, 5 column, 6 set-back column, 7 beam, 8 wall; -1
// none; 0 a free end), id, the line it lies on, its group.
struct EndMember {
  model::member::I2 kind = -1;
  model::member::I4 id = 0;
  model::member::I2 lineKind = 0;
  model::member::I4 lineNo = 0;
  std::string group;
};

struct Support {
  EndPoint point;
  EndMember member;
};

// What carries a line member at an intersection, by priority: columns, set-back columns (by
// their head or their foot), isolated footings, then the line members of the kinds listed
// passing through, then those ending there. A member passing through on the member's own line
// carries nothing: the search goes on past it.
struct SupportRule {
  bool columns = false;
  bool setBacks = false;
  bool setBackHead = true;
  bool footings = false;
  std::vector<int> lineKinds;  // among 7, 2, 8, 9, in that order
};

// The drawing and records the search reads, on the current storey's mark layer.
struct SupportSearch {
  const platform::cad::Document& plan;
  model::member::SpProperty& property;
  model::member::SpGroupIndex* index = nullptr;
  int markLayer = 0;
};

// The member of the element as an end names it; false when it cannot be read or has no group.
bool memberRef(const SupportSearch& s, platform::cad::ElementNo elm, EndMember& out);

// The supporting member at the intersection; nullopt when none (skip set when the search is
// to go on past a member of the line itself, or the intersection cannot be read).
std::optional<platform::cad::ElementNo> supportAt(const SupportSearch& s, platform::cad::ElementNo cross,
                                                  const model::member::BlineInf& line, const SupportRule& rule,
                                                  bool& skip);

// The supports before and after the point along the line (start side first); false when the
// point has no intersection on a side or no support up to the line's end there.
bool getSupportsAroundPoint(const SupportSearch& s, platform::cad::ElementNo line, platform::cad::Point at,
                            const SupportRule& rule, std::array<Support, 2>& out);

// The grid lines at the point, then the auxiliary lines; withHidden: the auxiliary lines hidden
// on the storey too, shown for the search only. Empty when none.
std::vector<platform::cad::ElementNo> linesAtPoint(model::EditorContext& context, model::member::PickContext& pick,
                                                   platform::cad::Point at, bool withHidden);

}  // namespace planeditor::commands::place
