#pragma once
// The widths the input tables declare for their text fields (varchar(n) in the project schema):
// the cells of the field on its coding sheet, one character a cell. The sheets store every field
// as wide as its cells; a longer value (a damaged or hand-edited file, another tool) is refused by
// the checks, and a Null field reads as the blanks the sheet would have stored.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::checks {

struct DeclaredField {
  std::string column;
  int width = 0;
};

// The text fields of a table with their widths, in table order; empty for a table the project
// schema does not define.
const std::vector<DeclaredField>& declaredFields(std::string_view table);
// The width of one field; 0 when the table or the field has none.
int declaredWidth(std::string_view table, std::string_view column);

// The table a check's query reads: the name after its FROM ("" when none).
std::string_view queryTable(std::string_view sql);

// The number of characters of a UTF-8 text (what a field's cells hold).
std::size_t characterCount(std::string_view utf8);

}  // namespace estimator::checks
