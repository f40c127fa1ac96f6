/*
 * Prepares and checks the forms for wall and slab openings. Each SetInitialSpart copies the
 * initial record into working, which the screen then edits, and returns false for a record the
 * form does not accept. confirmChecks tests the sizes in working, so it belongs after the edits.
 */
#include "planeditor/properties/opening_forms.h"

namespace planeditor::properties {

using namespace model::member;

// The 0 given for text without a number falls under the least size of 1 that confirmChecks
// accepts.
double sizeFromBox(const std::string& text) { return boxNumber(text).value_or(0); }

std::string barText(const std::string& text) { return boxNumber(text) ? text : std::string(); }

OpenWallForm::OpenWallForm(FormContext& c) : PropertyForm(c, kOpenWallFits, {kOpenWallSize, kOpenWallFits}) {
  // Fittings: the symbol, then φ and the diameter of a round one, W × H of type 0, else four sizes.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Items and fittings are matched by index alone, so both lists must keep the same order. A
    // type 0 fitting of 900 by 2000 reads "900×2000" after its mark.
    const auto& e = c.data.sections[model::start::kFitList][i];
    std::string t = e.mark + " ";
    if (e.type == 13) t += "φ" + plainNumber(sizeOf(e, 0));
    else if (e.type == 0) t += plainNumber(sizeOf(e, 0)) + "×" + plainNumber(sizeOf(e, 1));
    else
      for (std::size_t k = 0; k < 4; ++k) t += (k ? "×" : "") + plainNumber(sizeOf(e, k));
    items_[i].text = t;
  }
}

bool OpenWallForm::SetInitialSpart() {
  const int kind = memberKind();
  if (kind != kOpenWallSize && kind != kOpenWallFits) return false;
  working = initial;
  // Only an opening by fitting has its section looked up; when no item matches its code and
  // symbol, the form is refused.
  if (kind == kOpenWallFits) {
    const auto& s = working.OpenWallEdit.Sect;
    const int item = lastItemOf(s.KindCode, s.Symbol);
    if (item < 0 || !choose(item)) return false;
  }
  const I2 pos = working.OpenWallEdit.WopPosi;
  return pos >= 1 && pos <= 15;
}

std::optional<std::string> OpenWallForm::confirmChecks() const {
  const auto& size = working.OpenWallEdit.SpSize;
  if (memberKind() == kOpenWallSize && (size[0] < 1 || size[1] < 1)) return std::string(kWallOpeningSizeRefused);
  return std::nullopt;
}

OpenFloorForm::OpenFloorForm(FormContext& c, int kind) : PropertyForm(c, kind, {kind}) {}

bool OpenFloorForm::readMore(MemberRead& r) {
  r.edit.ListIdx = 0;  // slab openings have no entry
  return true;
}

bool OpenFloorForm::SetInitialSpart() {
  working = initial;
  auto& o = working.OpenFlrEdit;
  // Only working is rounded; initial keeps the stored sizes. A stored 0.5 becomes 0 here, which
  // confirmChecks refuses.
  for (double& s : o.OpSize) s = roundHalfEven(s);
  for (std::string* t : {&o.RfRadi, &o.RfXval, &o.RfYval, &o.RfFval}) *t = barText(*t);
  // Fop is tested for the floor opening alone; a footing-slab opening passes with any value.
  return kind() != kOpenFloor || (o.Fop >= 1 && o.Fop <= 9);
}

std::optional<std::string> OpenFloorForm::confirmChecks() const {
  const auto& size = working.OpenFlrEdit.OpSize;
  if (size[0] < 1 || size[1] < 1) return std::string(kSlabOpeningSizeRefused);
  return std::nullopt;
}

}  // namespace planeditor::properties
