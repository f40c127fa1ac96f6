/*
 * Copies the chosen entry's two sizes into the sleeve's section, in working when the choice is
 * made and in each member when it is laid.
 */
#include "planeditor/properties/sleeve_form.h"

namespace planeditor::properties {

using namespace model::member;

SleeveForm::SleeveForm(FormContext& c) : PropertyForm(c, kSleeve, {kSleeve}) {}

void SleeveForm::chosenMore(int) {
  if (const model::start::SectionEntry* e = entry()) {
    working.SleeveEdit.Sect.ListSize1 = sizeOf(*e, 0);
    working.SleeveEdit.Sect.ListSize2 = sizeOf(*e, 1);
  }
}

bool SleeveForm::lay(SpEditInf& member, int index) {
  if (!PropertyForm::lay(member, index)) return false;
  // A negative ListIdx means no section is chosen, so the member keeps its stored sizes.
  if (working.ListIdx < 0) return true;
  if (const model::start::SectionEntry* e = entry()) {
    member.SleeveEdit.Sect.ListSize1 = sizeOf(*e, 0);
    member.SleeveEdit.Sect.ListSize2 = sizeOf(*e, 1);
  }
  return true;
}

}  // namespace planeditor::properties
