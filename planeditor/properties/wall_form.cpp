/*
 * Adds the wall's own fields to what LineForm does for a line member: OK's checks in single mode,
 * and the merging and laying of an area. mergeMore folds another wall into the working copy and
 * empties what differs; lay then writes what that copy still holds over a member. Both run
 * LineForm's part first.
 */
#include "planeditor/properties/wall_form.h"

#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/misc_takeoff.h"
#include "planeditor/properties/wall_settings.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

WallForm::WallForm(FormContext& c) : LineForm(c, kWall, EmptyBox::OnPoint, -1) {}

std::optional<FormRefusal> WallForm::confirmChecks() {
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.WallEdit.Zatu)) return r;
  std::string text;
  // The offsets and the storey height gather their refusals in one text, so a single message can
  // name both.
  refuseOffsets(text);
  const std::string& height = working.WallEdit.Line.FlrHigh;
  if (!height.empty() && !boxNumber(height)) addRefusal(text, kStoreyHeightRefused);
  if (!text.empty()) return FormRefusal{text, true};
  // Reached only when nothing was refused, so a refused OK leaves the offsets unapplied.
  applyOffsets();
  return std::nullopt;
}

void WallForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  LineForm::mergeMore(other, r);
  auto& w = working.WallEdit;
  const auto& o = other.WallEdit;
  if (platform::text::collationKey(w.Line.FlrHigh) != platform::text::collationKey(o.Line.FlrHigh))
    w.Line.FlrHigh.clear();
  mergeWallSettings(w, o);
  mergeTotals(w, o);
}

bool WallForm::lay(SpEditInf& member, int index) {
  if (!LineForm::lay(member, index)) return false;
  auto& m = member.WallEdit;
  const auto& w = working.WallEdit;
  // An empty height is not laid, even over a lone wall: the member keeps its own.
  if (!w.Line.FlrHigh.empty()) m.Line.FlrHigh = w.Line.FlrHigh;
  applyWallSettings(m, w);
  // A lone wall takes an emptied ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ, as its 集計階.
  if (areaCount() == 1) m.Conc = w.Conc;
  applyTotals(m, w, areaCount() == 1);
  return true;
}

}  // namespace planeditor::properties
