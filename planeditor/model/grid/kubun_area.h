#pragma once
// The category (区分) areas of the plan: the points the grid lines cut out of a storey (their
// crossings, the segments between neighbouring crossings, the cells between four lines, the end
// pieces beyond the outermost crossings and the cells outside), each with its category, "1"
// until the user gives another. The table is the grid model's (GridModel::kubun); its `axis`
// field holds what the point stands for (KubunPoint).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/grid/grid_ops.h"

namespace planeditor::model::grid {

enum KubunPoint : int {
  kKubunCrossing = 0,  // a grid crossing; its X and Y are the cell boundaries
  kKubunSegment = 1,   // the middle of a grid-line segment between two neighbouring crossings
  kKubunCell = 2,      // the centre of an inner cell
  kKubunEndPiece = 3,  // the middle of a line's end piece beyond its outermost crossing
  kKubunOuterCell = 4, // the centre of a cell beyond the outermost lines, the corners included
};

inline constexpr const char* kKubunDefault = "1";

// The entry that decides the category of a point on a storey: one at the point itself, else one
// on the segment or inside the cell around it; nullopt (category "1") when none does.
std::optional<int> findKubun(const std::vector<KubunLine>& table, int floor, platform::cad::Point p);
std::string kubunString(const std::vector<KubunLine>& table, int floor, platform::cad::Point p);

// A label of the category window: the category text at the point on "通り芯交点層", colour 31,
// 200 high, its user area holding the entry it shows (the category, then I2 type at 2n + 1,
// I2 storey at 2n + 3, R8 X at 2n + 5 and Y at 2n + 13 for a category of n characters).
struct KubunLabel {
  std::string text;
  std::int16_t type = 0;
  std::int16_t floor = 0;
  double x = 0;
  double y = 0;
  friend bool operator==(const KubunLabel&, const KubunLabel&) = default;
};
// nullopt for an element without a readable label area.
std::optional<KubunLabel> readKubunLabel(const platform::cad::Document& drawing, platform::cad::ElementNo label);
// False (the area as it was) for a missing element or a text without a CP932 form.
bool writeKubunLabel(platform::cad::Document& drawing, platform::cad::ElementNo label, const KubunLabel& entry);

// Appends the entry (category "1") unless the table decides the point already. With a label
// drawing, the point's label (the deciding entry's category, or "1") is drawn there; the
// label's element, 0 when none was drawn.
platform::cad::ElementNo addKubunPoint(std::vector<KubunLine>& table, int floor, platform::cad::Point p, int type,
                                       platform::cad::Document* labels = nullptr);

// Appends the storey's entries built from the grid lines of the plan; points the table decides
// already keep their entries and categories. With a label drawing every point built, added or
// decided already, gets its label there. False when the grid could not be read (the entries
// appended before stay).
bool makeKubunArea(GridOps& plan, int floor, std::vector<KubunLine>& table, platform::cad::Document* labels = nullptr);

// A span change as the category points follow it: the grid line at `from` (along X when alongX,
// else along Y) and everything beyond it (on the rising side) moved by d; the points between it
// and the line before it at `before`, the middles of the span, move by half as much.
struct KubunSpanMove {
  bool alongX = true;
  double before = 0;
  double from = 0;
  double d = 0;
};
// Where an old entry's point lies after the span move.
platform::cad::Point movedKubunPoint(const KubunLine& entry, const KubunSpanMove& move);

// After a grid edit: the table of every storey that has entries built again; storeys without
// entries stay without. With keep, each point built takes the category of the old entry of its
// storey and kind at its place (the old points moved first when a span move is given): the
// categories of the points the edit left where they were stay, a point the edit made anew is
// "1". Without keep every category is "1" (a grid made anew).
bool remakeKubunArea(GridOps& plan, bool keep = false, const std::optional<KubunSpanMove>& move = std::nullopt);

}  // namespace planeditor::model::grid
