#pragma once
// The hoop types of a column as data: the letters of the hoop, diamond-hoop and spiral
// sub-hoop arrangements with their picker labels, and the letter each picker button stands for.
#include <optional>
#include <string_view>
#include <vector>

namespace estimator::standards {

enum class HoopKind {
  Hoop,     // フープ筋: A-Q and Z
  Diamond,  // ダイヤフープ筋: A-H, X and Z
  SubHoop,  // スパイラルサブフープ筋: A-H and Z
};

struct HoopType {
  char letter;
  int index;  // the picker button's index
  std::string_view label;        // "Ａタイプ"
  std::string_view description;  // under the picture, or the caption of a button without one
  bool picture;                  // drawn; false: a button with its caption only
};

// The types of a picker in the order of its rows.
const std::vector<HoopType>& hoopTypes(HoopKind kind);
// The letter of a button index; for the hoop picker an index outside the table is "Z", for the
// others nothing.
std::optional<char> hoopLetter(HoopKind kind, int index);
// Columns of a picker's rows (7 for hoops, 5 for the others).
int hoopColumns(HoopKind kind);

}  // namespace estimator::standards
