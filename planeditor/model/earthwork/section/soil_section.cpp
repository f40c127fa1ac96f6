#include "planeditor/model/earthwork/section/soil_section.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"

namespace planeditor::model::earthwork::section {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace mm = member;
namespace geom = platform::cad::geom;

namespace {

constexpr double kPi = std::numbers::pi;

double degreesOf(Point from, Point to) {
  double a = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
  if (a < 0) a += 360;
  return a;
}

// Counter-clockwise turn from angle a to angle b, radians in [0, 2π).
double ccwTurn(double a, double b) {
  double t = b - a;
  while (t < 0) t += 2 * kPi;
  while (t >= 2 * kPi) t -= 2 * kPi;
  return t;
}

// The distance along the line from the first station of the point's foot on it (signed before
// the first station on a straight line).
std::optional<double> alongLine(const SectionLine& line, Point p) {
  if (line.stations.size() < 2) return std::nullopt;
  const Point f = line.stations.front().at;
  if (line.kind == member::kAuxArc) {
    if (line.radius < 1) return std::nullopt;
    const double a0 = std::atan2(f.y - line.centre.y, f.x - line.centre.x);
    const double a = std::atan2(p.y - line.centre.y, p.x - line.centre.x);
    double t = ccwTurn(a0, a);
    // A point just before the first station reads as a small negative distance, not a whole turn.
    const double full = 2 * kPi * line.radius;
    double d = t * line.radius;
    if (d > line.length && d - full < 0 && full - d < full - line.length) d -= full;
    return d;
  }
  const Point e = line.stations.back().at;
  const double len = std::hypot(e.x - f.x, e.y - f.y);
  if (len < 1) return std::nullopt;
  return ((p.x - f.x) * (e.x - f.x) + (p.y - f.y) * (e.y - f.y)) / len;
}

double numberOr(const std::string& text, double fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end != text.c_str() ? v : fallback;
}

const std::string& groupOf(const Element& e) { return e.group.empty() ? e.heads : e.group; }

// The record figures of the listed elements, one per member, in list order.
std::vector<ElementNo> membersOf(const Document& d, const std::vector<ElementNo>& listed) {
  std::vector<ElementNo> out;
  std::vector<std::string> seen;
  for (const ElementNo no : listed) {
    const Element* e = d.element(no);
    if (!e) continue;
    const std::string& g = groupOf(*e);
    if (g.empty() || std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
    const ElementNo fig = mm::recordFigure(d, no);
    if (fig == 0) continue;
    seen.push_back(g);
    out.push_back(fig);
  }
  return out;
}

const mm::SpLineInf* lineOf(mm::SpProperty& p, int kind) {
  if (kind == mm::kBeam) return &p.current<mm::SpBeamInf>().Line;
  if (kind == mm::kAreaFoundation) return &p.current<mm::SpAreaFoundationInf>().Line;
  if (kind == mm::kWall) return &p.current<mm::SpWallInf>().Line;
  if (kind == mm::kParapet) return &p.current<mm::SpParapetInf>().Line;
  return nullptr;
}

// The member's line is the section line.
bool liesAlong(const Document& d, ElementNo fig, int kind, const SectionLine& line) {
  mm::SpProperty p;
  mm::I4 id = 0;
  if (mm::ReadSpUserArea(d, p, fig, kind, id) != 0) return false;
  const mm::SpLineInf* l = lineOf(p, kind);
  return l && l->LineKind == line.kind && l->LineNo == line.id;
}

bool earlierIn(const SectionLine& line, std::size_t s, int slot, ElementNo fig) {
  for (std::size_t i = 0; i < s; ++i)
    if (line.stations[i].member[static_cast<std::size_t>(slot)] == fig) return true;
  return false;
}

// Slots 1/2, 6/7, 8/9 and 10/11: the member along the line ending here, else the one crossing
// here. A crossing beam, wall or parapet that ends here, not passing through, is taken only
// while no beam lies along the line here and none crossing it was found.
void linearSlots(const Document& d, SectionLine& line, std::size_t s, int kind, int alongSlot,
                 const std::array<std::vector<ElementNo>, 2>& lists) {
  auto& st = line.stations[s];
  const bool last = s + 1 == line.stations.size();
  const auto ending = membersOf(d, lists[0]), passing = membersOf(d, lists[1]);
  for (const ElementNo fig : ending)
    if (liesAlong(d, fig, kind, line) && (!earlierIn(line, s, alongSlot, fig) || last)) {
      st.member[static_cast<std::size_t>(alongSlot)] = fig;
      break;
    }
  const auto crossing = [&](const std::vector<ElementNo>& from) {
    for (const ElementNo fig : from)
      if (!liesAlong(d, fig, kind, line) && !earlierIn(line, s, alongSlot, fig)) return fig;
    return ElementNo{0};
  };
  ElementNo cross = crossing(passing);
  if (cross == 0 && (kind == mm::kAreaFoundation || st.member[kSlotBeamAlong] == 0)) cross = crossing(ending);
  // Kept even beside one lying along the line here: that one may yet prove undrawable
  // (readUseSlots), and the crossing one is then drawn.
  st.member[static_cast<std::size_t>(alongSlot + 1)] = cross;
}

// The set-back column's record (and its id).
std::optional<mm::SpSBPillarInf> setBackOf(const Document& d, ElementNo fig, mm::I4* idOut = nullptr) {
  mm::SpProperty p;
  mm::I4 id = 0;
  if (fig == 0 || mm::ReadSpUserArea(d, p, fig, mm::kSBPillar, id) != 0) return std::nullopt;
  if (idOut) *idOut = id;
  return p.current<mm::SpSBPillarInf>();
}

// How many of the set-back column's two grid points are stations of the line.
int pointsOnLine(const SectionLine& line, const mm::SpSBPillarInf& c) {
  int n = 0;
  for (const auto& point : c.Point)
    n += point.PointNo != 0 && std::any_of(line.stations.begin(), line.stations.end(),
                                           [&](const SectionStation& st) { return st.pointNo == point.PointNo; });
  return n;
}

// Slots 4 and 5: a set-back column standing here with both points on the line, else one with only
// one point on it, standing here or ending here; one already in slot 4 at an earlier station is
// passed over. A crossing one gives way to one along the line.
void setBackSlots(const Document& d, SectionLine& line, std::size_t s, const std::vector<ElementNo>& standing,
                  const std::vector<ElementNo>& ending) {
  auto& st = line.stations[s];
  const auto pick = [&](const std::vector<ElementNo>& from, bool both) {
    for (const ElementNo fig : from) {
      const auto c = setBackOf(d, fig);
      if (!c || earlierIn(line, s, kSlotSBAlong, fig)) continue;
      if ((pointsOnLine(line, *c) == 2) == both) return fig;
    }
    return ElementNo{0};
  };
  st.member[kSlotSBAlong] = pick(standing, true);
  ElementNo cross = pick(standing, false);
  if (cross == 0) cross = pick(ending, false);
  st.member[kSlotSBCross] = cross;
}

// The root made from the member copy; nullopt when none.
std::optional<SoilSpartInf> rootOf(const Document& d, ElementNo fig) {
  const auto copy = readSoilUserArea(d, fig);
  if (!copy || copy->linkFlag == 0 || copy->linkedId <= 0) return std::nullopt;
  auto root = getSoilSpartInf(d, 0, copy->linkedId, copy->linkedKind);
  if (!root || root->kind != copy->linkedKind) return std::nullopt;
  return root;
}

const start::SectionEntry* entryOf(const SectionSource& s, int kind, const mm::SpSectionRef& sect) {
  const auto list = mm::spSectionList(kind);
  int index = -1;
  if (!list || !mm::SpListSearch(s.data, kind, s.floor, sect.KindCode, sect.Symbol, index) || index < 0) return nullptr;
  const auto& entries = s.data.sections[static_cast<std::size_t>(*list)];
  return static_cast<std::size_t>(index) < entries.size() ? &entries[static_cast<std::size_t>(index)] : nullptr;
}

double sizeAt(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

// The member turned across the section: its X and Y sizes swap.
bool turnedAcross(double memberAngle, double lineAngle) {
  double n = std::fabs(memberAngle - lineAngle);
  if (std::fabs(n - 180) < 1 || n > 180) n -= 180;
  return std::fabs(n - 90) < 1;
}

// The section reference of a member record of the kind.
const mm::SpSectionRef* sectionOf(mm::SpProperty& p, int kind) {
  switch (kind) {
    case mm::kFoundation: return &p.current<mm::SpFoundationInf>().Sect;
    case mm::kAreaFoundation: return &p.current<mm::SpAreaFoundationInf>().Sect;
    case mm::kPillar: return &p.current<mm::SpPillarInf>().Sect;
    case mm::kSBPillar: return &p.current<mm::SpSBPillarInf>().Sect;
    case mm::kBeam: return &p.current<mm::SpBeamInf>().Sect;
    default: return nullptr;
  }
}

// Empties, station by station and slot by slot, each slot whose member cannot be drawn: its
// record does not read as the slot's kind, or its section has no entry on the storey. Then a
// crossing member gives way to one still lying along the line at its station.
void readUseSlots(const SectionSource& s, SectionLine& line) {
  static constexpr int kKinds[kSlotBeamCross + 1] = {mm::kFoundation, mm::kAreaFoundation, mm::kAreaFoundation, mm::kPillar,
                                                      mm::kSBPillar,   mm::kSBPillar,      mm::kBeam,           mm::kBeam};
  for (auto& st : line.stations)
    for (int k = 0; k <= kSlotBeamCross; ++k) {
      ElementNo& m = st.member[static_cast<std::size_t>(k)];
      if (m == 0) continue;
      mm::SpProperty p;
      mm::I4 id = 0;
      const bool readable = mm::ReadSpUserArea(s.soil, p, m, kKinds[k], id) == 0;
      const mm::SpSectionRef* sect = readable ? sectionOf(p, kKinds[k]) : nullptr;
      if (!sect || !entryOf(s, kKinds[k], *sect)) m = 0;
      else if ((k == kSlotAreaCross || k == kSlotSBCross || k == kSlotBeamCross) && st.member[static_cast<std::size_t>(k - 1)] != 0)
        m = 0;
    }
}

std::vector<Point> rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}};
}

class SectionDrawer {
 public:
  SectionDrawer(const SectionSource& s, SectionLine& line, Document& sheet)
      : s_(s), line_(line), sheet_(sheet), h_(s.storeyHeight), g_(s.glLevel), pitch_(s.storeyHeight / 5) {}

