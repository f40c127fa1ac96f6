/*
 * Carries a footing's record from the drawing into editable boxes and back, for a lone footing or
 * an area of them. readMore takes the plan sizes and finds the column on the same intersection;
 * for an area the merge methods fold the records into working, and lay writes the edited values
 * onto each member. A place number goes through columnUnder and placeBoxes to columnPlace. In
 * single mode choosePlace fills the offset boxes at once, while in an area it only records the
 * number and lay works it out per footing. confirm posts only when confirmChecks refuses nothing.
 */
#include "planeditor/properties/footing_form.h"

#include <cmath>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/properties/misc_takeoff.h"

namespace planeditor::properties {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// Footing entries keep A, D, B, E, C in this order.
constexpr std::size_t kA = 0, kB = 2, kC = 4;
// Column entries keep the Y size third.
constexpr std::size_t kColumnY = 2;

bool quarterApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  for (const double q : {0.0, 90.0, 180.0, 270.0, 360.0})
    if (std::fabs(d - q) <= 1) return true;
  return false;
}

}  // namespace

// Replaces the items of the base constructor by ones that show A×B×C. Only entries of the form's
// storey are taken, so a position in items_ is not a position in the section list.
FootingForm::FootingForm(FormContext& c) : PointMemberForm(c, kFoundation, {kFoundation}) {
  items_.clear();
  for (const auto& e : c.data.sections[model::start::kFootingList])
    if (e.floorIdx == c.floor)
      items_.push_back({e.kindCode, e.mark, e.type,
                        e.kindCode + e.mark + " " + plainNumber(sizeOf(e, kA)) + "×" + plainNumber(sizeOf(e, kB)) +
                            "×" + plainNumber(sizeOf(e, kC))});
}

// A storey height of 1500 gives "-1500"; a floor outside the list gives "0".
std::string FootingForm::defaultLevel() const {
  const auto& floors = context().data.floors;
  const int f = context().floor;
  if (f < 0 || f >= static_cast<int>(floors.size())) return "0";
  return plainNumber(-floors[static_cast<std::size_t>(f)].height);
}

// The undefined item has no section shape to look up, so it counts no faces and markNoFormwork
// then changes nothing.
int FootingForm::faceCount() const {
  if (chosen() < 0 || chosen() == undefinedItem || chosen() >= static_cast<int>(items_.size())) return 0;
  return formworkFaceCount(items_[static_cast<std::size_t>(chosen())].shape);
}

// False means that the sizes, the intersection, the storey or the column data could not be read. A
// footing without a usable column still reads: r.column stays empty, which turns placesEnabled off
// and makes columnUnder return nullopt.
bool FootingForm::readMore(MemberRead& r) {
  FormContext& c = context();
  const SpFoundationInf& f = r.edit.FndEdit;
  r.turned = isTurned(f.Point.Angle);
  double a = 0, b = 0;
  if (r.edit.ListIdx == -999) {
    // An undefined footing is only its outline.
    const auto outline = outlineSizes(c.drawing, r.edit.GroupName);
    if (!outline) return false;
    a = outline->x, b = outline->y;
    addUndefinedItem();
    undefined = true;
  } else {
    const model::start::SectionEntry* e = sectionEntry(c.data, kFoundation, r.edit.ListIdx);
    if (!e) return false;
    a = sizeOf(*e, kA), b = sizeOf(*e, kB);
  }
  r.sizes = planSizes(a, b, r.turned);
  // The column under the footing.
  const auto cross = GetCrospInf(c.drawing, 0, f.Point.PointNo);
  if (!cross || c.floor < 0 || c.floor >= static_cast<int>(c.data.floors.size())) return false;
  const int mark = c.data.floors[static_cast<std::size_t>(c.floor)].markLayerNo;
  ConnectSpartList here;
  // The first call is there for the counts. The second, with true, runs only when one of the two
  // column counts is above 0, and the element lists are read after it.
  if (!GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {mark}, here, false)) return false;
  if (here.PlrCnt > 0 || here.SBPlrCnt > 0) {
    if (!GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {mark}, here, true)) return false;
    // PlrElm goes before SBPlrElm, and 0 stands for no column, so two empty lists leave the
    // footing without one.
    const ElementNo column = !here.PlrElm.empty() ? here.PlrElm.front()
                             : !here.SBPlrElm.empty() ? here.SBPlrElm.front()
                                                      : 0;
    if (column != 0) {
      SpartInf s;
      if (!GetSpartInf(c.drawing, c.property, column, 0, 0, s, c.index)) return false;
      // An area places each footing against the first column there, at whatever angle it stands.
      if (readingArea() || quarterApart(f.Point.Angle, s.Angle)) r.column = s;
    }
  }
  return true;
}

