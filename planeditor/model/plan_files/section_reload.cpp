/*
 * Replaces the section lists in memory with those on disk, and redraws the members of a storey
 * whose recorded sizes differ from their list entry. updateStorey first collects the stale members
 * without changing the drawing, then refits and rebuilds point members before line members, and
 * last rebuilds the neighbours found on their grid points. A member travels as a Work, whose edit
 * record is filled from the figures, given new offsets and handed to PutSpart. One SpProperty is
 * shared throughout as the current record, so a read or write of one member replaces what the
 * previous one left there.
 */
#include "planeditor/model/plan_files/section_reload.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "planeditor/model/start_args.h"
#include "platform/cad/geom.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;
namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Kinds handled in the first pass of updateStorey; of the others, those that are not line members
// are passed over.
bool isPointWork(int kind) {
  return mm::isPointMember(kind) || mm::isSlabKind(kind) || kind == mm::kStairs || kind == mm::kOpenWallFits ||
         kind == mm::kSleeve;
}

// The kind's current record into the edit record's slot.
void takeCurrent(int kind, const mm::SpProperty& property, mm::SpEditInf& edit) {
  mm::withEditPart(edit, kind, [&](auto& slot) { slot = property.current<std::decay_t<decltype(slot)>>(); });
}

template <class R>
mm::SpSectionRef* sectionOf(R& r) {
  // Settled at compile time for each record type: one without a Sect member gives nullptr, which
  // callers take as "no section entry".
  if constexpr (requires { r.Sect; }) return &r.Sect;
  return nullptr;
}

mm::SpSectionRef* sectionOf(int kind, mm::SpEditInf& edit) {
  mm::SpSectionRef* s = nullptr;
  mm::withEditPart(edit, kind, [&](auto& slot) { s = sectionOf(slot); });
  return s;
}

// The entry sizes compared with the record's first and second size; -1: not compared.
std::array<int, 2> comparedSizes(int kind) {
  // The numbers are positions in the entry's sizes. A footing or column has its second plan size
  // at position 2, not 1, and refitPointMember reads the same two, so both places must change
  // together.
  switch (kind) {
    case mm::kFoundation: return {0, 2};
    case mm::kPillar:
    case mm::kSBPillar: return {0, 2};
    case mm::kAreaFoundation:
    case mm::kBeam:
    case mm::kWall:
    case mm::kParapet:
    case mm::kOpenWallFits:
    case mm::kSleeve: return {0, -1};
    default: return {-1, -1};
  }
}

double sizeOf(const model::start::SectionEntry& e, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < e.sizes.size() ? e.sizes[static_cast<std::size_t>(i)] : 0;
}

// The member's entry on the storey by kind, kind code and mark; nullopt when there is none.
std::optional<int> entryOf(const model::start::StartData& data, int kind, int floor, const mm::SpSectionRef& s) {
  int idx = -1;
  if (!mm::SpListSearch(data, kind, floor, s.KindCode, s.Symbol, idx) || idx < 0) return std::nullopt;
  return idx;
}

// The pointer leads into data.sections and must not be kept across reloadSectionLists, which
// replaces the lists.
const model::start::SectionEntry* entryAt(const model::start::StartData& data, int kind, int idx) {
  const auto list = mm::spSectionList(kind);
  if (!list) return nullptr;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  return idx >= 0 && static_cast<std::size_t>(idx) < entries.size() ? &entries[static_cast<std::size_t>(idx)] : nullptr;
}

double roundHalfAway(double v) { return std::round(v); }

