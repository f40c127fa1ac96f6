#pragma once
// One stairs mark as the simple-mode face edits it: the boxes of the flight (mark, storeys,
// tread, riser, thickness, layers, through, zig-zag and step bars) and of the landing
// (thickness, layers, short and long side bars), read from the mark's two sheet rows and
// written back, every other cell (materials, the vertical and diagonal reinforcement, 集計部位,
// formwork, 記号印刷) carried from the rows as read. Also the keys by typing class, the bottom
// bars single layers leave out, the picture of the focused box ("Main_SW", "Tan_WS") and the
// check made before a mark is left.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/simple_mark.h"

namespace estimator::lists::stairs {

const common::SimpleMarkLayout& simpleStairLayout();

common::SimpleMark readSimpleStair(const std::u32string& x1, const std::u32string& x2);
// The boxes into X1 and X2 cells 3-83, the rest from the rows as read; X2 cells 3-14, 16-26,
// 60-63 and 83 blank.
void writeSimpleStair(const common::SimpleMark& mark, std::u32string& x1, std::u32string& x2);

enum class StairKey { Mark, Storey, Size, Digits, Layers };
std::optional<char32_t> simpleStairKey(StairKey keyClass, char32_t typed);

// The layers of flight and landing as the pictures name them: "S" for a single layer, else "W"
// (a blank one too): "SW" a single flight over a double landing.
std::string stairPattern(std::string_view flightLayers, std::string_view landingLayers);
// A bottom-bar box the pattern leaves out (greyed, passed over by Enter, its value kept).
bool stairBoxLeftOut(std::string_view control, std::string_view pattern);
// The picture group of a box ("Main", "Toshi", "Inazuma", "DanU", "DanS", "Tan", "Tyo") and the
// picture of a group and pattern ("Main_SS").
std::string stairPictureGroup(std::string_view control);
inline std::string stairPicture(std::string_view group, std::string_view pattern) {
  return std::string(group) + "_" + std::string(pattern);
}

// The check sequence on the shown mark (its boxes, and its rows as written back): the first
// finding, or none. Numeric 踏面, 蹴上 and 厚 become their whole numbers first.
std::optional<common::KaniFinding> simpleStairCheck(common::SimpleMark& mark, const std::vector<std::u32string>& lines,
                                                    const std::vector<std::string>& storeys);

inline constexpr const char* kStairGuideSection = "G階段ﾘｽﾄ";
inline constexpr const char* kStairCheckSection = "C階段ﾘｽﾄ";
const std::vector<common::FaceGuideText>& stairGuideTexts();

}  // namespace estimator::lists::stairs
