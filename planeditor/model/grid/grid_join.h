#pragma once
// Joining two lines that lie on one straight line (or a line and an arc, when another routine
// asks) into one auxiliary line from the two ends farthest apart. The members that referred to
// either line refer to the new one afterwards; the old lines and their names go.
#include <optional>
#include <utility>

#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::model::grid {

// The second pick of a join: a line, not the first, parallel to it (their unit directions' dot
// product within 0.0001 of ±1) and passing within 1 of the first's start point.
bool joinable(const platform::cad::Document& doc, platform::cad::ElementNo first, platform::cad::ElementNo candidate);

// The outer ends of the two elements: E1 the end farthest from the first element's start, E2
// the end farthest from E1 (the earlier on equal distances); nullopt when either is no line or
// arc.
std::optional<std::pair<platform::cad::Point, platform::cad::Point>> joinEnds(const platform::cad::Document& doc,
                                                                              platform::cad::ElementNo first,
                                                                              platform::cad::ElementNo second);

enum class JoinResult { Joined, LineBetween, Failed };

// Joins the two elements. checkBetween refuses a join when another line lies along the joined
// segment. The whole join is one batch of the drawing: when the new line cannot be made the
// old lines are back as they were. made: the new line's element.
JoinResult joinBlines(GridOps& ops, platform::cad::ElementNo first, platform::cad::ElementNo second, bool checkBetween,
                      platform::cad::ElementNo* made = nullptr);

}  // namespace planeditor::model::grid
