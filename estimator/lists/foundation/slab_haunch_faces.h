#pragma once
// What the footing-slab haunch list's overview and one-mark dialog show of a sheet row: the
// list row (number, mark, storeys, SEQ), the card (mark, storeys, the haunch's 高さ and 底辺, the
// haunch bars and sub-bars of both sides), and the dialog's controls with their cells, keys,
// Enter order and defaults.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::foundation {

struct HaunchListRow {
  int number = 0;
  std::string mark;  // cells 3-10 right-trimmed; "" when cells 3-6 are blank
  std::string from, to;
  std::string seq;
};
std::vector<HaunchListRow> haunchMarkList(const std::vector<std::u32string>& rows);

struct HaunchCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "FS A1"; "" for a row with data but no mark; "未 入 力" for a blank row
  bool markMissing = false;  // the label in red
  std::string floors;        // " 1階", " 1階～ 3階"
  std::string height, base;  // 高さ, 底辺 right-aligned in 3
  std::string shortBars, shortSubBars, longBars, longSubBars;  // "D13-@200", "D10- 4"
};
HaunchCard haunchCard(const std::u32string& row, int number);
// The first sheet row of the page (ten rows) holding `row`.
inline int haunchPageFirstRow(int row) { return (row - 1) / 10 * 10 + 1; }

const std::vector<common::MarkField>& haunchFormFields();
std::optional<char32_t> haunchKey(std::string_view control, char32_t ch);
// The dialog's Enter order, round (Shift+Enter backwards).
const std::vector<std::string>& haunchFocusCycle();
int haunchMaxLength(std::string_view control);
// "基準値表示": concrete (kind "S", the storey's horizontal concrete), formwork kind "1", the
// default grade of each bar group whose diameter is given and grade blank.
std::vector<std::pair<std::string, std::string>> haunchDefaults(const common::MarkTexts& texts,
                                                                const common::List_DefDisp& tables);

}  // namespace estimator::lists::foundation