// The member's sizes measured from its figures; nullopt when its figures do not give them.
std::optional<std::array<double, 2>> measure(const Document& d, const std::string& group, int kind, double angle) {
  std::vector<const Element*> polygons, lines, circles;
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (e->type == ElementType::Polygon) polygons.push_back(e);
    if (e->type == ElementType::Line) lines.push_back(e);
    if (e->type == ElementType::Circle) circles.push_back(e);
  }
  std::array<double, 2> out{};
  if (kind == mm::kFoundation) {
    if (polygons.size() != 1 || polygons[0]->points.empty()) return std::nullopt;
    // The footing's outline turned back by its angle, measured in memory.
    const auto& pts = polygons[0]->points;
    // Turning about the first corner is enough, since the extents are differences and do not
    // depend on the centre. A 1000 by 2000 footing drawn at 30 degrees is turned by -30 and then
    // spans 1000 in x and 2000 in y, whereas its extents as drawn would be larger.
    const Point c = pts[0];
    const double a = -angle * kPi / 180;
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const Point& p : pts) {
      const double dx = p.x - c.x, dy = p.y - c.y;
      const double x = dx * std::cos(a) - dy * std::sin(a), y = dx * std::sin(a) + dy * std::cos(a);
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    out = {x2 - x1, y2 - y1};
  } else if (mm::isLineMember(kind)) {
    // Just the width is measured: the first side of the only polygon, or else the length of the
    // first line. The second size stays 0, and comparedSizes does not ask for it on line members.
    if (polygons.size() == 1 && polygons[0]->points.size() >= 2)
      out[0] = platform::cad::geom::dist(polygons[0]->points[0], polygons[0]->points[1]);
    else if (!lines.empty() && lines[0]->points.size() >= 2)
      out[0] = platform::cad::geom::dist(lines[0]->points[0], lines[0]->points[1]);
    else
      return std::nullopt;
  } else if (kind == mm::kPillar || kind == mm::kSBPillar) {
    if (!polygons.empty() && polygons[0]->points.size() >= 3) {
      const auto& p = polygons[0]->points;
      out = {platform::cad::geom::dist(p[0], p[1]), platform::cad::geom::dist(p[1], p[2])};
    } else {
      // A round column gives its diameter as both sizes, so radius 300 becomes 600 by 600. Circles
      // of radius 1 or less are not taken for the outline.
      const auto c = std::find_if(circles.begin(), circles.end(), [](const Element* e) { return e->radius > 1; });
      if (c == circles.end()) return std::nullopt;
      out = {2 * (*c)->radius, 2 * (*c)->radius};
    }
  } else {
    return std::nullopt;
  }
  // Rounded to whole units because needsUpdate compares to within 1e-9: 599.9996 from the drawing
  // would otherwise differ from a listed 600.
  return std::array<double, 2>{roundHalfAway(out[0]), roundHalfAway(out[1])};
}

double pointAngle(int kind, mm::SpEditInf& e) {
  if (kind == mm::kFoundation) return e.FndEdit.Point.Angle;
  if (kind == mm::kPillar) return e.PillarEdit.Point.Angle;
  if (kind == mm::kSBPillar) return e.SBPillarEdit.Point[0].Angle;
  return 0;
}

struct Work {
  std::string group;
  int kind = 0;
  mm::SpEditInf edit;
};

// Does the member need the update? Measures a member that holds no sizes first.
bool needsUpdate(const Document& d, const model::start::StartData& data, int floor, Work& w) {
  // Besides answering, this may fill the record's sizes in w, which the refit later uses as the
  // old sizes. A member whose mark has no entry on the storey answers false and so stays as drawn.
  mm::SpSectionRef* s = sectionOf(w.kind, w.edit);
  if (!s) return false;
  const auto idx = entryOf(data, w.kind, floor, *s);
  if (!idx) return false;
  const model::start::SectionEntry* e = entryAt(data, w.kind, *idx);
  if (!e) return false;
  // A member on the "無" entry is rebuilt even when its sizes agree with the list. For slabs this
  // is the whole test, as no size of theirs is compared.
  const bool isDefault = sameText(e->mark, "無");
  if (mm::isSlabKind(w.kind)) return isDefault;
  // Two zeros mean that the record holds no sizes. If measuring fails they stay 0, and a non-zero
  // entry size that is compared then counts as a difference.
  if (s->ListSize1 == 0 && s->ListSize2 == 0)
    if (const auto m = measure(d, w.group, w.kind, pointAngle(w.kind, w.edit))) {
      s->ListSize1 = (*m)[0];
      s->ListSize2 = (*m)[1];
    }
  const auto compared = comparedSizes(w.kind);
  const double record[2] = {s->ListSize1, s->ListSize2};
  // For a column recorded as 600 by 600 whose entry has 600 at position 0 and 700 at position 2,
  // the second turn finds a difference of 100 and answers true.
  for (int i = 0; i < 2; ++i)
    if (compared[static_cast<std::size_t>(i)] >= 0 &&
        std::abs(sizeOf(*e, compared[static_cast<std::size_t>(i)]) - record[i]) > 1e-9)
      return true;
  return isDefault;
}

