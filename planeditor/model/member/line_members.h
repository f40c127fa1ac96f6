#pragma once
// The line members (continuous footings, beams, walls, parapets): the grid and auxiliary lines
// they lie on, where their ends stop at the members they meet, their builders, and their
// placement and rewrite.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

inline constexpr const char* kGridLineLayer = "通り芯層";
inline constexpr const char* kAuxLineLayer = "任意通り芯層";

// A grid or auxiliary line as its element carries it (line kind at byte 0, line id at 2).
struct BlineInf {
  platform::cad::ElementNo ElmNo = 0;
  I2 LineKind = 0;
  I4 LineNo = 0;
};

// The line of the element: a line or arc of "通り芯層" or "任意通り芯層" with a kind of -2 to 5
// (arcs only of kind 5) and an id; nullopt otherwise.
std::optional<BlineInf> GetBlineInf(const platform::cad::Document& drawing, platform::cad::ElementNo element);
// The line of that kind and id (grid lines on "通り芯層", the others on "任意通り芯層").
std::optional<BlineInf> FindBline(const platform::cad::Document& drawing, I2 lineKind, I4 lineNo);
// The intersections lying on the line (within 1 of it), in order along it: a straight line
// from its first point on, an arc counter-clockwise from its start.
std::vector<platform::cad::ElementNo> GetCrospOnBline(const platform::cad::Document& drawing,
                                                      platform::cad::ElementNo line);
// The grid and auxiliary lines both intersections lie on.
std::vector<platform::cad::ElementNo> GetBlineOf2Point(const platform::cad::Document& drawing,
                                                       platform::cad::ElementNo p1, platform::cad::ElementNo p2);

// The line part of the current record of a line kind.
SpLineInf& currentLine(SpProperty& property, int kind);

// Swaps the start and end data of the kind's current record: the points, end members, offsets
// and end modes (beams also their end types and haunches); the levels stay where they are.
void ReverseLineSpInf(int kind, SpProperty& property);

// Where the ends of the line member in the kind's current record stop at the members met at its
// intersections. Offsets of the ends that were worked out replace those in endX and endY; the
// record's end members (and a wall's ConPoint) are updated. False when the line cannot be read
// or the members cannot be looked up; nothing is drawn.
bool SetLineSpEnds(BuildContext& c, int kind, platform::cad::ElementNo line, const CrospInf& start,
                   const CrospInf& end, std::array<double, 2>& endX, std::array<double, 2>& endY);

// The builders. points: the start and end intersections; line: the grid or auxiliary line.
bool DrawBeam(BuildContext& c, std::array<platform::cad::ElementNo, 2> points, platform::cad::ElementNo line,
              int listIdx, SpBeamInf& record, const std::string& oldGroup, const std::string& newGroup);
bool DrawWall(BuildContext& c, std::array<platform::cad::ElementNo, 2> points, platform::cad::ElementNo line,
              int listIdx, SpWallInf& record, const std::string& oldGroup, const std::string& newGroup);
bool DrawAreaFoundation(BuildContext& c, std::array<platform::cad::ElementNo, 2> points,
                        platform::cad::ElementNo line, int listIdx, SpAreaFoundationInf& record,
                        const std::string& oldGroup, const std::string& newGroup);
bool DrawParapet(BuildContext& c, std::array<platform::cad::ElementNo, 2> points, platform::cad::ElementNo line,
                 int listIdx, SpParapetInf& record, const std::string& oldGroup, const std::string& newGroup);

// MakeSpart and PutSpart of the line kinds (see placement.h for the results).
int MakeLineSpart(BuildContext& c, int kind, SpPutInf& put);
int PutLineSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                 const std::string& newGroup);

}  // namespace planeditor::model::member
