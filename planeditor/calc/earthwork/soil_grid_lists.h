#pragma once
// The grid of the earthwork drawing as the earthwork calculation reads it: the intersections and
// the grid and auxiliary lines in a fixed order, and the position labels ("X1-X2", "Y3+") the
// earthwork files carry as the place of each quantity.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/grid/grid_model.h"
#include "platform/cad/document.h"

namespace planeditor::model::grid {
class GridOps;
}

namespace planeditor::calc::earthwork {

// A bracket of grid-line indices around a coordinate: (i, -1) on line i, (i, j) between i and j,
// (-1, j) before the first line j, (i, i) beyond the last line i, (-1, -1) no line at all.
struct GridBracket {
  int lo = -1, hi = -1;
  friend bool operator==(const GridBracket&, const GridBracket&) = default;
};

struct SoilCrospInf {
  platform::cad::ElementNo element = 0;
  int id = 0;
  double x = 0, y = 0;
  int pointKind = 0;  // the point's class: 1 on an X and a Y grid line
  int pointFlag = 0;  // the point's link: 0 on grid lines
  GridBracket xb, yb;
  std::string xLabel, yLabel;
};

struct SoilBlineInf {
  int kind = 0;  // -2 Y grid line, -1 X grid line, 2 to 4 auxiliary lines, 5 auxiliary arc
  int id = 0;
  platform::cad::ElementNo element = 0;
  std::string name;
  double angle = 0;  // straight lines: from the first end to the second, 0 to under 360
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double cx = 0, cy = 0, radius = 0, startAngle = 0, endAngle = 0;  // arcs
  std::vector<int> points;  // the intersections on it in order along it: list index, or -1
  // Where each of points lies, side by side, so that a look along the line reads one short list
  // instead of an intersection record per point; empty for lists made by hand (read the records).
  std::vector<platform::cad::Point> places;
  // The line's figure as the lists were read; valid only while the drawing stays as it was then.
  const platform::cad::Element* figure = nullptr;
};

// The label of one bracket over the direction's line names: X "X2", "X1<-", "X5->", "X1-X2";
// Y "Y2", "Y1-", "Y4+", "Y1-Y2". nullopt for (-1, -1) or an index without a name.
std::optional<std::string> bracketLabel(const GridBracket& b, const std::vector<std::string>& names, bool x);

struct SoilLabels {
  std::string x, y;
  int positionType = 0;
  friend bool operator==(const SoilLabels&, const SoilLabels&) = default;
};

// A member lying along a line from intersection s to e: its labels and position type (0 along a Y
// grid line, 1 along an X grid line, 2 elsewhere, 3 elsewhere and reaching outside the grid).
SoilLabels lineMemberLabels(const SoilCrospInf& s, const SoilCrospInf& e, int lineKind,
                            const std::vector<std::string>& xNames, const std::vector<std::string>& yNames);

// An area's labels from its box over the ordered line list (Y grid lines first, then X); nullopt
// when the list does not start with Y and X grid lines or the box has no bracket in a direction.
std::optional<SoilLabels> areaLabels(double xmin, double ymin, double xmax, double ymax,
                                     const std::vector<SoilBlineInf>& lines);

// The intersections in calculation order: grid crossings in grid order, then the others by
// ascending Y (X for Y within 1). nullopt when two entries compete for one grid crossing.
std::optional<std::vector<SoilCrospInf>> orderCrosps(const std::vector<SoilCrospInf>& read, std::size_t xCount,
                                                    std::size_t yCount);
// The lines in calculation order: Y grid lines, X grid lines (each in the definition's order),
// then kinds 3, 2, 5 and 4. nullopt when the grid lines do not match the definition or a kind is
// unknown. The intersection indices in points are not touched.
std::optional<std::vector<SoilBlineInf>> orderBlines(const std::vector<SoilBlineInf>& read,
                                                     const model::grid::GridModel& grid);

struct SoilGridLists {
  std::vector<SoilCrospInf> crosps;
  std::vector<SoilBlineInf> blines;
  std::vector<std::string> xNames, yNames;
  // The index in blines of the first line of that kind and id; -1 none.
  int lineOf(int kind, int id) const;
  // Each line's kind, id and index by kind and id, the first of each kept, made with the lists:
  // a member's or an edge's line is found without a walk of every line. Lists made another way
  // (without it, or another size) are walked.
  std::vector<std::array<int, 3>> lineIds;
  void indexLines();
};

// The lines through each intersection of the lists, with the intersection's place on each, in
// line-list order: made once, so that a member's ends find the lines crossing there without a
// walk of every line.
class SoilLinesThrough {
 public:
  struct On {
    int line = 0;
    int position = 0;  // the first place of the intersection in the line's points
  };
  // The lists must outlive the lookup and stay as they are.
  explicit SoilLinesThrough(const SoilGridLists& grid);
  // The lines through the intersection, ascending; none for an index out of the list.
  const std::vector<On>& at(int point) const;
  // The first place of the point in the line's points, -1 when it is not there.
  int position(int line, int point) const;

 private:
  const SoilGridLists& grid_;
  std::vector<std::vector<On>> through_;
};

// Reads and orders both lists from the earthwork drawing (the operations work on it); nullopt (with the
// reason) when there is no intersection or line, a point has no grid line in a direction, a
// layer is missing or an ordering fails.
std::optional<SoilGridLists> makeSoilGridLists(const platform::cad::Document& soil, const model::grid::GridOps& ops,
                                               const model::grid::GridModel& grid, std::string* reason = nullptr);

}  // namespace planeditor::calc::earthwork