void refitPoint(mm::SpPointInf& p, const std::array<double, 2>& oldSize, const std::array<double, 2>& newSize,
                bool crosswise) {
  RectRefit r;
  r.oldSize = oldSize;
  r.newSize = newSize;
  r.offset = {p.PosX, p.PosY};
  r.angle = p.Angle;
  r.alignment = p.SCopy;
  r.crosswiseAllowed = crosswise;
  const auto off = refitRectangle(r);
  p.PosX = off[0];
  p.PosY = off[1];
}

// Refits a point member of kinds 1, 5, 6 from its record's sizes to the entry's.
void refitPointMember(const model::start::SectionEntry& e, Work& w) {
  // The record's ListSize values are still the old sizes at this point, and the offsets are worked
  // out from the step between them and the entry's.
  const std::array<double, 2> fresh{sizeOf(e, 0), sizeOf(e, 2)};
  if (w.kind == mm::kFoundation) {
    auto& r = w.edit.FndEdit;
    refitPoint(r.Point, {r.Sect.ListSize1, r.Sect.ListSize2}, fresh, true);
  } else if (w.kind == mm::kPillar) {
    auto& r = w.edit.PillarEdit;
    refitPoint(r.Point, {r.Sect.ListSize1, r.Sect.ListSize2}, fresh, true);
  } else if (w.kind == mm::kSBPillar) {
    auto& r = w.edit.SBPillarEdit;
    // Both points of this kind are refitted with the same sizes, and the sizes are not exchanged
    // for a quarter turn.
    for (auto& p : r.Point) refitPoint(p, {r.Sect.ListSize1, r.Sect.ListSize2}, fresh, false);
  }
}

mm::SpLineInf* lineOf(Work& w) {
  mm::SpLineInf* l = nullptr;
  mm::withEditPart(w.edit, w.kind, [&](auto& slot) {
    if constexpr (requires { slot.Line.EndX; }) l = &slot.Line;
  });
  return l;
}

// Refits a line member's two ends from its record's width to the entry's.
bool refitLineMember(const Document& d, const model::start::SectionEntry& e, Work& w) {
  mm::SpLineInf* l = lineOf(w);
  mm::SpSectionRef* s = sectionOf(w.kind, w.edit);
  if (!l || !s) return false;
  // Both grid points must be found before an end is touched, so a false return leaves the two
  // offsets as they were.
  const auto c0 = mm::GetCrospInf(d, 0, l->PointNo[0]);
  const auto c1 = mm::GetCrospInf(d, 0, l->PointNo[1]);
  if (!c0 || !c1) return false;
  const std::array<Point, 2> grid{Point{c0->X, c0->Y}, Point{c1->X, c1->Y}};
  std::optional<Point> arcCentre;
  // For an arc axis the first point of its element is taken as the centre. If the axis is not
  // found, the direction across falls back to that of the chord between the grid points.
  if (l->LineKind == mm::kAuxArc)
    if (const auto bl = mm::FindBline(d, l->LineKind, l->LineNo))
      if (const Element* arc = d.element(bl->ElmNo); arc && !arc->points.empty()) arcCentre = arc->points[0];
  for (std::size_t i = 0; i < 2; ++i) {
    std::array<double, 2> cross = crossDirection(grid[0], grid[1]);
    // On an arc the direction across the member is the radius and differs from end to end, so it
    // is worked out inside the loop.
    if (arcCentre) {
      const double a = platform::cad::geom::getVectAngle(*arcCentre, grid[i]) * kPi / 180;
      cross = {std::cos(a), std::sin(a)};
    }
    const auto off = refitLineEnd(s->ListSize1, sizeOf(e, 0), {l->EndX[i], l->EndY[i]}, cross, l->SCopy);
    l->EndX[i] = off[0];
    l->EndY[i] = off[1];
  }
  return true;
}

