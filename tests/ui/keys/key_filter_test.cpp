// The coding sheets' character filters, case by case.
#include "ui/keys/key_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ui::keys::Key_CharChk;
using ui::keys::Key_Chk;
using ui::keys::Key_Input;
using ui::keys::Key_TextChk;
using ui::keys::KeyOutcome;

// Which of the two key filters a row is run through. Key_Input and Key_Chk share the class numbers
// but not the answers: class 30 refuses a typed 5 in the first and takes it in the second, so a
// row means nothing without this choice.
enum class Filter { Input, Check };

// One key typed into one class, with both halves of the outcome stated. The key and the write flag
// are checked apart because neither follows from the other: class 50 gives back 'A' for 'a' and
// still writes nothing.
struct KeyCase {
  const char* name;
  Filter filter;
  int keyClass;
  char32_t typed;
  char32_t expected;  // 0 = refused
  // True just for a character Key_Input takes in a class of the table. Refused keys, passed
  // control keys, classes outside the table and every Key_Chk row expect false.
  bool writes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be shown as a dump of the struct's bytes rather than by
// its name.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

// Runs once per row of kKeyCases. Both checks are non-fatal, so a wrong key does not hide a wrong
// write flag.
TEST_P(KeyFilter, GivesTheKeyAndWritesAsTheClassSays) {
  const KeyCase& c = GetParam();
  const KeyOutcome out = c.filter == Filter::Input ? Key_Input(c.keyClass, c.typed) : Key_Chk(c.keyClass, c.typed);
  EXPECT_EQ(out.key, c.expected);
  EXPECT_EQ(out.write, c.writes);
}

// The three kana constants sit at a fixed distance of 0xFEC0 from the single-byte codes given
// beside them: 0xFF61 - 0xFEC0 = 161 and 0xFF9F - 0xFEC0 = 223. First and last are the two ends of
// the range class 0 takes, so a bound that is off by one fails a row.
constexpr char32_t kKanaFirst = 0xFF61;  // "｡", code 161
constexpr char32_t kKanaA = 0xFF71;      // "ｱ", code 177
constexpr char32_t kKanaLast = 0xFF9F;   // "ﾟ", code 223

// Rows often come in pairs that differ in one thing. Class 5 turns 't' into 'T' before looking it
// up and takes it; class 105 looks up the same set with the case kept, finds no 't' and gives 0.
// When a class changes, look for its partner row 100 higher or lower, and for its Key_Chk row.
const KeyCase kKeyCases[] = {
    // Upper-casing below 100, case kept from 100 on.
    {"Class2LowerBecomesCapital", Filter::Input, 2, U'a', U'A', true},
    {"Class102KeepsLowerCase", Filter::Input, 102, U'a', U'a', true},
    {"Class5TakesLowerTAsCapital", Filter::Input, 5, U't', U'T', true},
    {"Class105RefusesLowerT", Filter::Input, 105, U't', 0, false},
    {"Class120KeepsLowerCase", Filter::Input, 120, U'q', U'q', true},
    {"Class6DBecomesCapital", Filter::Input, 6, U'd', U'D', true},
    // Class 30: Key_Input refuses digits, Key_Chk takes them.
    {"Class30InputRefusesDigit", Filter::Input, 30, U'5', 0, false},
    {"Class30CheckTakesDigit", Filter::Check, 30, U'5', U'5', false},
    {"Class30TakesAsterisk", Filter::Input, 30, U'*', U'*', true},
    // Class 0: single-byte printable and half-width katakana only.
    {"Class0RefusesCode128", Filter::Input, 0, 0x80, 0, false},
    {"Class0TakesFirstKana", Filter::Input, 0, kKanaFirst, kKanaFirst, true},
    {"Class0TakesKanaA", Filter::Input, 0, kKanaA, kKanaA, true},
    {"Class0TakesLastKana", Filter::Input, 0, kKanaLast, kKanaLast, true},
    {"Class0TakesTilde", Filter::Input, 0, U'~', U'~', true},
    {"Class0TakesYenAsBackslash", Filter::Input, 0, 0x00A5, U'\\', true},
    {"Class0TakesOverlineAsTilde", Filter::Input, 0, 0x203E, U'~', true},
    {"Class0CheckTakesCode128", Filter::Check, 0, 0x80, 0x80, false},
    {"Class0CheckTakesKana", Filter::Check, 0, kKanaA, kKanaA, false},
    // Full-width and other double-byte characters: refused by every class and both filters.
    {"FullWidthLetterRefusedClass0", Filter::Input, 0, 0xFF21, 0, false},
    {"KanjiRefusedClass100", Filter::Input, 100, U'柱', 0, false},
    {"FullWidthDigitRefusedClass1", Filter::Input, 1, 0xFF17, 0, false},
    {"KanjiRefusedOutsideTable", Filter::Input, 50, U'柱', 0, false},
    {"KanjiRefusedByCheckClass0", Filter::Check, 0, U'柱', 0, false},
    {"LatinOneLetterRefused", Filter::Input, 0, 0x00E9, 0, false},
    // Control keys pass unchanged and write nothing, whatever the class.
    {"BackspaceClass1", Filter::Input, 1, 8, 8, false},
    {"TabClass5", Filter::Input, 5, 9, 9, false},
    {"LineFeedClass14", Filter::Input, 14, 10, 10, false},
    {"EnterClass30", Filter::Input, 30, 13, 13, false},
    {"EscapeClass105", Filter::Input, 105, 27, 27, false},
    {"EnterOutsideTable", Filter::Input, 200, 13, 13, false},
    {"BackspaceCheck", Filter::Check, 17, 8, 8, false},
    {"OtherControlCodeRefused", Filter::Input, 0, 3, 0, false},
    // Classes outside the table: the key comes back (upper-cased below 100), nothing written.
    {"OutsideTableUpperCases", Filter::Input, 50, U'a', U'A', false},
    {"OutsideTableHundredKeepsCase", Filter::Input, 150, U'a', U'a', false},
    {"OutsideTableCheckPasses", Filter::Check, 50, U'#', U'#', false},
    // The sets of the table.
    {"Class1Digit", Filter::Input, 1, U'7', U'7', true},
    {"Class1Space", Filter::Input, 1, U' ', U' ', true},
    {"Class1RefusesLetter", Filter::Input, 1, U'A', 0, false},
    {"Class3RefusesDigit", Filter::Input, 3, U'1', 0, false},
    {"Class4Dash", Filter::Input, 4, U'-', U'-', true},
    {"Class7P", Filter::Input, 7, U'P', U'P', true},
    {"Class7RefusesR", Filter::Input, 7, U'R', 0, false},
    {"Class8S", Filter::Input, 8, U's', U'S', true},
    {"Class9G", Filter::Input, 9, U'G', U'G', true},
    {"Class10R", Filter::Input, 10, U'r', U'R', true},
    {"Class11V", Filter::Input, 11, U'V', U'V', true},
    {"Class12Dash", Filter::Input, 12, U'-', U'-', true},
    {"Class13Digit", Filter::Input, 13, U'0', U'0', true},
    {"Class14Asterisk", Filter::Input, 14, U'*', U'*', true},
    {"Class14RefusesX", Filter::Input, 14, U'X', 0, false},
    {"Class15One", Filter::Input, 15, U'1', U'1', true},
    {"Class15RefusesTwo", Filter::Input, 15, U'2', 0, false},
    {"Class16X", Filter::Input, 16, U'x', U'X', true},
    {"Class17One", Filter::Input, 17, U'1', U'1', true},
    {"Class17RefusesTwo", Filter::Input, 17, U'2', 0, false},
    {"Class18Slash", Filter::Input, 18, U'/', U'/', true},
    {"Class18RefusesLetter", Filter::Input, 18, U'L', 0, false},
    {"Class19L", Filter::Input, 19, U'L', U'L', true},
    {"Class20Letter", Filter::Input, 20, U'k', U'K', true},
    {"Class20Slash", Filter::Input, 20, U'/', U'/', true},
    // Key_Chk: a space always passes; single-letter classes still refuse lower case from 100 on.
    {"CheckSpaceClass5", Filter::Check, 5, U' ', U' ', false},
    {"CheckClass105RefusesLowerT", Filter::Check, 105, U't', 0, false},
    {"CheckClass1RefusesLetter", Filter::Check, 1, U'Q', 0, false},
};

// The row's name becomes the last part of the test's name, so names must be unique in the table
// and made of ASCII letters and digits; GoogleTest rejects duplicates and other punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilter, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole text judged at once, with a single yes or no and no converted text to compare.
struct TextCase {
  const char* name;
  int keyClass;
  const char* utf8;
  // Zero judges by keyClass. With -1 the class given is set aside for class 0: "abc" passes under
  // class 1, which otherwise fails "12a" for its letter.
  int flag;
  bool accepted;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class TextCheck : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCheck, AcceptsTheWholeTextOrNot) {
  const TextCase& c = GetParam();
  // The view's length is found by looking for the terminating zero, so utf8 must not be null and a
  // row cannot hold a zero character inside its text. An empty literal gives a view of length 0,
  // which is accepted.
  EXPECT_EQ(Key_TextChk(c.keyClass, std::string_view(c.utf8), c.flag), c.accepted);
}

// The text check does not simply repeat the key filters. A tab passes Key_Input as a control key
// but fails here, and class 19 takes any of "xyz". For class 30 it sides with Key_Input: "A1"
// fails on its digit, although Key_Chk would take it.
const TextCase kTextCases[] = {
    {"DigitsAndSpaceClass1", 1, "12 3", 0, true},
    {"LetterFailsClass1", 1, "12a", 0, false},
    {"LowerCaseCountsAsCapitalClass3", 3, "ab", 0, true},
    {"LowerTCountsAsTClass5", 5, "t", 0, true},
    {"FlagMinusOneChecksClass0", 1, "abc", -1, true},
    {"KanjiFailsClass100", 100, "柱", 0, false},
    {"AnySingleByteClass100", 100, "a~#", 0, true},
    {"Class19AcceptsAnything", 19, "xyz", 0, true},
    {"KanaClass0", 0, "ｱｲｳ", 0, true},
    {"TabFailsClass0", 0, "\t", 0, false},
    {"EmptyTextAccepted", 1, "", 0, true},
    {"FullWidthFailsOutsideTable", 50, "Ａ", 0, false},
    {"Class30Asterisk", 30, "A*", 0, true},
    {"Class30DigitFails", 30, "A1", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextCheck, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes key codes, not characters, and no class.
TEST(CharKeyCheck, TellsTheKeysThatTypeACharacter) {
  // Mostly the two ends of each accepted run, such as 48 and 57 or 219 and 222; 226 stands alone.
  for (int vk : {48, 57, 65, 90, 96, 111, 186, 192, 219, 222, 226}) EXPECT_TRUE(Key_CharChk(vk)) << vk;
  // Mostly the codes just outside those runs, such as 47 and 58 around 48 to 57, so a run widened
  // by one fails. The code is printed because every pass of the loop shares one assertion.
  for (int vk : {8, 13, 32, 47, 58, 64, 91, 95, 112, 185, 193, 218, 223, 225, 227}) EXPECT_FALSE(Key_CharChk(vk)) << vk;
}

}  // namespace
