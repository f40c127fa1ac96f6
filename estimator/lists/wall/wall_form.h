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

// The basement-wall list's dialog: its controls (the main bars by end and middle zone, the divisor
// codes Ｌ and Ｈ, the anchorage instructions, the width-stop and top-and-bottom bars), keys,
// Enter cycle and defaults ("4" for a blank divisor, "BW 地 下 壁 ").
const std::vector<common::MarkField>& basementFormFields();
const std::vector<common::MarkCells>& basementFormWritten();
const std::vector<common::MarkCells>& basementFormBlanks();
inline constexpr const char* kBasementPitchBox = "Text2(8)";
std::optional<char32_t> basementKey(std::string_view control, char32_t ch);
const std::vector<std::string>& basementFocusCycle();
int basementMaxLength(std::string_view control);
const std::vector<std::string>& anchorageEntries();  // "  上:定着 下:定着" … "3 上:梁成 下:梁成"
// The short text beside an end-bar type: "なし", "下側のみ", "上側のみ", "上下共"; "" for another.
std::string endBarTypeText(std::string_view type);
const std::vector<std::string>& basementDefaultPanels();
std::vector<std::pair<std::string, std::string>> basementDefaults(const common::MarkTexts& texts, const common::List_DefDisp& tables,
                                                                  const common::WallStandardDefaults& standards);

// What a wall list's dialog is made of, one for each list.
struct WallForm {
  const char* formName;
  const char* caption;
  int cells;
  int seqFirst;
  const char* pitchBox;  // the width-stop pitch, in metres
  int pitchCell;         // its first cell on the mark's first row
  const std::vector<common::MarkField>& (*fields)();
  const std::vector<common::MarkCells>& (*written)();
  const std::vector<common::MarkCells>& (*blanks)();
  const std::vector<std::string>& (*panels)();
  std::optional<char32_t> (*key)(std::string_view, char32_t);
  const std::vector<std::string>& (*cycle)();
  int (*maxLength)(std::string_view);
  std::vector<std::pair<std::string, std::string>> (*defaults)(const common::MarkTexts&, const common::List_DefDisp&,
                                                               const common::WallStandardDefaults&);
};
const WallForm& wallForm();
const WallForm& basementWallForm();

// The sketch of the bar layers a ＳＷＴ text asks for: 1 single ("S"), 3 staggered ("T"), 2 double.
int sketchKind(std::string_view swt);
// The precast wall a 壁種別 text names: 2 full, 3 half; 0 none.
int precastKind(std::string_view wallKind);

}  // namespace estimator::lists::wall
