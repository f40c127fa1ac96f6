#pragma once
// One foundation mark as the simple-mode screen edits it: the boxes a simple estimate needs
// ("imTxt_Kigou", "imTxt_Danmen(3)" …), read from the mark's two sheet rows and written back,
// every cell the screen does not show carried from the snapshot taken when the mark was read.
// Also the key rules by typing class, the shape rule (which boxes a shape uses), the pictures
// of the focused box (as keys: the picture names "E_G_4", "GH_Renzoku_tatiagari_single" …), the
// counts Enter passes over, and the checks made before the user leaves a mark. The screen
// declares its boxes' classes, guidance and Enter order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::foundation {

const std::vector<common::MarkField>& simpleFoundationFields();

struct SimpleFoundation {
  common::MarkTexts texts;              // by box; the check box "SSCheck_Stirrup" "1" or ""
  std::vector<std::u32string> snapshot; // the mark's two rows as read
  std::string seq;                      // trimmed
  std::string text(std::string_view control) const;
};

SimpleFoundation readSimpleFoundation(const std::u32string& b1, const std::u32string& b2);
// The boxes into B1 cells 3-103 and B2 cells 3-102, the rest from the snapshot; B2 cells 4-13
// and 46-49 blank.
void writeSimpleFoundation(const SimpleFoundation& mark, std::u32string& b1, std::u32string& b2);

// The typing classes of the boxes: 記号, 階, 形状, the sizes, pitches and lengths, the
// diameters and counts, and the end length (端部).
enum class FoundationKey { Mark, Storey, Shape, Size, Digits, End };

// A typed character as a box of the class takes it (a-z upper-cased but in 記号), or nullopt.
std::optional<char32_t> simpleFoundationKey(FoundationKey keyClass, char32_t ch);

// Whether shape entry `entry` (0 none, 1-10 A-J) uses the box.
bool simpleFoundationEnabled(int entry, std::string_view control);
// The box's section-size index, or -1.
int sizeIndex(std::string_view control);
// The dimension name a size box gives ("長辺②" for imTxt_Danmen(4)).
std::string sizeDimension(int index);

struct FoundationGuidance {
  std::string picture;  // guide picture key; "blank" for none
  std::string section;  // section picture key: "0", "A" … or "E_G_4" for a focused size box
};
// The pictures of the focused control; `single`: シングル ticked.
FoundationGuidance simpleFoundationGuide(int entry, std::string_view control, bool single);
// The picture the check box's click shows.
inline std::string stirrupPicture(bool single) { return single ? "GH_Renzoku_single" : "GH_Renzoku_hoop"; }

// Enter passes over a 本数 box after a ピッチ box of its line that holds a value: that ピッチ
// box, or "" for a box Enter never passes over.
std::string pitchOfCount(std::string_view count);

struct FoundationFinding {
  std::string key;      // of "C基礎ﾘｽﾄ"
  std::string control;  // the box to focus; "" for a box the shape greys out
};
// The check sequence on the shown mark (its boxes, and its rows as written back): the first
// finding, or none. Before the size checks the size boxes ① and ② holding a number become that
// whole number ("0150" → "150").
std::optional<FoundationFinding> simpleFoundationCheck(SimpleFoundation& mark, const std::vector<std::u32string>& lines,
                                                       const std::vector<std::string>& storeys);

// The guidance and question texts the screen reads, for a guide file that lacks them.
struct FoundationGuideText {
  std::string_view section, key, text;
};
const std::vector<FoundationGuideText>& foundationGuideTexts();

}  // namespace estimator::lists::foundation
