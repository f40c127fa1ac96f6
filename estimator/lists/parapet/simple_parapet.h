#pragma once
// One parapet mark as the simple-mode face edits it: mark, storeys, shape, the section sizes
// (厚, 高さ and the two chins), the vertical-bar kind and instruction, the outer and inner
// vertical bars, the horizontal, top, bottom and corner bars, read from the mark's two sheet
// rows and written back, every other cell (concrete, formwork, materials, the chin bars, the
// anchorages, 集計部位, 記号印刷) carried from the rows as read. Also the keys by typing class,
// the boxes the shape and a single layer leave out, the section picture ("A_S2", "B_W", "D_3")
// and the check made before a mark is left.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/simple_mark.h"

namespace estimator::lists::parapet {

const common::SimpleMarkLayout& simpleParapetLayout();

common::SimpleMark readSimpleParapet(const std::u32string& r1, const std::u32string& r2);
// The boxes into R1 and R2 cells 3-78, the rest from the rows as read; R2 cells 3-25, 61-68 and
// 78 blank.
void writeSimpleParapet(const common::SimpleMark& mark, std::u32string& r1, std::u32string& r2);

enum class ParapetKey { Mark, Storey, Size, Digits, Shape, Layers, Instruction };
std::optional<char32_t> simpleParapetKey(ParapetKey keyClass, char32_t typed);

// A box the shape or the layers leave out (greyed, passed over by Enter, its value kept):
// shape B every chin size, any shape but E the second chin's width, ＳＷＴ "S" the inner bars.
bool parapetBoxLeftOut(std::string_view control, std::string_view shape, std::string_view layers);
// The section picture: the shape (blank or unknown as A), then but for D "S" or "W" by the
// layers, then but for B the instruction digit ("1" for anything else).
std::string parapetPicture(std::string_view shape, std::string_view layers, std::string_view instruction);

// The check sequence on the shown mark (its boxes, and its rows as written back): the first
// finding, or none; a finding that moves no focus has no control. Numeric section sizes
// become their whole numbers first.
std::optional<common::KaniFinding> simpleParapetCheck(common::SimpleMark& mark, const std::vector<std::u32string>& lines,
                                                      const std::vector<std::string>& storeys);

inline constexpr const char* kParapetGuideSection = "Gﾊﾟﾗﾍﾟｯﾄﾘｽﾄ";
inline constexpr const char* kParapetCheckSection = "Cﾊﾟﾗﾍﾟｯﾄﾘｽﾄ";
const std::vector<common::FaceGuideText>& parapetGuideTexts();

}  // namespace estimator::lists::parapet