  bool run() {
    makeLayers();
    return baseLines() && footings() && areaFootings() && setBackColumns() && columns() && beams() &&
           trim("soilfnd") && trim("soilafnd") && trim("soilbm");
  }

 private:
  struct Layer {
    int number;
    const char* name;
  };
  static constexpr Layer kLayers[] = {{0, "foundation"}, {1, "areafnd"},  {2, "basefloor"}, {3, "floor"},
                                      {4, "pillar"},     {42, "sbpillar"}, {5, "beam"},      {6, "wall"},
                                      {7, "wallopen"},   {8, "parapet"},  {9, "stair"},     {10, "paint"},
                                      {11, "baseline"},  {12, "bslinetxt"}, {100, "soilfnd"}, {101, "soilafnd"},
                                      {105, "soilbm"}};

  void makeLayers() {
    for (const Layer& l : kLayers) sheet_.setLayerInfo(l.number, l.name, false, true, true);
  }
  void current(const char* name) { sheet_.setLayerFlags(name, true, true, true); }
  void colour(int c) {
    auto& a = sheet_.attributes();
    a.lineColor = a.textColor = static_cast<std::int16_t>(c);
    a.lineType = 0;
    a.lineWidth = 0;
    a.textPosition = 1;
    a.textHeight = a.textWidth = kSectionTextHeight;
    a.textAngle = 0;
  }
  std::uint32_t fill(const char* key) const {
    if (s_.fillColors) {
      const auto it = s_.fillColors->find(key);
      if (it != s_.fillColors->end()) return it->second;
    }
    return 0xC0C0C0;
  }

