#pragma once
// An anchorage, joint or extra-length group of the standards: how the length is given (1 by an
// anchorage symbol S1 to S4, 2 by a multiple of the bar diameter, 3 by a fixed length in
// metres) with the values of each form. The pages keep a group's texts as stored and show it
// by its display text; the pickers replace a whole group.
//
// Also the check of the short anchorage texts a page takes typed in ("S2", "40D", "500").
#include <string>
#include <string_view>

namespace estimator::standards {

struct TypeGroup {
  std::string type;      // "1", "2", "3", "4" (half the column width); anything else shows nothing
  std::string symbol;    // "1" to "4"
  std::string multiple;  // bar diameters
  std::string length;    // metres
  std::string andMultiple = {}, andLength = {};  // the second frame's values, where a group has one

  bool operator==(const TypeGroup&) const = default;
};

// "S2" (empty without a symbol), "40d", "1.50m", "柱巾/2"; empty for another type.
std::string displayText(const TypeGroup& group);
// The same for a group whose pickers offer only the symbol, the multiple and the length (the
// foundation, floor, parapet and stair groups): any other type, half the column width
// included, shows nothing.
std::string threeRuleText(const TypeGroup& group);

// An anchorage text: "S1" to "S4", a d-multiple "1D" to "999D" (no leading 0), or a length
// 0 to 9999 (mm, no leading 0 but "0" itself). An empty text passes only when allowed.
bool anchorageTextValid(std::string_view text, bool emptyAllowed);

}  // namespace estimator::standards
