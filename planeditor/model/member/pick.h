#pragma once
// Picking and selecting members and grid elements: the candidates at a point or inside a
// rectangle of the plan (or earthwork) drawing, narrowed by a kind list, one of them taken by
// distance or by the user's choice.
//
// Kind list: all codes 0 or above are member kinds (earthwork part kinds on the earthwork
// drawing), 0 accepting any kind; all negative codes are grid elements (-1 grid and auxiliary
// lines, -2 grid lines, -3 auxiliary lines, -4 grid intersections); mixed signs or an empty list
// pick nothing.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

inline constexpr const char* kMemberFillLayer = "部位塗り潰し層";

// The grid codes of a kind list.
enum GridPick : int {
  kPickLines = -1,      // grid and auxiliary lines
  kPickGridLines = -2,  // grid lines
  kPickAuxLines = -3,   // auxiliary lines
  kPickPoints = -4,     // grid intersections and free points
};

// One picked thing: the member's kind (a grid line's line kind, 1 for an intersection), its
// group element (a grid element: the element itself) and its group name (empty for grid
// elements).
struct SpPickInf {
  I2 nKind = 0;
  platform::cad::ElementNo lElmNo = 0;
  std::string cGroup;
  friend bool operator==(const SpPickInf&, const SpPickInf&) = default;
};

// The candidates a listing gives, in the drawing's selection order.
struct SpCandidates {
  std::vector<I2> kinds;
  std::vector<platform::cad::ElementNo> elements;
  std::vector<std::string> groups;
  int count() const { return static_cast<int>(elements.size()); }
  void clear() { kinds.clear(), elements.clear(), groups.clear(); }
  void add(I2 kind, platform::cad::ElementNo element, std::string group) {
    kinds.push_back(kind), elements.push_back(element), groups.push_back(std::move(group));
  }
};

// The user's choice among several candidates: mode 1 a list of member groups, 0 a list of
// elements; the element chosen, 0 when the user cancelled.
using SpChoice = std::function<platform::cad::ElementNo(int mode, const std::vector<platform::cad::ElementNo>&)>;

// What the earthwork model tells of an element of its drawing: the part's kind, its id and
// whether an overall excavation (kind 36) is of its second variant (then counted as kind 38).
struct SoilSpartInf {
  I2 kind = 0;
  I4 id = 0;
  bool secondVariant = false;
};
using SoilPartReader =
    std::function<std::optional<SoilSpartInf>(const platform::cad::Document&, platform::cad::ElementNo)>;

// Where and how a pick looks.
struct PickContext {
  PickContext(platform::cad::Document& d, SpProperty& p, std::string storey = {})
      : drawing(d), property(p), storeyName(std::move(storey)) {}
  platform::cad::Document& drawing;
  SpProperty& property;
  // The current storey's horizontal name (its "_mark層" and "_element層" layers).
  std::string storeyName;
  // Hit tolerance of a point pick, in drawing units.
  double aperture = 1;
  // The quick-edit switch: 1 takes the nearest of several candidates without asking.
  I2 quickEdit = 0;
  SpChoice choose;
  SpGroupIndex* index = nullptr;
  // The earthwork drawing: its current storey's 1-based number ("<n>_soil層") and the part
  // reader of the earthwork model. Without a reader no earthwork part is listed.
  int soilStoreyNo = 0;
  SoilPartReader soilPart;
  // A rectangle also takes the elements crossing its sides, not only those wholly inside.
  bool crossing = false;
  // A member group a point pick passes over, as if it were not there (compared without regard
  // to letter case); empty: none.
  std::string passedOver;
};

// Members of the kinds in the rectangle (a point: both corners the same) on the current storey's
// two layers and the fill layer, one candidate per member (its first element met). False when
// one of the three layers is missing or the kind list is not of members.
bool ListSpElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
               SpCandidates& out);
// Grid lines, auxiliary lines and intersections in the rectangle, one candidate per element.
// False when nothing could be searched for (no wish, no layer).
bool ListBlnElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                SpCandidates& out);
// The earthwork twins, on the earthwork drawing.
bool ListSoilElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                 SpCandidates& out);
bool ListSoilBlnElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs,
                    std::array<double, 2> ys, SpCandidates& out);