  // Fill, outline and hidden label of a member, kept under the slot.
  bool member(SectionStation& st, int slot, std::vector<Point> outline, const char* layer, const char* fillKey,
              const std::string& label, Point labelAt) {
    const auto k = static_cast<std::size_t>(slot);
    // The outline keeps the kind's line type; the fill has none.
    const auto lineType = sheet_.attributes().lineType;
    current(kSheetPaintLayer);
    st.fill[k] = sheet_.addFillRgb(outline, fill(fillKey));
    if (st.fill[k] == 0) return false;
    current(layer);
    sheet_.attributes().lineType = lineType;
    st.outline[k] = sheet_.addPoly(std::move(outline), true);
    if (st.outline[k] == 0) return false;
    st.label[k] = sheet_.addText(labelAt, label);
    return st.label[k] != 0 && sheet_.setVisible(st.label[k], false);
  }

  bool baseLines() {
    colour(11);
    current("baseline");
    const double len = line_.length;
    double m = 1000;
    if (line_.kind != member::kAuxArc) {
      const Element* e = s_.soil.element(line_.line);
      if (!e || e->points.size() < 2) return false;
      m = (std::hypot(e->points[1].x - e->points[0].x, e->points[1].y - e->points[0].y) - len) / 2;
      if (m < 10) m = 1000;
    }
    sheet_.attributes().lineType = 2;
    if (sheet_.addLine({-m, 0}, {len + m, 0}) == 0) return false;
    sheet_.attributes().lineType = 0;
    if (sheet_.addLine({-m, g_}, {len + m, g_}) == 0) return false;
    current("bslinetxt");
    auto& a = sheet_.attributes();
    a.textPosition = 7;
    const double p = pitch_;
    const auto label = [&](const SectionStation& st) {
      if (st.crossName.empty()) return true;
      const double y = -h_ - 3 * p - 11;
      return sheet_.addText({st.distance, y}, st.crossName) != 0 &&
             sheet_.addLine({st.distance, y + kSectionTextHeight / 2}, {st.distance, 2 * p}) != 0;
    };
    for (std::size_t i = 1; i < line_.stations.size(); ++i) {
      // Measured between the stations below the storey, the distances read above the section,
      // over the tops of the station marks.
      const double x0 = line_.stations[i - 1].distance, x1 = line_.stations[i].distance;
      if (sheet_.addDimension({x0, -h_ - p}, {x1, -h_ - p}, {(x0 + x1) / 2, 3 * p}) == 0) return false;
      if (i == 1 && !label(line_.stations[0])) return false;
      if (!label(line_.stations[i])) return false;
    }
    a.textPosition = 3;
    return sheet_.addText({len + m + 11, 0}, "SL") != 0 &&
           sheet_.addText({len + m + 11, g_}, "GL(" + line_.name + ")") != 0;
  }

  std::optional<double> offset(std::size_t i, Point p) { return sectionOffset(line_, i, p); }

  // The offsets of the axis's start (end 1) and end (end 2) of a member along the line, in that
  // order whichever way it was drawn; or of its crossing with the line.
  bool alongOffsets(std::size_t i, ElementNo fig, double& o1, double& o2) {
    Point a, b;
    if (!soilMemberAxis(s_.soil, fig, a, b)) return false;
    const auto p = offset(i, a), q = offset(i, b);
    if (!p || !q) return false;
    o1 = *p;
    o2 = *q;
    return true;
  }

  // The pit sides of a root along the line from x1 (end 1) to x2 (end 2): margin ③ beyond end 1,
  // ④ beyond end 2, the left side first.
  static std::pair<double, double> endMargins(double x1, double x2, const SoilMargins& m) {
    if (x1 <= x2) return {x1 - m[2], x2 + m[3]};
    return {x2 - m[3], x1 + m[2]};
  }
  std::optional<double> crossOffset(std::size_t i, ElementNo fig, int kind) {
    mm::SpProperty prop;
    mm::I4 id = 0;
    if (mm::ReadSpUserArea(s_.soil, prop, fig, kind, id) != 0) return std::nullopt;
    const mm::SpLineInf* l = lineOf(prop, kind);
    if (!l || l->LineKind == member::kAuxArc) return std::nullopt;
    Point a, b;
    if (!soilMemberAxis(s_.soil, fig, a, b)) return std::nullopt;
    std::optional<Point> at;
    if (line_.kind == member::kAuxArc) {
      const auto hits = geom::lineCircleIntersections(a, b, line_.centre, line_.radius, true);
      if (!hits.empty()) at = hits.front();
    } else {
      at = geom::segmentIntersection(a, b, line_.stations.front().at, line_.stations.back().at);
      if (!at) {
        const auto& e = *s_.soil.element(line_.line);
        if (e.points.size() >= 2) at = geom::segmentIntersection(a, b, e.points[0], e.points[1]);
      }
    }
    if (!at) return std::nullopt;
    return offset(i, *at);
  }

