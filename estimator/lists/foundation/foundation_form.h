#pragma once
// One foundation mark as the one-mark dialog shows it: the dialog's controls with the cells of
// the mark's two sheet rows they edit, the shape rule (which family the shape belongs to, when
// the single-bar instruction applies), what each control accepts from the keyboard, the order
// Enter moves in, and the defaults "基準値表示" shows beside blank fields.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::foundation {

// The controls of the dialog and their cells (line 0 is the mark's B1 row, line 1 its B2 row).
const std::vector<common::MarkField>& foundationFormFields();
// The B2 cells the dialog writes as blanks: they belong to no column.
const std::vector<common::MarkCells>& foundationFormBlanks();
inline constexpr const char* kSingleEntry = "1:ｼﾝｸﾞﾙ";

common::MarkTexts readFoundationForm(const std::u32string& b1, const std::u32string& b2);
// The controls into B1 cells 3-103 and B2 cells 3-102; the code letters, B2 cell 103 and SEQ
// are never written.
void writeFoundationForm(const common::MarkTexts& texts, std::u32string& b1, std::u32string& b2);

// The shape entry of a shape text: blank 0, "A"-"J" (any case) 1-10, anything else 0.
int shapeEntry(std::string_view text);
// "独立基礎" for entries 0-6, "連続基礎" for 7-10.
std::string shapeFamily(int entry);
// The stirrup / vertical-bar instruction applies to G and H only.
inline bool singleApplies(int entry) { return entry == 7 || entry == 8; }

// A typed character as a control takes it: lower-case letters upper-cased (the mark keeps its
// case), or nullopt when the control refuses it. Backspace, tab, line feed, Enter and blank are
// taken everywhere but in the number boxes, which take only digits, 8-10 and Escape.
std::optional<char32_t> foundationKey(std::string_view control, char32_t ch);
// The cycle Enter moves along (Shift+Enter backwards), the dialog's Enter order.
const std::vector<std::string>& foundationFocusCycle();
// The longest text a text box takes.
int foundationMaxLength(std::string_view control);

// "基準値表示": the default panels to show, by the combo they stand beside, with their text
// (shown panels may be empty: a default that the project does not give). Concrete (Combo6) when
// blank: the storey's concrete of element kind "F"; formwork (Combo7) when blank: kind "1";
// the grade of each bar position 0-15 (Combo2(i)) whose diameter is given and grade blank:
// the default grade of the concrete and diameter; the element (Cmb_BUI) when blank.
std::vector<std::pair<std::string, std::string>> foundationDefaults(const common::MarkTexts& texts,
                                                                    const common::List_DefDisp& tables);

}  // namespace estimator::lists::foundation
