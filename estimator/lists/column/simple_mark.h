#pragma once
// One column mark as the simple-mode screen edits it: the fields a simple estimate needs, each
// a box named as on the screen ("imTxt_Kigou", "imTxt_Kai(0)" ...), read from the mark's two
// sheet rows and written back into them; every field the screen does not show comes back from
// the snapshot taken when the mark was shown, and the C2 cells without a field as blanks. Also
// the boxes' key rules by typing class, which boxes a mark enables and the simple check made
// before the user leaves a mark. The screen declares its boxes' classes, guidance and Enter
// order.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::column {

enum class SimpleLoad { RightTrimmed, AsStored, Trimmed };
enum class SimpleWrite { Left, Right };

struct SimpleField {
  std::string_view control;  // "imTxt_Danmen(0)"
  std::string_view column;   // 断面短辺
  int line;                  // 0: the C1 row, 1: the C2 row
  int first;
  int width;                 // also the box's longest text
  SimpleLoad load;
  SimpleWrite write;
};

// The boxes in the order the screen fills them (the round check box "SSCheck_Keijou" apart).
const std::vector<SimpleField>& simpleFields();
const SimpleField* simpleField(std::string_view control);

struct SimpleMark {
  std::map<std::string, std::string, std::less<>> texts;  // by control
  bool circular = false;   // 形状コード "R" (either case)
  std::string seq;         // trimmed, shown only
  std::u32string snapshot; // C1 cells 1-105, then C2 cells 1-105, an empty cell a space

  std::string text(std::string_view control) const;
};

SimpleMark readSimpleMark(const std::u32string& c1, const std::u32string& c2);
// The mark into C1 cells 3-105 and C2 cells 3-104 (the lines grow to 109 cells); the code
// letters and SEQ are not touched.
void writeSimpleMark(const SimpleMark& mark, std::u32string& c1, std::u32string& c2);

// The typing classes of the boxes: the mark, the storeys, the hoop types, the additional bar's
// instruction, the column kind, and the numbers (sizes, diameters, counts, pitches, lengths).
enum class SimpleKey { Mark, Storey, HoopType, Instruction, Kind, Digits };

// A typed character as a box of the class takes it (a-z upper-cased but in the mark), or nothing
// when the box refuses it. Backspace and the other control keys are the box's own and never
// come here.
std::optional<char32_t> simpleKey(SimpleKey keyClass, char32_t typed);

// A storey box's text on leaving it: a number right-aligned in two (" 3"), else upper-cased,
// "F" and "R" padded to "F " and "R ", any other text as it is.
std::string normaliseStorey(std::string_view text);

// The length boxes are enabled for hoop type "Z" only; the diamond diameter and pitch unless
// the diamond type is "X"; the Y box unless the section is round.
bool simpleControlEnabled(const SimpleMark& mark, std::string_view control);

// What the simple check found: the key of its question ("C柱ﾘｽﾄ") and the box to focus.
struct SimpleFinding {
  std::string key;
  std::string control;
};

// The check sequence on the shown mark (its boxes, and its two sheet rows as written back):
// the first finding, or none. Section boxes holding a number are first rewritten as a whole
// number ("0600" → "600"), as the check leaves them in their boxes.
std::optional<SimpleFinding> simpleCheck(SimpleMark& mark, const std::vector<std::u32string>& markLines,
                                         const std::vector<std::string>& storeys);

// The guidance and question texts this screen reads, as written into a guide file that lacks
// them (section, key, text; "■" a line break).
struct GuideText {
  std::string_view section, key, text;
};
const std::vector<GuideText>& columnGuideTexts();

}  // namespace estimator::lists::column