  struct Pit {
    double left, right;  // pit sides
    double bottom;       // member bottom B
    double xl, xr;       // member ends (bedding)
    bool along;
    double glValue;
    Point labelAt;
  };
  bool excavation(const char* layer, const SoilThickInf& t, const Pit& pit) {
    current(layer);
    auto& a = sheet_.attributes();
    a.textPosition = 7;
    a.lineWidth = 2;
    const double bed = t.concThk + t.grvThk;
    const double floorY = pit.bottom - bed;
    if (sheet_.addPoly({{pit.left, g_}, {pit.left, floorY}, {pit.right, floorY}, {pit.right, g_}}, false) == 0)
      return false;
    const long gl = std::lround(pit.glValue);
    if (sheet_.addText({pit.labelAt.x, floorY}, "GL" + std::to_string(gl)) == 0) return false;
    if (sheet_.addDimension({pit.left, -h_}, {pit.right, -h_}, {pit.left + (pit.right - pit.left) / 2, -h_ - 2 * pitch_}) == 0)
      return false;
    a.lineWidth = 0;
    double bl = pit.xl - t.oSizeThk, br = pit.xr + t.oSizeThk;
    if (pit.along) bl = std::max(bl, pit.left), br = std::min(br, pit.right);
    const Point c[4] = {{bl, pit.bottom}, {br, pit.bottom}, {br, floorY}, {bl, floorY}};
    for (int k = 0; k < 4; ++k) {
      const Point u = c[k], v = c[(k + 1) % 4];
      if (std::hypot(v.x - u.x, v.y - u.y) <= 1) continue;
      if (sheet_.addLine(u, v) == 0) return false;
    }
    return sheet_.addLine({bl, pit.bottom - t.concThk}, {br, pit.bottom - t.concThk}) != 0;
  }

  bool footings() {
    for (std::size_t i = 0; i < line_.stations.size(); ++i) {
      auto& st = line_.stations[i];
      colour(0);
      current("foundation");
      st.baseHeight = 0;
      const ElementNo fig = st.member[kSlotFooting];
      if (fig == 0) continue;
      mm::SpProperty prop;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(s_.soil, prop, fig, mm::kFoundation, id) != 0) continue;
      const auto& f = prop.current<mm::SpFoundationInf>();
      const auto* entry = entryOf(s_, mm::kFoundation, f.Sect);
      const auto off = offset(i, {st.at.x + f.Point.PosX, st.at.y + f.Point.PosY});
      if (!entry || !off) continue;
      const auto root = rootOf(s_.soil, fig);
      const bool rooted = root && root->kind == kSoilFootRoot;
      const double x = st.distance + *off;
      double y = numberOr(f.Point.SL, -h_);
      if (rooted) y = g_ - root->foot.depth;
      // Footing entries keep the short side, its top, the long side, its top, the height, the slope.
      const bool across = turnedAcross(f.Point.Angle, line_.angle);
      const double w1 = sizeAt(*entry, across ? 2 : 0), w2 = sizeAt(*entry, across ? 3 : 1);
      const double h1 = sizeAt(*entry, 4), h2 = sizeAt(*entry, 5);
      std::vector<Point> outline;
      if (entry->type == 2) {
        outline = {{x - w1 / 2, y},           {x - w1 / 2, y + h1}, {x - w2 / 2, y + h1 + h2}, {x + w2 / 2, y + h1 + h2},
                   {x + w1 / 2, y + h1},      {x + w1 / 2, y},      {x - w1 / 2, y}};
        st.baseHeight = h1 + h2 + h_ + y;
      } else {
        outline = rect(x - w1 / 2, y, x + w1 / 2, y + h1);
        st.baseHeight = h1 + h_ + y;
      }
      if (!member(st, kSlotFooting, outline, "foundation", "PColFoundation", f.Sect.KindCode + f.Sect.Symbol, {x, y}))
        return false;
      if (!rooted) continue;
      const auto& r = root->foot;
      const Pit pit{x - (w1 / 2 + r.margins[0]), x + (w1 / 2 + r.margins[1]), y, x - w1 / 2, x + w1 / 2, false,
                    -(r.depth + r.thick.concThk + r.thick.grvThk), {x, 0}};
      if (!excavation("soilfnd", r.thick, pit)) return false;
    }
    return true;
  }