// The member's record as its figures hold it now (a footing rebuilt before may have given a column
// its footing height), with the sizes the test measured.
void takeLatest(const Document& d, mm::SpProperty& property, Work& w) {
  const ElementNo head = d.groupElement(w.group);
  mm::I4 id = 0;
  if (head == 0 || mm::ReadSpUserArea(d, property, head, w.kind, id) != 0) return;
  const mm::SpSectionRef* before = sectionOf(w.kind, w.edit);
  // Copied out before takeCurrent, because before points into the very slot that is overwritten.
  // Without this, sizes measured by needsUpdate would be lost, as the figures do not hold them.
  const double s1 = before ? before->ListSize1 : 0, s2 = before ? before->ListSize2 : 0;
  takeCurrent(w.kind, property, w.edit);
  if (mm::SpSectionRef* now = sectionOf(w.kind, w.edit)) now->ListSize1 = s1, now->ListSize2 = s2;
}

// Writes the kind's current record into every figure of the group (its head and fills carry none).
void writeGroup(Document& d, const mm::SpProperty& property, const std::string& group, int kind, mm::I4 id) {
  // The figures carry copies of one record, and readers pick different ones: a text, the group's
  // head element or the first suitable figure. All copies therefore have to be rewritten together.
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill)
      mm::WriteSpUserArea(d, property, no, kind, id);
}

// A rebuilt footing without a level stands at the storey's foot; the column on its grid point
// takes the footing's depth as its footing height.
void settleFootingLevel(mm::BuildContext& c, Work& w) {
  Document& d = c.drawing;
  // The rebuild may have put the footing under a new group name, which then counts instead of the
  // old one.
  const std::string group = w.edit.NewGroupName.empty() ? w.group : w.edit.NewGroupName;
  int kind = 0;
  mm::I4 id = 0;
  if (!mm::SplitSpGroupName(d, group, kind, id)) return;
  mm::SpFoundationInf& footing = w.edit.FndEdit;
  // A storey height of 3500 gives the level "-3500", and a floor index outside the table gives
  // height 0. The record must be made current before writeGroup, which writes whatever is current.
  if (footing.Point.SL.empty()) {
    const auto& floors = c.data.floors;
    const double height = c.floor >= 0 && static_cast<std::size_t>(c.floor) < floors.size()
                              ? floors[static_cast<std::size_t>(c.floor)].height
                              : 0;
    footing.Point.SL = shortestReal(-height);
    c.property.current<mm::SpFoundationInf>() = footing;
    writeGroup(d, c.property, group, mm::kFoundation, id);
  }
  const auto cross = mm::GetCrospInf(d, 0, footing.Point.PointNo);
  if (!cross) return;
  mm::ConnectSpartList here;
  if (!mm::GetBlnPointSpart(d, c.property, cross->ElmNo, {c.markLayer}, here, true)) return;
  // The depth is the level without its sign: "-1200" becomes "1200".
  const std::string depth = shortestReal(std::abs(leadingNumber(footing.Point.SL)));
  std::set<std::string> done;
  // Several figures of one column can be listed, so its group is handled once. Reading the column
  // first makes its whole record current; just FndHigh is then changed before it is written back,
  // and the other fields keep their values.
  for (const ElementNo no : here.PlrElm) {
    const Element* e = d.element(no);
    if (!e) continue;
    const std::string& columnGroup = e->group.empty() ? e->heads : e->group;
    if (columnGroup.empty() || !done.insert(columnGroup).second) continue;
    mm::I4 columnId = 0;
    if (mm::ReadSpUserArea(d, c.property, no, mm::kPillar, columnId) != 0) continue;
    c.property.current<mm::SpPillarInf>().FndHigh = depth;
    writeGroup(d, c.property, columnGroup, mm::kPillar, columnId);
  }
}

// Writes the member anew from its edit record. Rewrites keep the end data of refitted line
// members; attached members work their ends out again, so they meet the refitted ones.
bool rebuild(mm::BuildContext& c, Work& w, bool keepEnds) {
  if (w.group.empty()) return false;
  mm::SpSectionRef* s = sectionOf(w.kind, w.edit);
  const auto idx = s ? entryOf(c.data, w.kind, c.floor, *s) : std::nullopt;
  // These kinds can be rebuilt without a list entry and then carry the index -1; for the others a
  // missing entry stops the rebuild before PutSpart is called.
  const bool noEntryNeeded = w.kind == mm::kOpenWallSize || mm::isSlabOpening(w.kind) || w.kind == mm::kSleeve;
  if (!idx && !noEntryNeeded) return false;
  w.edit.ListIdx = static_cast<mm::I2>(idx.value_or(-1));
  w.edit.GroupName = w.group;
  if (mm::PutSpart(c, w.kind, w.edit, keepEnds ? 1 : 0, 0) != 0) return false;
  if (w.kind == mm::kFoundation) settleFootingLevel(c, w);
  return true;
}

