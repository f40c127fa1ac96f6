#include "planeditor/properties/parapet_form.h"

#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

void mergeKeyed(std::string& merged, const std::string& other) {
  if (platform::text::collationKey(merged) != platform::text::collationKey(other)) merged.clear();
}
void applyTyped(std::string& member, const std::string& edited) {
  if (!edited.empty()) member = edited;
}

}  // namespace

// A parapet entry keeps its second value fourth, as the section reader lays it out.
ParapetForm::ParapetForm(FormContext& c) : LineForm(c, kParapet, EmptyBox::KeepAll, 3) {}

bool ParapetForm::readMore(MemberRead& r) {
  if (r.edit.ListIdx == -999) {  // no section to take the thickness from
    refuseWholeArea();
    return false;
  }
  // A parapet's record stores neither its face nor its direction. The face stays as the kind's
  // record was last written (the face last chosen); the direction, which only measures a length
  // this screen does not show, starts at 0.
  r.edit.ParapetEdit.Line.Reverse = 0;
  return LineForm::readMore(r);
}

std::string ParapetForm::places(const std::string& text) { return boxNumber(text) ? text : std::string(); }

bool ParapetForm::SetInitialSpart() {
  if (!LineForm::SetInitialSpart()) return false;
  // A stored count that is no number is shown empty; only a count typed over it replaces it, so
  // the working record keeps it as stored.
  auto& p = initial.ParapetEdit;
  p.Corner = places(p.Corner);
  p.AfrmNum = places(p.AfrmNum);
  return true;
}

std::optional<FormRefusal> ParapetForm::confirmChecks() {
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.ParapetEdit.Zatu)) return r;
  applyOffsets();
  return std::nullopt;
}

void ParapetForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  LineForm::mergeMore(other, r);
  auto& w = working.ParapetEdit;
  const auto& o = other.ParapetEdit;
  mergeKeyed(w.Corner, o.Corner);
  mergeKeyed(w.AfrmNum, o.AfrmNum);
  for (std::size_t i = 0; i < 2; ++i) mergeKeyed(w.ConSp[i], o.ConSp[i]);
  mergeTotals(w, o);
}

bool ParapetForm::lay(SpEditInf& member, int index) {
  if (!LineForm::lay(member, index)) return false;
  auto& m = member.ParapetEdit;
  const auto& w = working.ParapetEdit;
  applyTyped(m.Corner, w.Corner);
  applyTyped(m.AfrmNum, w.AfrmNum);
  for (std::size_t i = 0; i < 2; ++i) applyTyped(m.ConSp[i], w.ConSp[i]);
  applyTotals(m, w, areaCount() == 1);
  return true;
}

}  // namespace planeditor::properties
