#pragma once
// The members placed at a point rather than on the grid: stairs marks, and the members hosted
// by another one: wall openings (by size or by fitting) in walls and sleeves in beams.
#include <string>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// The stairs mark at (PosX, PosY): a circle of the "TextSize" setting as its diameter, the cross
// on its first build only, and the label. StairState counts the builds (0, 1, 2).
bool DrawStairs(BuildContext& c, int listIdx, SpStairsInf& record, const std::string& oldGroup,
                const std::string& newGroup);

// A wall opening (11 by size, 12 by the fitting at listIdx) across the wall that host belongs to,
// centred on the foot of (PosX, PosY); its group joins the wall's group.
bool DrawOpenWall(BuildContext& c, int kind, platform::cad::ElementNo host, int listIdx, SpOpenWallInf& record,
                  const std::string& oldGroup, const std::string& newGroup);

// A sleeve of the entry at listIdx across the beam that host belongs to; its group joins the
// beam's group.
bool DrawSleeve(BuildContext& c, platform::cad::ElementNo host, int listIdx, SpSleeveInf& record,
                const std::string& oldGroup, const std::string& newGroup);

// The members a beam or wall hosts (the groups nested in its group that are not its own
// sub-groups).
std::vector<std::string> hostedGroups(const platform::cad::Document& drawing, const std::string& hostGroup);

// MakeSpart and PutSpart of kinds 10, 11, 12 and 15; never refused with 1.
int MakeOtherSpart(BuildContext& c, int kind, SpPutInf& put);
int PutOtherSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                  const std::string& newGroup);

bool isOtherKind(int kind);

}  // namespace planeditor::model::member
