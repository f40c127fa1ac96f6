#pragma once
// One stairs-list mark as the one-mark dialog shows it: the dialog's controls with the cells of
// the mark's two sheet rows they edit (taken from the record's own field table by column), what
// each control takes from the keyboard, the order Enter moves in, the two vertical
// reinforcement lengths (metres in the box, three cells on the sheet) and the defaults
// "基準値表示" shows beside blank fields.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::stairs {

// The controls and their cells (line 0 the mark's X1 row, line 1 its X2 row).
const std::vector<common::MarkField>& stairFormFields();
// The cells of the record the dialog writes back, and those of them that belong to no field.
const std::vector<common::MarkCells>& stairFormWritten();
const std::vector<common::MarkCells>& stairFormBlanks();

// The vertical reinforcement lengths, typed in metres (縦補強１長さ, 縦補強２長さ).
inline constexpr const char* kLengthBoxes[2] = {"Text3(0)", "Text3(1)"};
inline constexpr const char* kLengthTooLong = "縦補強筋長さは９．９９ｍ以下で入力";

// A typed character as a control takes it: lower-case letters upper-cased (the mark keeps its
// case), or nullopt when the control refuses it.
std::optional<char32_t> stairKey(std::string_view control, char32_t ch);
// The cycle Enter moves along (Shift+Enter backwards): the 72 input controls.
const std::vector<std::string>& stairFocusCycle();
// The longest text a text box takes (0: no limit of its own).
int stairMaxLength(std::string_view control);

// The fixed entries of the code lists.
const std::vector<std::string>& stairLayerEntries();  // "", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ"
const std::vector<std::string>& stairShapeEntries();  // "", "L"
inline constexpr const char* kNoBottomFormwork = "0 底型枠なし";

// The controls with a default panel, and what "基準値表示" shows beside the blank ones: the
// storey's concrete of kind "K", formwork kind 1, "W ﾀﾞﾌﾞﾙ" for a blank arrangement, the grade of
// each given diameter, "K  階　　段" for a blank 集計部位.
const std::vector<std::string>& stairDefaultPanels();
std::vector<std::pair<std::string, std::string>> stairDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables);

}  // namespace estimator::lists::stairs