  bool areaFootings() {
    for (std::size_t i = 0; i < line_.stations.size(); ++i) {
      auto& st = line_.stations[i];
      const bool along = st.member[kSlotAreaAlong] != 0;
      const ElementNo fig = along ? st.member[kSlotAreaAlong] : st.member[kSlotAreaCross];
      if (fig == 0 || (along && i + 1 == line_.stations.size())) continue;
      colour(1);
      current("areafnd");
      mm::SpProperty prop;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(s_.soil, prop, fig, mm::kAreaFoundation, id) != 0) continue;
      const auto& f = prop.current<mm::SpAreaFoundationInf>();
      const auto* entry = entryOf(s_, mm::kAreaFoundation, f.Sect);
      if (!entry) continue;
      const double w = sizeAt(*entry, 0), hh = sizeAt(*entry, 2);
      const auto root = rootOf(s_.soil, fig);
      const bool rooted = root && root->kind == kSoilAreaFootRoot;
      double y = numberOr(f.Line.SL[0], -h_);
      if (rooted) y = g_ - root->areaFoot.depth;
      double x1 = 0, x2 = 0;
      if (along) {
        double o1 = 0, o2 = 0;
        if (!alongOffsets(i, fig, o1, o2)) continue;
        x1 = st.distance + o1;
        x2 = st.distance + o2;
      } else {
        const auto o = crossOffset(i, fig, mm::kAreaFoundation);
        if (!o) continue;
        x1 = st.distance + *o - w / 2;
        x2 = st.distance + *o + w / 2;
      }
      if (!member(st, kSlotAreaAlong, rect(x1, y, x2, y + hh), "areafnd", "PColAreaFoundation",
                  f.Sect.KindCode + f.Sect.Symbol, {(x1 + x2) / 2, y}))
        return false;
      st.baseHeight = hh;
      if (!rooted) continue;
      const auto& r = root->areaFoot;
      const auto [left, right] = along ? endMargins(x1, x2, r.margins) : std::pair{x1 - r.margins[0], x2 + r.margins[1]};
      Pit pit{left, right, y, std::min(x1, x2), std::max(x1, x2), along, -(r.depth + r.thick.concThk + r.thick.grvThk),
              {0, 0}};
      pit.labelAt = {(pit.left + pit.right) / 2, 0};
      if (!excavation("soilafnd", r.thick, pit)) return false;
    }
    return true;
  }

  // The height above the storey base of the top of the continuous footing under x; 0 when none.
  double probeBase(double x) {
    double best = 0;
    bool found = false;
    for (const ElementNo no : sheet_.layerElements(1)) {
      const Element* e = sheet_.element(no);
      if (!e || e->type != ElementType::Polygon) continue;
      for (std::size_t k = 0; k + 1 < e->points.size(); ++k)
        if (const auto q = geom::segmentIntersection({x, 0}, {x, -h_}, e->points[k], e->points[k + 1])) {
          if (!found || q->y > best) best = q->y;
          found = true;
        }
    }
    return found ? best + h_ : 0;
  }

  bool columns() {
    for (std::size_t i = 0; i < line_.stations.size(); ++i) {
      auto& st = line_.stations[i];
      const ElementNo fig = st.member[kSlotColumn];
      if (fig == 0) continue;
      colour(4);
      current("pillar");
      mm::SpProperty prop;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(s_.soil, prop, fig, mm::kPillar, id) != 0) continue;
      const auto& c = prop.current<mm::SpPillarInf>();
      const auto off = offset(i, {st.at.x + c.Point.PosX, st.at.y + c.Point.PosY});
      if (!off) continue;
      const double x = st.distance + *off;
      if (std::fabs(st.baseHeight) < 1) st.baseHeight = probeBase(x);
      const auto* entry = entryOf(s_, mm::kPillar, c.Sect);
      if (!entry) continue;
      const auto sizes = columnSizes(*entry);
      if (!sizes) continue;
      const double a = turnedAcross(c.Point.Angle, line_.angle) ? sizes->second : sizes->first;
      const double yb = -h_ + st.baseHeight;
      double height = h_ - st.baseHeight;
      // A stud column stops under the beam at its grid point.
      if (c.PType == 2) height -= beamUnderDepth(st).value_or(0);
      if (height < 1) continue;
      if (!member(st, kSlotColumn, rect(x - a / 2, yb, x + a / 2, yb + height), "pillar", "PColPillar",
                  c.Sect.KindCode + c.Sect.Symbol, {x, yb}))
        return false;
    }
    return true;
  }

  // The sizes a column entry draws: X, and Y for an empty X (and the other way); none when both
  // are empty.
  static std::optional<std::pair<double, double>> columnSizes(const start::SectionEntry& entry) {
    double a = sizeAt(entry, 0), b = sizeAt(entry, 2);
    if (std::fabs(a) < 1) a = b;
    if (std::fabs(b) < 1) b = a;
    if (std::fabs(a) < 1) return std::nullopt;
    return std::pair{a, b};
  }

  // A set-back column's leg: its base-height text when a number, else 0.
  static double legOf(const mm::SpSBPillarInf& c) { return numberOr(c.PlegHigh, 0); }

  // The plan point of a set-back column's point k standing on a station: the station's point
  // and the point's offsets.
  std::optional<Point> setBackPoint(const mm::SpSBPillarInf& c, int k) const {
    const auto& point = c.Point[static_cast<std::size_t>(k)];
    for (const auto& st : line_.stations)
      if (point.PointNo != 0 && st.pointNo == point.PointNo) return Point{st.at.x + point.PosX, st.at.y + point.PosY};
    return std::nullopt;
  }

  // Set-back columns: along the line a leg over the storey base and the shaft sloping up to SL
  // at its head; crossing it a broken rectangle from the storey base to SL. Turned by the line
  // alone.
  bool setBackColumns() {
    for (std::size_t i = 0; i < line_.stations.size(); ++i) {
      auto& st = line_.stations[i];
      const bool along = st.member[kSlotSBAlong] != 0;
      const ElementNo fig = along ? st.member[kSlotSBAlong] : st.member[kSlotSBCross];
      if (fig == 0) continue;
      colour(4);
      current("sbpillar");
      const auto c = setBackOf(s_.soil, fig);
      if (!c) continue;
      const auto* entry = entryOf(s_, mm::kSBPillar, c->Sect);
      const auto sizes = entry ? columnSizes(*entry) : std::nullopt;
      if (!sizes) continue;
      const double a = turnedAcross(0, line_.angle) ? sizes->second : sizes->first;
      const double y0 = -h_;
      std::vector<Point> outline;
      if (along) {
        const auto foot = setBackPoint(*c, 0), head = setBackPoint(*c, 1);
        const auto o1 = foot ? offset(i, *foot) : std::nullopt, o2 = head ? offset(i, *head) : std::nullopt;
        if (!o1 || !o2) continue;
        const double xa = st.distance + *o1, xb = st.distance + *o2, leg = legOf(*c);
        outline = {{xa - a / 2, y0},       {xa - a / 2, y0 + leg}, {xb - a / 2, 0}, {xb + a / 2, 0},
                   {xa + a / 2, y0 + leg}, {xa + a / 2, y0},       {xa - a / 2, y0}};
      } else {
        // Placed by the point standing here.
        const int k = c->Point[1].PointNo == st.pointNo && c->Point[0].PointNo != st.pointNo ? 1 : 0;
        const auto o = offset(i, {st.at.x + c->Point[static_cast<std::size_t>(k)].PosX,
                                  st.at.y + c->Point[static_cast<std::size_t>(k)].PosY});
        if (!o) continue;
        const double x = st.distance + *o;
        outline = rect(x - a / 2, y0, x + a / 2, 0);
        sheet_.attributes().lineType = 2;  // broken
      }
      const Point labelAt{(outline[0].x + outline[outline.size() - 2].x) / 2, outline[0].y};
      if (!member(st, kSlotSBAlong, outline, "sbpillar", "PColPillar", c->Sect.KindCode + c->Sect.Symbol, labelAt))
        return false;
    }
    return true;
  }

  // How far below SL the underside of the beam at the station's grid point lies (the first beam
  // ending there, else the first passing through): its entry's depth less its mean end level;
  // 0 with no beam there, nullopt when it cannot be read.
  std::optional<double> beamUnderDepth(const SectionStation& st) {
    mm::SpProperty property;
    mm::ConnectSpartList list;
    if (!mm::GetBlnPointSpart(s_.soil, property, st.cross, {s_.soilLayer}, list, true)) return std::nullopt;
    auto beams = membersOf(s_.soil, list.BmElm[0]);
    if (beams.empty()) beams = membersOf(s_.soil, list.BmElm[1]);
    if (beams.empty()) return 0.0;
    mm::SpProperty p;
    mm::I4 id = 0;
    if (mm::ReadSpUserArea(s_.soil, p, beams.front(), mm::kBeam, id) != 0) return std::nullopt;
    const auto& bm = p.current<mm::SpBeamInf>();
    const auto* entry = entryOf(s_, mm::kBeam, bm.Sect);
    if (!entry) return std::nullopt;
    const double mean =
        bm.Line.SL[0].empty() || bm.Line.SL[1].empty() ? 0 : (numberOr(bm.Line.SL[0], 0) + numberOr(bm.Line.SL[1], 0)) / 2;
    return sizeAt(*entry, 1) - mean;
  }

  // A beam along the line ends at the inner face of a set-back column it rests on (found by the
  // column's id among the set-back columns drawn along the line): below the column's leg top
  // the end is cut back to that face, above it the end keeps to the beam's own end. The outline
  // is the five-point one of the beam drawer; false leaves it as it was.
  bool cutAtSetBacks(const mm::SpLineInf& line, std::vector<Point>& outline) {
    if (outline.size() != 5) return false;
    std::vector<Point> pts(outline.begin(), outline.end() - 1);  // 0 under end 1, 3 under end 2
    const Point u1 = pts[0], u2 = pts[3];
    for (int k = 0; k < 2; ++k) {
      if (line.EndSpKind[static_cast<std::size_t>(k)] != mm::kSBPillar) continue;
      ElementNo drawn = 0;
      double leg = 0;
      for (const auto& st : line_.stations) {
        if (st.member[kSlotSBAlong] == 0 || st.outline[kSlotSBAlong] == 0) continue;
        mm::I4 id = 0;
        const auto c = setBackOf(s_.soil, st.member[kSlotSBAlong], &id);
        if (!c || id != line.EndSpId[static_cast<std::size_t>(k)]) continue;
        drawn = st.outline[kSlotSBAlong];
        leg = legOf(*c);
        break;
      }
      const Element* column = drawn ? sheet_.element(drawn) : nullptr;
      if (!column) continue;
      // The underside's meeting with the column nearest the beam's other end.
      const Point other = k == 0 ? u2 : u1;
      std::optional<Point> hit;
      for (std::size_t j = 0; j + 1 < column->points.size(); ++j)
        if (const auto q = geom::segmentIntersection(u1, u2, column->points[j], column->points[j + 1]))
          if (!hit || std::hypot(q->x - other.x, q->y - other.y) < std::hypot(hit->x - other.x, hit->y - other.y))
            hit = q;
      if (!hit) continue;
      const double xc = hit->x, g = -h_ + leg;
      if (k == 0) {
        const double y = pts.front().y;
        if (g > y) {
          pts.front() = {xc, y};
          pts.insert(pts.begin() + 1, Point{xc, g});
        } else {
          pts.front().x = xc;
        }
      } else {
        const double y = pts.back().y;
        if (g > y) {
          pts.back() = {xc, g};
          pts.push_back({xc, y});
        } else {
          pts.back().x = xc;
        }
      }
    }
    pts.push_back(pts.front());
    if (pts.size() >= 8) return false;
    outline = std::move(pts);
    return true;
  }

  bool beams() {
    for (std::size_t i = 0; i < line_.stations.size(); ++i) {
      auto& st = line_.stations[i];
      const bool along = st.member[kSlotBeamAlong] != 0;
      const ElementNo fig = along ? st.member[kSlotBeamAlong] : st.member[kSlotBeamCross];
      if (fig == 0 || (along && i + 1 == line_.stations.size())) continue;
      colour(5);
      current("beam");
      mm::SpProperty prop;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(s_.soil, prop, fig, mm::kBeam, id) != 0) continue;
      const auto& bm = prop.current<mm::SpBeamInf>();
      const auto* entry = entryOf(s_, mm::kBeam, bm.Sect);
      if (!entry) continue;
      const double w = sizeAt(*entry, 0), depth = sizeAt(*entry, 1);
      const auto root = rootOf(s_.soil, fig);
      const bool rooted = root && (root->kind == kSoilGirderRoot || root->kind == kSoilSmallBeamRoot);
      const double yr = rooted ? g_ : 0;
      // Along the line each end stands at its own level; across it the beam stands at SL. A root
      // sets both at its depth from GL.
      double e1 = along ? numberOr(bm.Line.SL[0], 0) : 0, e2 = along ? numberOr(bm.Line.SL[1], 0) : 0;
      if (rooted) e1 = e2 = root->beam.depth;
      double x1 = 0, x2 = 0;
      std::vector<Point> outline;
      if (along) {
        double o1 = 0, o2 = 0;
        if (!alongOffsets(i, fig, o1, o2)) continue;
        x1 = st.distance + o1;
        x2 = st.distance + o2;
        outline = {{x1, yr - depth + e1}, {x1, yr + e1}, {x2, yr + e2}, {x2, yr - depth + e2}, {x1, yr - depth + e1}};
      } else {
        const auto o = crossOffset(i, fig, mm::kBeam);
        if (!o) continue;
        x1 = st.distance + *o - w / 2;
        x2 = st.distance + *o + w / 2;
        outline = rect(x1, yr - depth + e1, x2, yr + e1);
      }
      const double under = outline.front().y;
      if (along && !cutAtSetBacks(bm.Line, outline)) continue;
      // The beam as drawn, ends cut back at set-back columns: its mark under its middle, the
      // bedding under its length.
      const double xa = outline.front().x, xb = outline[outline.size() - 2].x;
      if (!member(st, kSlotBeamAlong, outline, "beam", "PColBeam", bm.Sect.KindCode + bm.Sect.Symbol,
                  {(xa + xb) / 2, under}))
        return false;
      if (!rooted) continue;
      const auto& r = root->beam;
      const auto [left, right] = along ? endMargins(x1, x2, r.margins) : std::pair{x1 - r.margins[0], x2 + r.margins[1]};
      Pit pit{left, right, under, std::min(xa, xb), std::max(xa, xb), along,
              r.depth - depth - r.thick.concThk - r.thick.grvThk, {0, 0}};
      pit.labelAt = {(pit.left + pit.right) / 2, 0};
      if (!excavation("soilbm", r.thick, pit)) return false;
    }
    return true;
  }

  // Each side of a pit of the layer starts at the meeting point nearest its bottom with the beams
  // and the (other) beam pits.
  bool trim(const char* layerName) {
    const auto layer = sheet_.layerInfo(std::string(layerName));
    const auto beamLayer = sheet_.layerInfo(std::string("beam"));
    const auto beamPits = sheet_.layerInfo(std::string("soilbm"));
    if (!layer || !beamLayer || !beamPits) return false;
    const auto polys = [&](int number) {
      std::vector<ElementNo> out;
      for (const ElementNo no : sheet_.layerElements(number))
        if (const Element* e = sheet_.element(no); e && e->type == ElementType::Polygon) out.push_back(no);
      return out;
    };
    const auto targets = polys(layer->number);
    std::vector<ElementNo> obstacles = polys(beamLayer->number);
    const auto pits = polys(beamPits->number);
    obstacles.insert(obstacles.end(), pits.begin(), pits.end());
    std::vector<std::pair<ElementNo, std::vector<Point>>> changed;
    for (const ElementNo no : targets) {
      const Element* e = sheet_.element(no);
      if (e->points.size() != 4) continue;
      Point t1 = e->points[0], t2 = e->points[3];
      const Point p1 = e->points[1], p2 = e->points[2];
      const Point top1 = t1, top2 = t2;
      for (const ElementNo ob : obstacles) {
        if (ob == no) continue;
        const Element* o = sheet_.element(ob);
        for (std::size_t k = 0; k + 1 < o->points.size() + (o->closed ? 1 : 0); ++k) {
          const Point a = o->points[k], b = o->points[(k + 1) % o->points.size()];
          if (const auto q = geom::segmentIntersection(top1, p1, a, b); q && std::hypot(q->x - p1.x, q->y - p1.y) < std::hypot(t1.x - p1.x, t1.y - p1.y))
            t1 = *q;
          if (const auto q = geom::segmentIntersection(top2, p2, a, b); q && std::hypot(q->x - p2.x, q->y - p2.y) < std::hypot(t2.x - p2.x, t2.y - p2.y))
            t2 = *q;
        }
      }
      changed.push_back({no, {t1, p1, p2, t2}});
    }
    for (auto& [no, points] : changed)
      if (!sheet_.setPoints(no, std::move(points))) return false;
    return true;
  }

  const SectionSource& s_;
  SectionLine& line_;
  Document& sheet_;
  double h_, g_, pitch_;
};

}  // namespace