// The grid points the member stands on, or for a line member the points of its line from one end
// to the other.
std::vector<mm::I4> gridPointsOf(const Document& d, Work& w) {
  switch (w.kind) {
    case mm::kFoundation: return {w.edit.FndEdit.Point.PointNo};
    case mm::kPillar: return {w.edit.PillarEdit.Point.PointNo};
    case mm::kSBPillar: return {w.edit.SBPillarEdit.Point[0].PointNo, w.edit.SBPillarEdit.Point[1].PointNo};
    default: break;
  }
  const mm::SpLineInf* l = lineOf(w);
  if (!l) return {};
  std::vector<mm::I4> points{l->PointNo[0], l->PointNo[1]};
  const auto bl = mm::FindBline(d, l->LineKind, l->LineNo);
  if (!bl) return points;
  std::vector<mm::I4> along;
  for (const ElementNo no : mm::GetCrospOnBline(d, bl->ElmNo))
    if (const auto c = mm::GetCrospInf(d, no)) along.push_back(c->PointNo);
  const auto a = std::find(along.begin(), along.end(), l->PointNo[0]);
  const auto b = std::find(along.begin(), along.end(), l->PointNo[1]);
  if (a == along.end() || b == along.end()) return points;
  // The ends may stand in either order along the axis. With points 11, 12, 13, 14 on it and a
  // member from 14 to 12, the range runs from 12 to 14 and adds 13, giving 14, 12, 13. If an end
  // is not on the axis, the two ends alone are returned.
  const auto [from, to] = std::minmax(a, b);
  for (auto i = from + 1; i < to; ++i) points.push_back(*i);
  return points;
}

void collectAttached(mm::BuildContext& c, Work& w, std::vector<std::string>& attached) {
  // Must run after rebuild, which can set NewGroupName: the member finds itself on its own grid
  // points and has to be told apart by its present name.
  const std::string self = w.edit.NewGroupName.empty() ? w.group : w.edit.NewGroupName;
  for (const mm::I4 point : gridPointsOf(c.drawing, w)) {
    const auto cross = mm::GetCrospInf(c.drawing, 0, point);
    if (!cross) continue;
    mm::ConnectSpartList here;
    if (!mm::GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {c.markLayer}, here, true)) continue;
    std::vector<ElementNo> found;
    const auto add = [&](const std::vector<ElementNo>& v) { found.insert(found.end(), v.begin(), v.end()); };
    // The kind decides which neighbours depend on it: beams on a footing, beams and walls on a
    // column, walls on a beam, beams on a wall.
    switch (w.kind) {
      case mm::kFoundation: add(here.BmElm[0]), add(here.BmElm[1]); break;
      case mm::kPillar:
      case mm::kSBPillar: add(here.BmElm[0]), add(here.BmElm[1]), add(here.WlElm[0]), add(here.WlElm[1]); break;
      case mm::kBeam: add(here.WlElm[0]); break;
      case mm::kWall: add(here.BmElm[0]); break;
      case mm::kAreaFoundation: add(here.AFndElm[0]), add(here.AFndElm[1]); break;
      default: break;
    }
    for (const ElementNo no : found) {
      const Element* e = c.drawing.element(no);
      if (!e) continue;
      const std::string& g = e->group.empty() ? e->heads : e->group;
      if (g.empty() || g == self) continue;
      // The list is shared by the whole storey, so a beam between two refitted columns is noted
      // once.
      if (std::find(attached.begin(), attached.end(), g) == attached.end()) attached.push_back(g);
    }
  }
}

}  // namespace

