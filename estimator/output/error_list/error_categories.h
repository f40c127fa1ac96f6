#pragma once
// The error list's categories: one per input table, 29 in all, shown in the grid in the order of
// the rows' sort group; and the category the list selects for the screen the user was working on.
#include <array>
#include <string_view>
#include <vector>

namespace estimator::output::error_list {

inline constexpr int kCategoryCount = 29;
// Codes of no category's, and blank codes, count here.
inline constexpr int kOtherCategory = 27;

struct Category {
  int index;                               // the option's index (0 .. 28)
  std::string_view caption;                // "梁拾い"
  std::vector<std::string_view> codes;     // 区分 codes; none for その他
};

// A code or level without the blanks around it.
std::string_view trimBlanks(std::string_view s);

// The categories in grid order (A5, B1, B9, C1, C9, G1, G5, G9, ... ZA, その他).
const std::vector<Category>& categories();
// The category of a 区分 code (blanks around ignored); kOtherCategory for an unknown or blank one.
int categoryOf(std::string_view code);
// The category's caption by its index.
std::string_view categoryCaption(int index);

// The 区分 code of the screen the user works on, by its form name (compared exactly): "G9" for
// Frm_H3 and Frm_H3_Sub; "" for a form of no input table.
std::string_view screenCodeOf(std::string_view formName);

}  // namespace estimator::output::error_list
