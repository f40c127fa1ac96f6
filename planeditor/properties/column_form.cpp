#include "planeditor/properties/column_form.h"

#include <cmath>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/properties/footing_form.h"

namespace planeditor::properties {

using namespace model::member;

ColumnForm::ColumnForm(FormContext& c) : PropertyForm(c, kPillar, {kPillar}) {}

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
    const model::SectionEntry* e = sectionEntry(c.data, kPillar, r.edit.ListIdx);
    if (!e) return false;
    s = columnSizes(*e);
  }
  r.turned = isTurned(col.Point.Angle);
  r.sizes = planSizes(s.x, s.y, r.turned);
  // The isolated footing under the column gives "基礎SL設定" its level.
  const auto cross = GetCrospInf(c.drawing, 0, col.Point.PointNo);
  if (!cross || c.floor < 0 || c.floor >= static_cast<int>(c.data.floors.size())) return false;
  const auto& floor = c.data.floors[static_cast<std::size_t>(c.floor)];
  ConnectSpartList here;
  if (!GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {floor.markLayerNo}, here, false)) return false;
  footingLevel_.reset();
  if (here.FndCnt > 0 && GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {floor.markLayerNo}, here, true) &&
      !here.FndElm.empty()) {
    I4 id = 0;
    if (ReadSpUserArea(c.drawing, c.property, here.FndElm.front(), kFoundation, id) != 0) return false;
    SpFoundationInf f;
    c.property.GetSetFoundationInf(kTrue, f);
    footingLevel_ = boxNumber(f.Point.SL).value_or(-floor.height);
  }
  return true;
}

void ColumnForm::moveCentre() {
  auto& p = working.PillarEdit.Point;
  if (const auto c = centreFromBoxes(x, y, sizes, memberAxes(p.Angle, turned))) p.PosX = c->x, p.PosY = c->y;
}

bool ColumnForm::SetInitialSpart() {
  working = initial;
  sizes = read().sizes;
  turned = read().turned;
  const auto& s = working.PillarEdit.Sect;
  const int item = undefined ? undefinedItem : lastItemOf(s.KindCode, s.Symbol);
  if (item < 0) return false;
  if (undefined) setChosen(item);
  else if (!choose(item)) return false;
  auto& p = working.PillarEdit.Point;
  const FaceDistances d = faceDistances({p.PosX, p.PosY}, sizes, memberAxes(p.Angle, turned));
  x.show(d.x, sizes.x);
  y.show(d.y, sizes.y);
  moveCentre();
  if (working.PillarEdit.PType < 0 || working.PillarEdit.PType > 2) working.PillarEdit.PType = 0;
  return true;
}

void ColumnForm::leaveOffset(bool xPair, int index) {
  (xPair ? x : y).leave(index, xPair ? sizes.x : sizes.y);
  moveCentre();
}

bool ColumnForm::chooseSection(int item, std::string* refusal) {
  if (undefined && item == undefinedItem && chosen() != undefinedItem) {
    if (refusal) *refusal = kUndefinedChosen;
    return false;
  }
  return choose(item);
}

void ColumnForm::chosenMore(int) {
  const model::SectionEntry* e = entry();
  if (!e) return;
  const Sizes raw = columnSizes(*e);
  const Sizes n = planSizes(raw.x, raw.y, turned);
  const bool moveX = std::fabs(n.x - sizes.x) > 1, moveY = std::fabs(n.y - sizes.y) > 1;
  sizes = n;
  if (moveX) x.box[0] = wholeText(n.x / 2), leaveOffset(true, 0);
  if (moveY) y.box[0] = wholeText(n.y / 2), leaveOffset(false, 0);
}

void ColumnForm::takeFootingLevel() {
  if (!footingLevel_) return;
  working.PillarEdit.Point.FlrHigh = wholeText(std::fabs(*footingLevel_));
}

std::optional<FormRefusal> ColumnForm::confirmChecks() {
  leaveOffset(true, x.lastEntered);
  leaveOffset(false, y.lastEntered);
  if (auto r = completeMisc(working.PillarEdit.Zatu)) return r;
  std::string text;
  if (undefined && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
  if (!offsetBoxesValid(x, y)) addRefusal(text, kOffsetRefused);
  if (!text.empty()) return FormRefusal{text, true};
  return std::nullopt;
}

}  // namespace planeditor::properties
