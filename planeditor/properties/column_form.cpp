#include "planeditor/properties/column_form.h"

#include <cmath>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/properties/footing_form.h"
#include "planeditor/properties/misc_takeoff.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

ColumnForm::ColumnForm(FormContext& c) : PointMemberForm(c, kPillar, {kPillar}) {}

bool ColumnForm::readMore(MemberRead& r) {
  FormContext& c = context();
  const SpPillarInf& col = r.edit.PillarEdit;
  Sizes s;
  if (r.edit.ListIdx == -999) {
    const auto outline = outlineSizes(c.drawing, r.edit.GroupName);
    if (!outline) return false;
    s = *outline;
    addUndefinedItem();
    undefined = true;
  } else {
    const model::start::SectionEntry* e = sectionEntry(c.data, kPillar, r.edit.ListIdx);
    if (!e) return false;
    s = columnSizes(*e);
  }
  r.turned = isTurned(col.Point.Angle);
  r.sizes = planSizes(s.x, s.y, r.turned);
  // The footing under the column gives "基礎SL設定" its level: an isolated footing, else a
  // continuous footing passing through the intersection, else one ending there.
  const auto cross = GetCrospInf(c.drawing, 0, col.Point.PointNo);
  if (!cross || c.floor < 0 || c.floor >= static_cast<int>(c.data.floors.size())) return false;
  const auto& floor = c.data.floors[static_cast<std::size_t>(c.floor)];
  ConnectSpartList here;
  if (!GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {floor.markLayerNo}, here, true)) return false;
  footingLevel_.reset();
  int kind = 0;
  platform::cad::ElementNo footing = 0;
  if (!here.FndElm.empty()) kind = kFoundation, footing = here.FndElm.front();
  else if (!here.AFndElm[1].empty()) kind = kAreaFoundation, footing = here.AFndElm[1].front();
  else if (!here.AFndElm[0].empty()) kind = kAreaFoundation, footing = here.AFndElm[0].front();
  if (footing) {
    I4 id = 0;
    if (ReadSpUserArea(c.drawing, c.property, footing, kind, id) != 0) return false;
    std::string level;
    if (kind == kFoundation) {
      SpFoundationInf f;
      c.property.GetSetFoundationInf(kTrue, f);
      level = f.Point.SL;
    } else {
      level = c.property.current<SpAreaFoundationInf>().Line.SL[0];
    }
    footingLevel_ = boxNumber(level).value_or(-floor.height);
  }
  return true;
}

namespace {

bool sameKeyText(const std::string& a, const std::string& b) {
  return platform::text::collationKey(a) == platform::text::collationKey(b);
}

// A choice that is not mixed (0 or more) becomes mixed (-1) when another member's differs.
void mergeChoice(I2& mine, I2 theirs) {
  if (mine >= 0 && mine != theirs) mine = -1;
}

}  // namespace

std::string ColumnForm::storeyHeight() const {
  const auto& floors = context().data.floors;
  const int f = context().floor;
  return f >= 0 && f < static_cast<int>(floors.size()) ? plainNumber(floors[static_cast<std::size_t>(f)].height)
                                                       : std::string();
}

bool ColumnForm::SetInitialSpart() {
  if (!setInitialPoint()) return false;
  if (working.PillarEdit.PType < 0 || working.PillarEdit.PType > 2) working.PillarEdit.PType = 0;
  return true;
}

void ColumnForm::takeFootingLevel() {
  if (!footingLevel_) return;
  working.PillarEdit.Point.FlrHigh = wholeText(std::fabs(*footingLevel_));
}

std::optional<FormRefusal> ColumnForm::confirmChecks() {
  leaveOffset(true, x.lastEntered);
  leaveOffset(false, y.lastEntered);
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.PillarEdit.Zatu)) return r;
  std::string text;
  if (undefined && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
  if (!offsetBoxesValid(x, y)) addRefusal(text, kOffsetRefused);
  if (!text.empty()) return FormRefusal{text, true};
  return std::nullopt;
}

void ColumnForm::mergeFirst(const MemberRead& first) {
  firstAreaLevel(working.PillarEdit.Point.FlrHigh, storeyHeight());
  mergeFirstPoint(first);
}

void ColumnForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  SpPillarInf& w = working.PillarEdit;
  const SpPillarInf& o = other.PillarEdit;
  mergeAreaLevel(w.Point.FlrHigh, o.Point.FlrHigh, storeyHeight());
  if (!sameKeyText(w.FndHigh, o.FndHigh)) w.FndHigh.clear();
  if (!sameKeyText(w.BmSize, o.BmSize)) w.BmSize.clear();
  mergeChoice(w.PType, o.PType);
  mergeChoice(w.Point.SCopy, o.Point.SCopy);
  for (std::size_t i = 0; i < w.PModel.size(); ++i) mergeChoice(w.PModel[i], o.PModel[i]);
  for (std::size_t i = 0; i < w.TPlate.size(); ++i)
    if (w.TPlate[i] != o.TPlate[i]) w.TPlate[i] = -1;
  mergeMorePoint(other, r);
  mergeMiscTakeoff(w.Zatu, o.Zatu);
  if (w.OffsetFlr != o.OffsetFlr) w.OffsetFlr = 2;
  if (w.GLCheck != o.GLCheck) w.GLCheck = 2;
  for (auto [mine, theirs] : {std::pair{&w.SumKai, &o.SumKai}, std::pair{&w.Conc, &o.Conc}, std::pair{&w.Kubun, &o.Kubun},
                              std::pair{&w.Panel, &o.Panel}, std::pair{&w.Kousyo, &o.Kousyo}})
    if (*mine != *theirs) mine->clear();
}

void ColumnForm::mergeDone() {
  PointMemberForm::mergeDone();
  footingLevel_.reset();
}

bool ColumnForm::lay(SpEditInf& member, int index) {
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  Sizes s = r.sizes;
  if (working.ListIdx >= 0) {
    member.ListIdx = working.ListIdx;
    member.PillarEdit.Sect = working.PillarEdit.Sect;
    s = turned == r.turned ? sizes : Sizes{sizes.y, sizes.x};
  }
  SpPillarInf& m = member.PillarEdit;
  const SpPillarInf& w = working.PillarEdit;
  for (auto [to, from] : {std::pair{&m.Point.FlrHigh, &w.Point.FlrHigh}, std::pair{&m.FndHigh, &w.FndHigh},
                          std::pair{&m.BmSize, &w.BmSize}})
    if (!from->empty()) *to = *from;
  if (w.PType >= 0) m.PType = w.PType;
  if (w.Point.SCopy >= 0) m.Point.SCopy = w.Point.SCopy;
  for (std::size_t i = 0; i < m.PModel.size(); ++i)
    if (w.PModel[i] >= 0) m.PModel[i] = w.PModel[i];
  for (std::size_t i = 0; i < m.TPlate.size(); ++i)
    if (w.TPlate[i] >= 0) m.TPlate[i] = w.TPlate[i];
  const auto c = areaCentre(areaDistanceText(x, s.x), areaDistanceText(y, s.y), distancesOf(member, r.sizes, r.turned),
                            s, memberAxes(m.Point.Angle, r.turned));
  if (!c) return false;
  m.Point.PosX = c->x, m.Point.PosY = c->y;
  applyMiscTakeoff(m.Zatu, w.Zatu);
  if (w.OffsetFlr != 2) m.OffsetFlr = w.OffsetFlr;
  if (w.GLCheck != 2) m.GLCheck = w.GLCheck;
  const bool one = areaCount() == 1;
  for (auto [to, from] : {std::pair{&m.SumKai, &w.SumKai}, std::pair{&m.Conc, &w.Conc}, std::pair{&m.Kubun, &w.Kubun}})
    if (one || !from->empty()) *to = *from;
  if (!w.Panel.empty()) m.Panel = w.Panel;
  if (!w.Kousyo.empty()) m.Kousyo = w.Kousyo;
  return true;
}

void ColumnForm::setThickening(int face, const std::string& text) {
  if (face < 0 || face > 3) return;
  auto& t = working.PillarEdit.Reinf;
  const auto f = static_cast<std::size_t>(face);
  t.MStrike[f] = text.empty() ? 0 : 1;
  if (!text.empty()) t.MStrikeThk[f] = text;
}

std::string ColumnForm::thickeningText(int face) const {
  if (face < 0 || face > 3) return {};
  const auto& t = working.PillarEdit.Reinf;
  const auto f = static_cast<std::size_t>(face);
  return t.MStrike[f] != 0 ? t.MStrikeThk[f] : std::string();
}

ColumnForm::AutoThickening ColumnForm::autoThickening(int face) {
  FormContext& c = context();
  const auto& floors = c.data.floors;
  if (face < 0 || face > 3 || c.floor < 0 || c.floor >= static_cast<int>(floors.size())) return {};
  PlusContext plus{c.drawing, c.data, c.floor, floors[static_cast<std::size_t>(c.floor)].markLayerNo};
  const AutoPlus found = AutoPlusPillar(plus, initial.GroupName, initial.PillarEdit, face + 1);
  if (!found.ok()) return {};
  AutoThickening out;
  out.cell = found.thickness();
  if (found.state == AutoPlus::State::Refused) out.refusal = found.text;
  setThickening(face, *out.cell);
  return out;
}

bool ColumnForm::roundSection() const {
  const model::start::SectionEntry* e = entry();
  return e && e->type == 2;
}

}  // namespace planeditor::properties