// Exactly one member or grid element at the point. lineElm > 0 keeps only candidates that cross
// it (never the line itself, nor excluded unless the line is an arc). True when one was taken.
bool PickSpElm(PickContext& c, const std::vector<I2>& kinds, double x, double y, SpPickInf& result,
               platform::cad::ElementNo lineElm = 0, platform::cad::ElementNo excluded = 0);
// Every member or grid element inside the rectangle; true when at least one was found.
bool SelectSpElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
                 std::vector<SpPickInf>& results);
bool PickSoilElm(PickContext& c, const std::vector<I2>& kinds, double x, double y, SpPickInf& result);
bool SelectSoilElm(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs,
                   std::array<double, 2> ys, std::vector<SpPickInf>& results);


// --- Gathering members by rectangles and single picks ----------------------------------------------
// Editing commands gather the members they act on with rectangles and single picks, keep them
// in the order gathered and show them selected (highlighted) on the drawing meanwhile.

// Which members a rectangle takes: Reported, every member the search reports (one of its
// figures wholly inside the rectangle); WhollyInside, only those whose tested points all lie
// inside it; Crossing, the reported ones and those with a figure crossing the rectangle's sides.
enum class RectRule { Reported, WhollyInside, Crossing };

// Called for each candidate of a rectangle with the first member of the new selection (the
// candidate itself while none is kept); false refuses the whole rectangle.
using SpKindCheck = std::function<bool(const SpPickInf& candidate, const SpPickInf& first)>;

struct RectOptions {
  RectRule rule = RectRule::Reported;
  // The members gathered before stay, after the rectangle's (those it found again once).
  bool keepEarlier = true;
  // A rectangle that takes no member fails.
  bool noneFails = false;
  SpKindCheck kindCheck;
  // The highlight look of the gathered members' elements; false selects them only.
  bool highlight = true;
};

// The tested points of an element of a member for the wholly-inside rule: a polyline's
// vertices (nullopt, dropping the member, past ten); a line's ends and an arc's ends and middle
// (none while hidden); a circle's points at 0, 90, 180 and 270 degrees (none under radius 0.1);
// none for other types. With everyVertex a polyline is tested by all its vertices, however many
// (the earthwork's outlines, an overall excavation's of up to 201 points).
std::optional<std::vector<platform::cad::Point>> insideTestPoints(const platform::cad::Element& e,
                                                                  bool everyVertex = false);
// Every tested point of every element of the group lies in the box (a member with no tested
// point does); false when one of its elements cannot be read or tested.
bool memberWhollyInside(const platform::cad::Document& d, const std::string& group, const platform::cad::Rect& box,
                        bool everyVertex = false);

class MemberSelection {
 public:
  const std::vector<SpPickInf>& members() const { return members_; }
  int count() const { return static_cast<int>(members_.size()); }
  bool empty() const { return members_.empty(); }
  // By exact group name.
  bool contains(const std::string& group) const;
  void clear() { members_.clear(); }
  void add(SpPickInf member) { members_.push_back(std::move(member)); }

  // The members of the rectangle by the options, then (keepEarlier) the earlier ones it did not
  // find, shown anew. A refusal or an empty group fails: the selection is then emptied and its
  // look taken off.
  bool addRect(PickContext& c, const std::vector<I2>& kinds, std::array<double, 2> xs, std::array<double, 2> ys,
               const RectOptions& options = {});
  // The member at the point leaves the selection when it is in it and joins it otherwise; the
  // selection is shown anew whatever was found. False when nothing was picked. The pick takes
  // the user's choice among several candidates, never the quick edit's nearest.
  bool togglePick(PickContext& c, const std::vector<I2>& kinds, double x, double y, bool highlight = true);

  // Selects every visible element of every member that is not a fill (highlighted when asked),
  // after emptying the drawing's selection; false when a member's group has no elements.
  bool show(platform::cad::Document& d, bool highlight = true) const;
  // Gives every element of the drawing's selection its own look again and empties the selection.
  static void unshow(platform::cad::Document& d);

 private:
  std::vector<SpPickInf> members_;
};

}  // namespace planeditor::model::member