Sizes FootingForm::entrySizes(const model::start::SectionEntry& e) const { return {sizeOf(e, kA), sizeOf(e, kB)}; }

// setInitialPoint comes first because the level and the faces are then taken from working. A
// stored level stays as it is written only if boxNumber accepts it.
bool FootingForm::SetInitialSpart() {
  if (!setInitialPoint()) return false;
  const std::string& sl = working.FndEdit.Point.SL;
  level = !sl.empty() && boxNumber(sl) ? sl : defaultLevel();
  markNoFormwork();
  linkColumn = true;
  return true;
}

// Faces beyond the shape's count keep what they hold: with shape 3 only the first three entries
// can turn from -999 to 999.
void FootingForm::markNoFormwork() {
  for (int r = 0; r < faceCount(); ++r)
    if (working.FndEdit.PModel[static_cast<std::size_t>(r)] == -999) working.FndEdit.PModel[static_cast<std::size_t>(r)] = 999;
}

// The summary in the result points into the footing passed in, so that read must outlive the
// result.
std::optional<FootingForm::ColumnUnder> FootingForm::columnUnder(const MemberRead& footing) const {
  if (!footing.column) return std::nullopt;
  FormContext& c = context();
  I4 id = 0;
  // This read must succeed before GetSetPillarInf takes the column's section from c.property, an
  // object the form's other reads use as well.
  if (ReadSpUserArea(c.drawing, c.property, footing.column->ElmNo, kPillar, id) != 0) return std::nullopt;
  SpPillarInf column;
  c.property.GetSetPillarInf(kTrue, column);
  ColumnUnder under{&*footing.column, nullptr};
  int idx = -1;
  if (SpListSearch(c.data, kPillar, c.floor, column.Sect.KindCode, column.Sect.Symbol, idx))
    under.entry = sectionEntry(c.data, kPillar, idx);
  return under;
}

std::optional<PlaceBoxes> FootingForm::placeBoxes(const ColumnUnder& column, Sizes s, int n, bool square) const {
  if (!column.summary || !column.entry || n < 1 || n > 9) return std::nullopt;
  const model::start::SectionEntry& e = *column.entry;
  // A type 2 column has its first size both ways.
  const double dx = sizeOf(e, 0), dy = e.type == 2 ? dx : sizeOf(e, kColumnY);
  const SpartInf& summary = *column.summary;
  const bool t = isTurned(summary.Angle);
  const Sizes cs = planSizes(dx, dy, t);
  // Square case: a column 600 wide with PosX 50 has its left face 300 - 50 = 250 from the
  // intersection.
  const FaceDistances f = square ? FaceDistances{cs.x / 2 - summary.PosX[0], cs.y / 2 - summary.PosY[0]}
                                 : faceDistances({summary.PosX[0], summary.PosY[0]}, cs, memberAxes(summary.Angle, t));
  return columnPlace(n, {cs.x, cs.y, f.x, f.y}, s);
}

std::optional<PlaceBoxes> FootingForm::placeBoxes(const MemberRead& footing, Sizes s, int n) const {
  const auto column = columnUnder(footing);
  if (!column) return std::nullopt;
  // A footing square to the plan measures its column straight along the plan's axes.
  return placeBoxes(*column, s, n, quarterApart(footing.edit.FndEdit.Point.Angle, 0));
}

// The number is recorded before any check, so place keeps it even when the answer is
// NoColumnSection or Refused. In single mode the column checks also come before the exit for 0, so
// "未選択" can get those answers too.
FootingForm::Place FootingForm::choosePlace(int n, bool clearBoxes) {
  place = n;
  if (areaMode()) {
    if (clearBoxes) x.box = {"", ""}, y.box = {"", ""};
    return Place::Set;
  }
  const auto column = columnUnder(read());
  if (!column) return Place::Refused;
  if (!column->entry) return Place::NoColumnSection;
  if (n == 0) return Place::Set;
  const auto p = placeBoxes(*column, sizes, n);
  if (!p) return Place::Refused;
  // One box of each pair is written, the one columnPlace names; leaveOffset then runs for it, as
  // confirmChecks does for the box last entered.
  x.box[static_cast<std::size_t>(p->xBox)] = wholeText(p->x);
  leaveOffset(true, p->xBox);
  y.box[static_cast<std::size_t>(p->yBox)] = wholeText(p->y);
  leaveOffset(false, p->yBox);
  return Place::Set;
}