bool reloadSectionLists(model::EditorContext& context, Defaults defaults, std::string* refusal) {
  // The set's start files read as one save whole (model::readDataSet): through the folder as
  // held, again where another save came as they were read; a set being written or with a link
  // in it leaves the lists as they were, said.
  std::variant<model::StartRead, model::StartFileError> read = model::StartFileError{};
  if (auto refused = model::readDataSet(context.dataFolder(), context.start.planName, "リロードできません",
                                        [&](const fs::path& through) { read = model::readStartData(through, context.layerLookup()); })) {
    if (refusal) *refusal = *std::move(refused);
    return false;
  }
  auto* got = std::get_if<model::StartRead>(&read);
  // Up to here nothing in context has changed, so a failed read, or missing defaults where they
  // are required, leaves the old lists in use.
  if (!got || (defaults == Defaults::Required && !got->data.defaultsComplete)) return false;
  auto sections = std::move(got->data.sections);
  // The storeys stay those in memory: the entries name theirs again against them.
  for (int list = 0; list < model::start::kSectionListCount; ++list) {
    // Sleeves and fittings are not matched to a storey. In the other lists an entry that matches
    // no storey in memory keeps the index it got when read.
    if (list == model::start::kSleeveList || list == model::start::kFitList) continue;
    for (auto& e : sections[static_cast<std::size_t>(list)])
      if (const auto k = model::sectKindFloor(e.kindCode, e.floorText, context.data.floors)) e.floorIdx = k->floorIdx;
  }
  context.data.sections = std::move(sections);
  context.data.defaultsComplete = got->data.defaultsComplete;
  return true;
}

// Gives the new offset of the rectangle's centre from its grid point. With an offset the side or
// corner nearest the point stays in place; without one the alignment code decides.
std::array<double, 2> refitRectangle(const RectRefit& r) {
  std::array<double, 2> oldSize = r.oldSize, newSize = r.newSize;
  const double turn = platform::cad::geom::normalizeDeg(r.angle);
  // Near a quarter turn the first size runs along the drawing's y, so 600 by 900 at 90 degrees
  // spans 900 in x. The sizes are exchanged for that, but not for an oblique rectangle, which is
  // worked out along its own axes.
  const bool crosswise = r.crosswiseAllowed && ((turn > 45 && turn <= 135) || (turn > 225 && turn <= 315));
  const double rounded = std::fmod(std::round(r.angle), 90.0);
  const bool oblique = std::abs(r.angle) > 1 && rounded != 0 && std::abs(rounded) != 1;
  if (crosswise && !oblique) {
    std::swap(oldSize[0], oldSize[1]);
    std::swap(newSize[0], newSize[1]);
  }
  const double X = newSize[0], Y = newSize[1];
  if (std::abs(r.offset[0]) < 0.01 && std::abs(r.offset[1]) < 0.01) {
    static constexpr double kAlign[9][2] = {{0, 0},     {0.5, 0},     {-0.5, 0},   {0, -0.5},  {0, 0.5},
                                            {0.5, -0.5}, {0.5, 0.5}, {-0.5, -0.5}, {-0.5, 0.5}};
    // A code outside 0 to 8 counts as 0, centred. Code 5 with a new size of 600 by 800 puts the
    // centre at (300, -400), half of each size away from the grid point.
    const int a = r.alignment >= 0 && r.alignment <= 8 ? r.alignment : 0;
    return {kAlign[a][0] * X, kAlign[a][1] * Y};
  }
  if (oblique) {
    // The corner nearest the grid point stays; the rectangle grows from it along its own axes.
    const double a = r.angle * kPi / 180;
    const std::array<double, 2> u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
    // The four corners are tried by sign along the axes u and v, and the one with the least
    // squared distance to the grid point wins; on a tie the first one tried is kept. The centre is
    // then found by stepping back from that corner by half of the new sizes.
    double best = 1e300;
    std::array<double, 2> sign{};
    for (const double sx : {-1.0, 1.0})
      for (const double sy : {-1.0, 1.0}) {
        const double cx = r.offset[0] + sx * oldSize[0] / 2 * u[0] + sy * oldSize[1] / 2 * v[0];
        const double cy = r.offset[1] + sx * oldSize[0] / 2 * u[1] + sy * oldSize[1] / 2 * v[1];
        const double dd = cx * cx + cy * cy;
        if (dd < best) best = dd, sign = {sx, sy};
      }
    const double kx = r.offset[0] + sign[0] * oldSize[0] / 2 * u[0] + sign[1] * oldSize[1] / 2 * v[0];
    const double ky = r.offset[1] + sign[0] * oldSize[0] / 2 * u[1] + sign[1] * oldSize[1] / 2 * v[1];
    return {kx - sign[0] * newSize[0] / 2 * u[0] - sign[1] * newSize[1] / 2 * v[0],
            ky - sign[0] * newSize[0] / 2 * u[1] - sign[1] * newSize[1] / 2 * v[1]};
  }
  std::array<double, 2> out{};
  // Each axis is settled on its own. With offset 200, old size 600 and new size 800 the faces lie
  // at -100 and 500; the nearer one, -100, stays and the centre moves to 300. An offset of at most
  // 0.05 becomes 0.
  for (std::size_t i = 0; i < 2; ++i) {
    const double off = r.offset[i];
    if (std::abs(off) <= 0.05) continue;
    const double low = off - oldSize[i] / 2, high = off + oldSize[i] / 2;
    out[i] = std::abs(low) <= std::abs(high) ? low + newSize[i] / 2 : high - newSize[i] / 2;
  }
  return out;
}