bool findSectionMembers(const SectionSource& source, ElementNo line, SectionLine& out) {
  out = {};
  const Document& d = source.soil;
  const auto info = source.grid.getBlineInf(line);
  const Element* le = d.element(line);
  if (!info || !le) return false;
  const auto on = source.grid.getCrospOnBline(line, true);
  if (!on || on->size() < 2) return false;
  out.line = line;
  out.kind = info->kind;
  out.id = info->id;
  out.name = info->name;
  if (out.kind == member::kAuxArc) {
    if (le->points.empty() || le->radius < 1) return false;
    out.centre = le->points[0];
    out.radius = le->radius;
  }
  const std::size_t count = std::min<std::size_t>(on->size(), kSectionStationLimit);
  for (std::size_t i = 0; i < count; ++i) {
    const Element* p = d.element((*on)[i].point);
    if (!p || p->points.empty()) return false;
    SectionStation st;
    st.cross = (*on)[i].point;
    st.at = p->points[0];
    if (const auto c = mm::GetCrospInf(d, st.cross)) st.pointNo = c->PointNo;
    if ((*on)[i].crossing > 0)
      if (const auto other = source.grid.getBlineInf((*on)[i].crossing)) st.crossName = other->name;
    out.stations.push_back(std::move(st));
  }
  const Point f = out.stations.front().at, e = out.stations.back().at;
  out.angle = degreesOf(f, e);
  if (out.angle < 1 || out.angle > 359) out.angle = 0;
  if (out.kind == member::kAuxArc) {
    const double a0 = std::atan2(f.y - out.centre.y, f.x - out.centre.x);
    out.length = ccwTurn(a0, std::atan2(e.y - out.centre.y, e.x - out.centre.x)) * out.radius;
  } else {
    out.length = std::hypot(e.x - f.x, e.y - f.y);
  }
  if (out.length < 1) return false;
  out.stations.back().distance = out.length;
  for (std::size_t i = 1; i + 1 < out.stations.size(); ++i) {
    const auto dist = alongLine(out, out.stations[i].at);
    if (!dist || *dist < 1 || *dist > out.length) return false;
    out.stations[i].distance = *dist;
  }
  for (std::size_t i = 0; i < out.stations.size(); ++i) {
    auto& st = out.stations[i];
    mm::SpProperty property;
    mm::ConnectSpartList list;
    if (!mm::GetBlnPointSpart(d, property, st.cross, {source.soilLayer}, list, true)) continue;
    if (const auto f1 = membersOf(d, list.FndElm); !f1.empty()) st.member[kSlotFooting] = f1.front();
    if (const auto c = membersOf(d, list.PlrElm); !c.empty()) st.member[kSlotColumn] = c.front();
    setBackSlots(d, out, i, membersOf(d, list.SBPlrElm), membersOf(d, list.SBPlr2Elm));
    linearSlots(d, out, i, mm::kAreaFoundation, kSlotAreaAlong, list.AFndElm);
    linearSlots(d, out, i, mm::kBeam, kSlotBeamAlong, list.BmElm);
    linearSlots(d, out, i, mm::kWall, kSlotWallAlong, list.WlElm);
    linearSlots(d, out, i, mm::kParapet, kSlotParapetAlong, list.ParaElm);
  }
  return true;
}

