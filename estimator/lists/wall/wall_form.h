#pragma once
// One wall-list mark as the one-mark dialog shows it: the dialog's controls with the cells of the
// mark's two sheet rows they edit, what each control takes from the keyboard, the order Enter
// moves in, the width-stop pitch (metres in the box, three cells on the sheet) and the defaults
// "基準値表示" shows beside blank fields.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::wall {

// The controls and their cells (line 0 the mark's W1 row, line 1 its W2 row).
const std::vector<common::MarkField>& wallFormFields();
// The cells of the record the dialog writes back, and those of them that belong to no field.
const std::vector<common::MarkCells>& wallFormWritten();
const std::vector<common::MarkCells>& wallFormBlanks();
inline constexpr const char* kWallPitchBox = "Text2(4)";

// The width-stop pitch between the box (metres, "0.00") and the sheet's three cells: the units
// digit (blank for 0) and two digits of hundredths ("1.50" → "150", "0.2" → " 20", "0" → "  0").
// The box text is rounded to hundredths first. nullopt for a text that is no number.
std::optional<std::string> pitchCells(std::string_view metres);
// The three cells as the box shows them: "" for blanks, a number of hundredths as metres
// ("150" → "1.50"), anything else as stored.
std::string pitchText(std::string_view cells);
// A pitch the sheet cannot hold: a number above 9.99 m.
bool pitchTooLong(std::string_view metres);
inline constexpr const char* kPitchTooLong = "巾止筋ピッチは９．９９ｍ以下で入力";
// The box's text when it loses the focus: a number as "0.00", anything else as typed.
std::string pitchBoxText(std::string_view text);

// A typed character as a control takes it: lower-case letters upper-cased (the mark keeps its
// case), or nullopt when the control refuses it.
std::optional<char32_t> wallKey(std::string_view control, char32_t ch);
// The cycle Enter moves along (Shift+Enter backwards).
const std::vector<std::string>& wallFocusCycle();
// The longest text a text box takes (0: no limit of its own).
int wallMaxLength(std::string_view control);

// The fixed entries of the code lists: ＳＷＴ, 耐力壁指示, the end-bar types, 壁種別, the counts.
const std::vector<std::string>& wallLayerEntries();  // " ", "S ｼﾝｸﾞﾙ", "W ﾀﾞﾌﾞﾙ", "T ﾁﾄﾞﾘ"
const std::vector<std::string>& bearingEntries();    // "  普通壁", "T 耐力壁"
const std::vector<std::string>& wallKindEntries();   // "", "1 RC", "2 フルPC", "3 ハーフPC"

// The controls with a default panel, and what "基準値表示" shows beside the blank ones.
const std::vector<std::string>& wallDefaultPanels();
std::vector<std::pair<std::string, std::string>> wallDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                              const common::WallStandardDefaults& standards);

// The sketch of the bar layers a ＳＷＴ text asks for: 1 single ("S"), 3 staggered ("T"), 2 double.
int sketchKind(std::string_view swt);
// The precast wall a 壁種別 text names: 2 full, 3 half; 0 none.
int precastKind(std::string_view wallKind);

}  // namespace estimator::lists::wall