std::array<double, 2> crossDirection(Point first, Point second) {
  double a = platform::cad::geom::normalizeDeg(platform::cad::geom::getVectAngle(first, second) + 90);
  // A line running straight up gives 90 + 90 = 180, which would point to -x. Within one degree of
  // that the angle is set to 0, so across a vertical line the direction is (1, 0).
  if (std::abs(a - 180) < 1) a = 0;
  const double rad = a * kPi / 180;
  std::array<double, 2> n{std::cos(rad), std::sin(rad)};
  // Whole directions come out exact, so offsets along one axis stay exactly 0 on the other.
  for (double& c : n)
    if (std::abs(c) < 1e-12) c = 0;
  return n;
}

std::array<double, 2> refitLineEnd(double oldWidth, double newWidth, std::array<double, 2> offset,
                                   std::array<double, 2> n, int alignment) {
  const double grow = (newWidth - oldWidth) / 2;
  // Only the offset across the member counts: an end that stops at a column's face lies off its
  // grid point along the member, yet its axis still runs through the point.
  const double d = offset[0] * n[0] + offset[1] * n[1];
  // With the axis on the grid point no face can be called nearer, so the alignment decides:
  // growing from 300 to 400 moves the end by 50 along n for 1, against n for 2, and not at all
  // otherwise.
  if (std::abs(d) < 0.01) {
    if (alignment == 1) return {offset[0] + n[0] * grow, offset[1] + n[1] * grow};
    if (alignment == 2) return {offset[0] - n[0] * grow, offset[1] - n[1] * grow};
    return offset;
  }
  // With d 50, old width 200 and new width 300 the faces lie at -50 and 150; -50 stays and d
  // becomes 100. Since the change is added along n alone, the part of the offset along the member
  // is kept.
  const double low = d - oldWidth / 2, high = d + oldWidth / 2;
  const double moved = std::abs(low) <= std::abs(high) ? low + newWidth / 2 : high - newWidth / 2;
  return {offset[0] + (moved - d) * n[0], offset[1] + (moved - d) * n[1]};
}