std::optional<double> sectionOffset(const SectionLine& line, std::size_t station, Point p) {
  if (station >= line.stations.size()) return std::nullopt;
  const auto d = alongLine(line, p);
  if (!d) return std::nullopt;
  const double diff = *d - line.stations[station].distance;
  return std::fabs(diff) > 1 ? diff : 0.0;
}

int buildSoilSection(const SectionSource& source, ElementNo line, Document& sheet, SectionLine* out,
                     const SectionDisplay& display) {
  sheet.remove(sheet.elements());
  SectionLine found;
  if (line == 0 || !findSectionMembers(source, line, found)) return kSectionFailed;
  const bool any = std::any_of(found.stations.begin(), found.stations.end(), [](const SectionStation& s) {
    return std::any_of(s.member.begin(), s.member.end(), [](ElementNo n) { return n != 0; });
  });
  if (!any) return kSectionNoMember;
  readUseSlots(source, found);
  sheet.pushAttr();
  const bool ok = SectionDrawer(source, found, sheet).run();
  sheet.popAttr();
  if (ok) setSectionLayerDisp(sheet, found, display);
  if (out) *out = std::move(found);
  return ok ? kSectionBuilt : kSectionFailed;
}

void setSectionLayerDisp(Document& sheet, const SectionLine& line, const SectionDisplay& display) {
  // The switch each slot's fill follows.
  static constexpr int kSlotSwitch[kSlotCount] = {0, 1, 1, 4, 4, 4, 5, 5, 6, 6, 8, 8};
  const auto show = [&](const char* name, bool visible) {
    if (const auto info = sheet.layerInfo(std::string(name))) sheet.setLayerInfo(info->number, name, false, visible, true);
  };
  show(kSheetPaintLayer, display.paint);
  if (display.paint)
    for (const auto& st : line.stations)
      for (std::size_t k = 0; k < st.fill.size(); ++k)
        if (st.fill[k] != 0) sheet.setVisible(st.fill[k], display.shown[static_cast<std::size_t>(kSlotSwitch[k])]);
  static constexpr std::pair<const char*, int> kLayerSwitch[] = {
      {"foundation", 0}, {"areafnd", 1}, {"basefloor", 2}, {"floor", 3}, {"pillar", 4}, {"sbpillar", 4},
      {"beam", 5},       {"wall", 6},    {"wallopen", 6},  {"parapet", 8}, {"stair", 9}};
  for (const auto& [name, index] : kLayerSwitch) show(name, display.shown[static_cast<std::size_t>(index)]);
  show("baseline", true);
  // Outlines and labels to the back, then the fills behind them.
  for (std::size_t k = 0; k < kSlotCount; ++k)
    for (const auto& st : line.stations) {
      if (st.outline[k] != 0) sheet.zOrder(st.outline[k], 2);
      if (st.label[k] != 0) sheet.zOrder(st.label[k], 2);
    }
  for (std::size_t k = 0; k < kSlotCount; ++k)
    for (const auto& st : line.stations)
      if (st.fill[k] != 0) sheet.zOrder(st.fill[k], 2);
}

