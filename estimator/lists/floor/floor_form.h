#pragma once
// One general floor mark as the one-mark dialog shows it: the dialog's controls with the cells
// of the mark's two sheet rows they edit, the fixed choice lists of its code combos, what each
// control accepts from the keyboard, the order Enter moves in, which deck fields a slab kind
// opens, when the second thickness applies, and the defaults "基準値表示" shows beside blank
// fields. A code a combo does not list is shown as it stands and written back unchanged.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::floor {

// The controls of the dialog and their cells (line 0 is the mark's S1 row, line 1 its S2 row).
const std::vector<common::MarkField>& floorFormFields();
// The S2 cells the dialog writes as blanks: they belong to no column.
const std::vector<common::MarkCells>& floorFormBlanks();
// The entries of the combos whose list is the dialog's own (部位, ＳＷＥ, 床種別, ...), by control.
std::vector<std::string> floorFormEntries(std::string_view control);

common::MarkTexts readFloorForm(const std::u32string& s1, const std::u32string& s2);
// The controls into S1 cells 3-132 and S2 cells 3-132; 厚２ is written blank unless it applies.
void writeFloorForm(common::MarkTexts texts, std::u32string& s1, std::u32string& s2);

// The slab kind of a 床種別 text: its first character as a digit; -1 when it is none.
int slabKindOf(std::string_view text);
// The deck fields a slab kind opens: かかり代, 減厚分, オムニア厚.
struct DeckFields {
  bool bearing = false, reduction = false, plank = false;
};
DeckFields deckFields(int slabKind);
// 厚２ applies to a cantilever (片持指示 set) that is no footing slab (部位 "T").
bool secondThicknessApplies(std::string_view part, std::string_view cantilever);
bool isFootingSlab(std::string_view part);

// A typed character as a control takes it: lower-case letters upper-cased (記号 keeps its case),
// or nullopt when the control refuses it.
std::optional<char32_t> floorKey(std::string_view control, char32_t ch);
// The Enter order (Shift+Enter backwards), from 部位 round to 記号のみ印刷; the deck fields and
// 厚２ are passed over while disabled or hidden.
const std::vector<std::string>& floorFocusCycle();
// The longest text a text box takes.
int floorMaxLength(std::string_view control);

// What "基準値表示" shows beside blank fields: concrete (the storey's slab concrete), formwork
// ("0 底型枠なし" for a footing slab, else kind 1), the grade of every bar pair with a diameter
// and no grade, the slab kind (kind 1 when blank, which then counts as kind 1), the deck values
// of the kind from the calculation settings, the width-stop bar type and grade, and the tally
// element. `grades` are the grade combo's entries (a blank one first).
std::vector<std::pair<std::string, std::string>> floorDefaults(const common::MarkTexts& texts,
                                                               const common::List_DefDisp& tables,
                                                               const common::FloorDeckDefaults& deck,
                                                               const std::vector<std::string>& grades);

}  // namespace estimator::lists::floor