std::optional<FormRefusal> FootingForm::confirm() {
  auto refusal = confirmChecks();
  if (!refusal) post();
  return refusal;
}

// The boxes and the level are stored before the checks, so they stay stored after a refusal. An
// area skips the checks; there lay passes over a level that is no number.
std::optional<FormRefusal> FootingForm::confirmChecks() {
  leaveOffset(true, x.lastEntered);
  leaveOffset(false, y.lastEntered);
  working.FndEdit.Point.SL = level;
  if (!areaMode()) {
    // A refusal from completeMisc ends the checks at once, while the three after it are gathered
    // into one text.
    if (auto r = completeMisc(working.FndEdit.Zatu)) return r;
    std::string text;
    if (undefined && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
    if (!offsetBoxesValid(x, y)) addRefusal(text, kOffsetRefused);
    if (!boxNumber(level)) addRefusal(text, kFootingLevelRefused);
    if (!text.empty()) return FormRefusal{text, true};
  }
  return std::nullopt;
}

void FootingForm::mergeFirst(const MemberRead& first) {
  firstAreaLevel(working.FndEdit.Point.SL, defaultLevel());
  mergeFirstPoint(first);
}

// Values that differ turn into markers that later members cannot undo: SumKai and Kubun become
// empty, and an empty text compared with another is only cleared again.
void FootingForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  SpFoundationInf& w = working.FndEdit;
  const SpFoundationInf& o = other.FndEdit;
  mergeAreaLevel(w.Point.SL, o.Point.SL, defaultLevel());
  // -1 marks differing kinds, and the test for >= 0 makes it stick: kinds 2, 5, 5 leave 2, then
  // -1, then -1.
  for (std::size_t i = 0; i < w.PModel.size(); ++i)
    if (w.PModel[i] >= 0 && w.PModel[i] != o.PModel[i]) w.PModel[i] = -1;
  mergeMorePoint(other, r);
  mergeMiscTakeoff(w.Zatu, o.Zatu);
  if (w.SumKai != o.SumKai) w.SumKai.clear();
  if (w.Kubun != o.Kubun) w.Kubun.clear();
}

void FootingForm::mergeDone() {
  PointMemberForm::mergeDone();
  level = working.FndEdit.Point.SL;
}

// Uses this footing's own read, as sizes, angle and column can differ from one member to the next.
bool FootingForm::lay(SpEditInf& member, int index) {
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  Sizes s = r.sizes;
  if (working.ListIdx >= 0) {
    member.ListIdx = working.ListIdx;
    member.FndEdit.Sect = working.FndEdit.Sect;
    if (const model::start::SectionEntry* e = entry()) s = planSizes(sizeOf(*e, kA), sizeOf(*e, kB), r.turned);
  }
  // A level that is no number leaves each footing its own.
  const std::string& sl = working.FndEdit.Point.SL;
  if (!sl.empty() && boxNumber(sl)) member.FndEdit.Point.SL = sl;
  // Measured with the sizes as read, not with s: the stored centre belongs to the old section, and
  // a newly chosen one would falsify the distances.
  const FaceDistances own = distancesOf(member, r.sizes, r.turned);
  std::string tx, ty;
  // A recorded place wins over the boxes; if it cannot be worked out for this footing, the box
  // texts apply.
  if (const auto p = place >= 1 && place <= 9 ? placeBoxes(r, s, place) : std::nullopt) {
    const FaceDistances d = placeDistances(*p, s);
    tx = wholeText(d.x), ty = wholeText(d.y);
  } else {
    tx = areaDistanceText(x, s.x), ty = areaDistanceText(y, s.y);
  }
  auto& point = member.FndEdit.Point;
  const auto c = areaCentre(tx, ty, own, s, memberAxes(point.Angle, r.turned));
  if (!c) return false;
  point.PosX = c->x, point.PosY = c->y;
  applyMiscTakeoff(member.FndEdit.Zatu, working.FndEdit.Zatu);
  const bool one = areaCount() == 1;
  // Merged faces can hold the -1 marker, so several footings keep their own and only a lone one
  // takes the edited faces.
  if (one) member.FndEdit.PModel = working.FndEdit.PModel;
  if (one || !working.FndEdit.SumKai.empty()) member.FndEdit.SumKai = working.FndEdit.SumKai;
  if (one || !working.FndEdit.Kubun.empty()) member.FndEdit.Kubun = working.FndEdit.Kubun;
  return true;
}

}  // namespace planeditor::properties