bool copySoilSection(const Document& sheet, Document& soil, const std::string& layerName, I4 id, Point base,
                     SectionCopy& out) {
  out = {};
  const auto layer = soil.layerInfo(layerName);
  if (!layer || id <= 0) return false;
  const std::string group = soilGroupName(kSoilSection, id);
  soil.beginBatch();
  bool ok = true;
  soil.pushAttr();
  soil.setLayerFlags(layerName, true, true, true);
  soil.attributes().lineColor = soil.attributes().textColor = 5;
  const ElementNo head = soil.addGroupHead(group);
  ok = head != 0;
  const auto copyOf = [&](const Element& src) {
    Element e = src;
    e.layer = layer->number;
    e.group = group;
    e.heads.clear();
    e.attr.lineColor = e.attr.textColor = 5;
    e.attr.textFrameColor = 5;
    if (e.type == ElementType::Text || e.type == ElementType::Dimension) {
      e.attr.textHeight = std::nearbyint(e.attr.textHeight);
      e.attr.textWidth = std::nearbyint(e.attr.textWidth);
    }
    e.fillRgb = -1;
    e.userArea = {};
    e.z = 0;  // the sheet's own drawing order stays on the sheet
    for (auto& p : e.points) p = {p.x + base.x, p.y + base.y};
    return soil.addElement(std::move(e));
  };
  // Lines, then polylines, texts and dimensions, as the sheet drew them.
  const ElementType order[] = {ElementType::Line, ElementType::Polygon, ElementType::Text, ElementType::Dimension};
  for (const ElementType type : order) {
    int copied = 0;
    for (const ElementNo no : sheet.elements()) {
      if (!ok) break;
      const Element* e = sheet.element(no);
      if (!e || e->type != type) continue;
      // A layer switched off on the sheet is not copied.
      if (const auto info = sheet.layerInfo(e->layer); info && !info->visible) continue;
      if (type == ElementType::Polygon && e->points.empty()) continue;
      if (type == ElementType::Text && (!e->visible || e->text.empty() || e->text.find('\n') != std::string::npos))
        continue;
      const ElementNo made = copyOf(*e);
      if (made == 0) ok = false;
      else out.elements.push_back(made), ++copied;
    }
    if (ok && copied == 0 && type != ElementType::Polygon) ok = false;
  }
  soil.popAttr();
  soil.endBatch(ok);
  if (!ok) {
    out = {};
    return false;
  }
  out.id = id;
  out.group = group;
  return true;
}

bool writeSectionRecord(Document& soil, const SectionCopy& copy) {
  const ElementNo head = soil.groupElement(copy.group);
  if (head == 0) return false;
  SoilSpartInf record;
  record.kind = kSoilSection;
  record.id = copy.id;
  return writeSoilUserArea(soil, head, record);
}

}  // namespace planeditor::model::earthwork::section
