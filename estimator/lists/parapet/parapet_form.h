#pragma once
// One parapet-list mark as the one-mark dialog shows it: the dialog's controls with the cells of
// the mark's two sheet rows they edit (taken from the record's field table by column), what each
// control takes from the keyboard, the order Enter moves in, the shape pictures and the defaults
// "基準値表示" shows beside blank fields (the anchorages from the misc standards).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::parapet {

// The controls and their cells (line 0 the mark's R1 row, line 1 its R2 row).
const std::vector<common::MarkField>& parapetFormFields();
// The cells of the record the dialog writes back, and those of them that belong to no field.
const std::vector<common::MarkCells>& parapetFormWritten();
const std::vector<common::MarkCells>& parapetFormBlanks();

// A typed character as a control takes it: lower-case letters upper-cased (the mark keeps its
// case), or nullopt when the control refuses it.
std::optional<char32_t> parapetKey(std::string_view control, char32_t ch);
// The cycle Enter moves along (Shift+Enter backwards): the 65 input controls.
const std::vector<std::string>& parapetFocusCycle();
// The longest text a text box takes (0: no limit of its own).
int parapetMaxLength(std::string_view control);

// The fixed entries of the code lists.
const std::vector<std::string>& parapetShapeEntries();      // " ", "A" … "E"
const std::vector<std::string>& parapetLayerEntries();      // " ", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ", "T ﾁﾄﾞﾘ"
const std::vector<std::string>& verticalBarEntries();       // " ", "1 高", "2 高+巾", "3 高+巾+厚"
const std::vector<std::string>& chinVerticalTypeEntries();  // " ", "1 厚+巾+高", "2 厚+巾", "3 厚+巾+高+巾"

// The shape picture of a shape text (its first character trimmed): 0 for blank and "A", 1-4 for
// "B"-"E"; -1 for any other (no picture).
int shapePicture(std::string_view shape);

// The controls with a default panel, and what "基準値表示" shows beside the blank ones.
const std::vector<std::string>& parapetDefaultPanels();
std::vector<std::pair<std::string, std::string>> parapetDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                                 const common::MiscStandardDefaults& standards);

}  // namespace estimator::lists::parapet
