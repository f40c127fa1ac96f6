#pragma once
// One wall mark as the simple-mode screen edits it: the boxes a simple estimate needs
// ("imTxt_Kigou", "imTxt_Kei(3)" …), read from the mark's two sheet rows and written back, every
// cell the screen does not show carried from the snapshot taken when the mark was read. Also the
// key rules by typing class, the inner bars single bars leave out, the pictures of the focused
// box and of the section (as keys: "KK_KaiTate", "swt_t_2" …), and the checks made before the
// user leaves a mark.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::wall {

const std::vector<common::MarkField>& simpleWallFields();
inline constexpr const char* kSimplePitchBox = "imTxt_Pitch(4)";

struct SimpleWall {
  common::MarkTexts texts;               // by box
  std::vector<std::u32string> snapshot;  // the mark's two rows as read
  std::string seq;                       // trimmed
  std::string text(std::string_view control) const;
};

SimpleWall readSimpleWall(const std::u32string& w1, const std::u32string& w2);
// The boxes into W1 cells 3-96 and W2 cells 3-95, the rest from the snapshot; W2 cells 11-14
// and 35-40 blank. The width-stop pitch goes in as its three cells.
void writeSimpleWall(const SimpleWall& mark, std::u32string& w1, std::u32string& w2);

// The typing classes of the boxes.
enum class WallKey { Mark, Storey, Thickness, Digits, Layers, Pitch, Type };
std::optional<char32_t> simpleWallKey(WallKey keyClass, char32_t ch, bool pitchPoint);

// The inner main bars: single bars ("S") have none, and Enter passes over them.
bool innerBar(std::string_view control);

// The key of the detail picture of the focused box ("KK_Main" for most) and of the section
// picture of a layer code and wall kind ("swt_w_1").
std::string wallDetailPicture(std::string_view control);
std::string wallSectionPicture(std::string_view layers, std::string_view wallKind);
// The guidance key of "G壁ﾘｽﾄ" of a box; "" for none.
std::string wallGuideKey(std::string_view control);

struct WallFinding {
  std::string key;      // of "C壁ﾘｽﾄ"
  std::string control;  // the box to focus
};
// The check sequence on the shown mark (its boxes, and its rows as written back): the first
// finding, or none. A numeric thickness becomes its whole number first.
std::optional<WallFinding> simpleWallCheck(SimpleWall& mark, const std::vector<std::u32string>& lines,
                                           const std::vector<std::string>& storeys);

// The guidance and question texts the screen reads, for a guide file that lacks them.
struct WallGuideText {
  std::string_view section, key, text;
};
const std::vector<WallGuideText>& wallGuideTexts();
inline constexpr const char* kWallGuideSection = "G壁ﾘｽﾄ";
inline constexpr const char* kWallCheckSection = "C壁ﾘｽﾄ";

}  // namespace estimator::lists::wall
