#pragma once
// Carrying an edit over to the members attached to the edited one: the line members ending at a
// rewritten member are rebuilt so that their ends follow it, the columns standing at the same
// grid point on other storeys are kept flush with an edited column, and two beams or walls
// placed one after the other in one stroke are joined at their corner.
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// What the model cannot decide about the display after a rebuild: whether the kind is shown
// (unset: shown), the fill of a group and the stacking of the fills (unset: nothing happens).
struct FollowDisplay {
  std::function<bool(int kind)> kindShown;
  std::function<void(const std::string& group)> drawSpFill;
  std::function<void()> setSpZOrder;
};

// Calls f with the part of the edit record that carries a member of the kind; false for a kind
// outside 1 to 15.
template <class F>
bool withEditPart(SpEditInf& e, int kind, F&& f) {
  switch (kind) {
    case kFoundation: f(e.FndEdit); return true;
    case kAreaFoundation: f(e.AreaFndEdit); return true;
    case kBaseFloor:
    case kFloor: f(e.FloorEdit); return true;
    case kPillar: f(e.PillarEdit); return true;
    case kSBPillar: f(e.SBPillarEdit); return true;
    case kBeam: f(e.BeamEdit); return true;
    case kWall: f(e.WallEdit); return true;
    case kParapet: f(e.ParapetEdit); return true;
    case kStairs: f(e.StairsEdit); return true;
    case kOpenWallSize:
    case kOpenWallFits: f(e.OpenWallEdit); return true;
    case kOpenBaseFloor:
    case kOpenFloor: f(e.OpenFlrEdit); return true;
    case kSleeve: f(e.SleeveEdit); return true;
    default: return false;
  }
}

// Reads the member of the figure into the kind's part of the edit record, with its group name
// and its entry on the storey (ListIdx, -1 when none is found). False when the figure holds no
// record of the kind or belongs to no group.
bool ReadSpEdit(BuildContext& c, int kind, platform::cad::ElementNo element, int floor, SpEditInf& edit);

// The grid intersections a member stands on: a footing's or column's point, a set-back column's
// foot and head, a line member's intersections from its first end to its last. Empty for other
// kinds or a figure without a readable record.
std::vector<platform::cad::ElementNo> GetSpOnBline(BuildContext& c, int kind, platform::cad::ElementNo element);

// The storey of a member group: the first storey whose floor name followed by "_" begins the
// layer name of the group's first text; -1 when none.
int GetSpGroupFlrIdx(const platform::cad::Document& drawing, const start::StartData& data, const std::string& group);

// Rebuilds, after the member edit.NewGroupName was rewritten, the line members that end at its
// grid points: beams and walls ending at a column's or set-back column's points, members of the
// same kind ending at a line member's points. Hidden kinds stay hidden; refresh repaints the
// fills and re-stacks them. Always true.
bool RemakeConnectSpart(BuildContext& c, int kind, const SpEditInf& edit, bool refresh,
                        const FollowDisplay* display = nullptr);

// Moves the columns standing at the edited column's grid point on every storey so that the faces
// its storey-copy alignment (Point.SCopy) names stay in line with it, rebuilding the members that
// end at them. False (nothing changed) when the column stands on no grid point.
bool ReplaceSamePointPillar(BuildContext& c, const SpEditInf& edit, const FollowDisplay* display = nullptr);

// Records that the previous member of a stroke (an element of it in first) and the new one (in
// second), beams (7) or walls (8), meet at a corner at the point, and rebuilds them: the
// previous member runs on to the new one's far face; a beam also records the previous beam at
// its own end. Members in one line, or a previous member already linked at that end, are left
// alone (false). On success first and second name the rebuilt members' texts (second stays for
// walls).
bool LinkLineSpart(BuildContext& c, int kind, platform::cad::ElementNo& first, platform::cad::ElementNo& second,
                   platform::cad::Point at);

// The record figure the stroke goes on from: the last text of the group, else its first figure.
platform::cad::ElementNo lastTextOfGroup(const platform::cad::Document& drawing, const std::string& group);

}  // namespace planeditor::model::member
