#pragma once
// Building members on the current storey: the grid intersections members stand on, the members
// already attached at an intersection, and the placement of the point members (isolated
// footings and columns) with their builders.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/edit_record.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

inline constexpr const char* kCrossPointLayer = "通り芯交点層";

// A grid intersection as its point element carries it (kind 1 at byte 0, point id at 2, crossing
// flag at 6, line relation at 8).
struct CrospInf {
  platform::cad::ElementNo ElmNo = 0;
  I4 PointNo = 0;
  double X = 0;
  double Y = 0;
  I2 LineRelation = 0;
  I2 CrossFlag = 0;
};

// The intersection of the element (or, for element 0, of the point id); nullopt when it is none.
std::optional<CrospInf> GetCrospInf(const platform::cad::Document& drawing, platform::cad::ElementNo element,
                                    I4 pointId = 0);

// Everything a builder works with: the drawing, the section lists, the current records, the id
// counters and the current storey's mark layer (its element layer is the next number).
struct BuildContext {
  platform::cad::Document& drawing;
  const start::StartData& data;
  SpProperty& property;
  SpIdCounters& counters;
  int markLayer = 0;
  SpGroupIndex* index = nullptr;
  // 1 while a rewrite keeps the end data of a line member; new members work them out anew.
  I2 keepLineEnds = 0;
  int floor = 0;               // the current storey's index, for its section entries
  double stairTextSize = 800;  // the stairs mark's diameter (plan setting "Stair", "TextSize")
  double footingSlabLevel = 0; // the level a new footing slab's slope levels start from
  // The entry a new member (a line member, an isolated footing or a column) is built from
  // instead of its list's, and named after: a member of no section ("未") built at a size
  // measured on it (undefinedSection in model/reference/conversion_tables.h makes one). The
  // section lists are never written.
  const start::SectionEntry* sectionOverride = nullptr;
  // Shows the auxiliary line a new line member is made on again on the current storey, its
  // name labels too, so a member never stands on a line hidden there. Unset: lines stay as
  // they are.
  std::function<void(platform::cad::ElementNo line)> showLine = nullptr;
  int elementLayer() const { return markLayer + 1; }
};

// The members attached at one intersection, by the grid point ids their records hold; counts
// always the full number, lists only in collect mode. Line-member lists: [0] ends at the point,
// [1] passes through it.
struct ConnectSpartList {
  std::vector<platform::cad::ElementNo> FndElm, PlrElm, SBPlrElm, SBPlr2Elm;
  std::array<std::vector<platform::cad::ElementNo>, 2> BmElm, WlElm, AFndElm, ParaElm;
  int FndCnt = 0, PlrCnt = 0, SBPlrCnt = 0, SBPlr2Cnt = 0;
  std::array<int, 2> BmCnt{}, WlCnt{}, AFndCnt{}, ParaCnt{};
};

// False only when the intersection cannot be read. The searched layers are the given mark layers.
bool GetBlnPointSpart(const platform::cad::Document& drawing, SpProperty& property,
                      platform::cad::ElementNo crossElm, const std::vector<int>& markLayers, ConnectSpartList& list,
                      bool collect);

// The footing outline of the shape type about its centre (A along X, B along Y, the cuts D and
// E), closed: the last point repeats the first, edge i carries face i + 1. Nullopt for shapes
// that cannot be drawn.
std::optional<std::vector<platform::cad::Point>> footingOutline(int shape, platform::cad::Point centre, double a,
                                                                double b, double d, double e);

// The builders of isolated footings and columns. A rewrite names the old group; its figures go
// once the new ones are drawn and written. False draws nothing and leaves the old member.
bool DrawFoundation(BuildContext& c, platform::cad::ElementNo crossElm, int listIdx, SpFoundationInf& record,
                    const std::string& oldGroup, const std::string& newGroup);
bool DrawPillar(BuildContext& c, platform::cad::ElementNo crossElm, int listIdx, SpPillarInf& record,
                const std::string& oldGroup, const std::string& newGroup);

// Places a new member from the placement record: 0 built (GroupName set), 1 refused because a
// member of the kind already stands there, -1 failed. Kinds without a placement here fail.
int MakeSpart(BuildContext& c, int kind, SpPutInf& put);

// Writes a member from the edit record: a rewrite of the member named GroupName (flag 0; the
// name after it, with the section the record now holds, goes to NewGroupName) or a new member
// (newMember not 0; the id is used up even when the build fails). 0 written, -1 failed. Kinds
// without a builder here fail.
int PutSpart(BuildContext& c, int kind, SpEditInf& edit, I2 keepEnds, I2 newMember);

}  // namespace planeditor::model::member