StoreyUpdate updateStorey(model::EditorContext& context, int floor) {
  StoreyUpdate result;
  if (floor < 0 || static_cast<std::size_t>(floor) >= context.data.floors.size()) return {false};
  const model::start::FloorInf& f = context.data.floors[static_cast<std::size_t>(floor)];
  Document& d = context.plan;
  const auto mark = d.layerInfo(f.floorName + "_mark層");
  if (!mark) return {false};
  mm::SpProperty property;
  mm::SpIdCounters counters;
  mm::SpGroupIndex index;
  mm::BuildContext c{d, context.data, property, counters, mark->number, &index};
  c.floor = floor;
  c.stairTextSize = planSettings(context).plan.draw.stairTextSize;

  std::vector<Work> points, lines;
  std::set<std::string> seen;
  // Members are found through the texts on the storey's mark layer, one text per group being
  // enough to read the record. They are gathered before any rebuild, so the scan does not run over
  // a layer that is being rewritten.
  for (const ElementNo no : d.layerElements(mark->number)) {
    const Element* e = d.element(no);
    if (!e || e->type != ElementType::Text || e->group.empty() || !seen.insert(e->group).second) continue;
    int kind = 0;
    mm::I4 id = 0;
    if (!mm::SplitSpGroupName(d, e->group, kind, id)) continue;
    if (!isPointWork(kind) && !mm::isLineMember(kind)) continue;
    // An unreadable record ends the whole update while the drawing is still untouched, as the
    // batch has not begun.
    if (mm::ReadSpUserArea(d, property, no, kind, id) != 0) return {false};
    Work w{e->group, kind, {}};
    takeCurrent(kind, property, w.edit);
    if (needsUpdate(d, context.data, floor, w)) (isPointWork(kind) ? points : lines).push_back(std::move(w));
  }

  std::vector<std::string> attached;
  // From here to endBatch failures go on with the next member instead of returning; an early
  // return in between would leave the batch open.
  d.beginBatch();
  for (auto* list : {&points, &lines}) {
    for (Work& w : *list) {
      // A rebuild earlier in this loop may have changed this member's record, so the one taken in
      // the scan is refreshed before offsets are worked out from it.
      takeLatest(d, property, w);
      const mm::SpSectionRef* s = sectionOf(w.kind, w.edit);
      const auto idx = s ? entryOf(context.data, w.kind, floor, *s) : std::nullopt;
      const model::start::SectionEntry* e = idx ? entryAt(context.data, w.kind, *idx) : nullptr;
      if (e && mm::isPointMember(w.kind)) refitPointMember(*e, w);
      if (e && mm::isLineMember(w.kind)) refitLineMember(d, *e, w);
      if (!rebuild(c, w, true)) {
        result.ok = false;
        continue;
      }
      ++result.refitted;
      collectAttached(c, w, attached);
    }
  }
  // This waits until both lists are done, so neighbours meet the final sizes. A line member
  // refitted above can come up again here, now with its ends worked out anew. A group that cannot
  // be read is skipped, and a failure here lowers the count but leaves result.ok alone.
  for (const std::string& group : attached) {
    int kind = 0;
    mm::I4 id = 0;
    if (!mm::SplitSpGroupName(d, group, kind, id)) continue;
    ElementNo first = 0;
    for (const ElementNo no : d.groupElements(group))
      if (const Element* e = d.element(no); e && e->type != ElementType::Fill && e->type != ElementType::Group) {
        first = no;
        break;
      }
    if (first == 0 || mm::ReadSpUserArea(d, property, first, kind, id) != 0) continue;
    Work w{group, kind, {}};
    takeCurrent(kind, property, w.edit);
    if (rebuild(c, w, false)) ++result.attached;
  }
  d.endBatch(true);
  d.clearElementMask();
  return result;
}

bool updateAllStoreys(model::EditorContext& context, platform::progress::ProgressSink& progress,
                      const std::function<void(int)>& showStorey) {
  const int shown = context.curFlr;
  progress.begin(kUpdatingAll, 100, false);
  progress.setPercent(2);
  progress.setPercent(10);
  bool ok = true;
  const int n = static_cast<int>(context.data.floors.size());
  int last = 10;
  for (int i = 0; i < n; ++i) {
    const auto& f = context.data.floors[static_cast<std::size_t>(i)];
    progress.item("..." + f.vertName + "階/" + f.floorName + "G 更新中...");
    // The current storey follows the loop and is set back to the shown one at the end. A storey
    // that fails does not stop those after it.
    context.curFlr = i;
    if (showStorey) showStorey(i);
    if (!updateStorey(context, i).ok) ok = false;
    // The storeys share the range from 10 to 95: with four of them the values are 31, 53, 74 and
    // 95. With none the loop does not run, so there is no division by zero. A value equal to the
    // last one is not sent again.
    const int percent = static_cast<int>(std::lround(10 + 85.0 * (i + 1) / n));
    if (percent != last) progress.setPercent(percent);
    last = percent;
  }
  progress.setPercent(100);
  progress.end();
  context.curFlr = shown;
  if (showStorey) showStorey(shown);
  return ok;
}

}  // namespace planeditor::model::plan_files
