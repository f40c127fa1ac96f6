#pragma once
// The member display switches applied to the members of the current storey: figures on the
// element layer and mark texts on the mark layer shown or hidden per family, and the ID labels
// "(<id>)" beside the marks rebuilt on "部位ID層".
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"

namespace planeditor::model {

// The family of a member kind in the switches (0 footings ... 8 parapets); -1 for slab
// openings and anything else.
int displayFamily(int memberKind);

// Applies the switches; false when there is no current storey. A family whose figure is off
// has its mark and ID switches cleared for good. The groups whose figures changed visibility are
// given back (their fills are redrawn with them).
struct DisplayApplied {
  bool updated = false;
  std::vector<std::string> changedGroups;
};
DisplayApplied dispSpartState(EditorContext& context);

}  // namespace planeditor::model
