/*
 * Checks the text helpers that stand between database fields, typed input and the screen. Most
 * tests run a table of cases through one function, and the case types print their text so that a
 * failure names its input. Number recognition and parsing come first, because Num_Str and Int_Str
 * narrow that same idea of a number further. The rest covers blanks, Null values and character
 * checks, where an ASCII space and a full-width blank must be kept apart. The cases share no
 * state, so they can run in any order.
 */
#include "estimator/shell/field_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace estimator::shell {
namespace {

using platform::db::Null;
using platform::numeric::Currency;

struct NumericCase {
  const char* text;
  bool numeric;
  // Without this operator a failure message would not show the text that was tried. It is a friend
  // so that the test library finds it through the type of its argument.
  friend std::ostream& operator<<(std::ostream& os, const NumericCase& c) { return os << "\"" << c.text << "\""; }
};
class NumericText : public testing::TestWithParam<NumericCase> {};
TEST_P(NumericText, Recognises) { EXPECT_EQ(isNumericText(GetParam().text), GetParam().numeric) << GetParam().text; }
// Spaces around the number, grouping commas, a point without digits on one side and a D in place
// of the E are all part of an accepted number.
INSTANTIATE_TEST_SUITE_P(
    Numeric, NumericText,
    testing::Values(NumericCase{"1", true}, NumericCase{" 12 ", true}, NumericCase{"-5", true},
                    NumericCase{"+5", true}, NumericCase{"1.5", true}, NumericCase{".5", true},
                    NumericCase{"5.", true}, NumericCase{"1,000", true}, NumericCase{"1,000.25", true},
                    NumericCase{"1E3", true}, NumericCase{"1e3", true}, NumericCase{"1D3", true},
                    NumericCase{"2.5d-1", true}, NumericCase{"1E+3", true}, NumericCase{"007", true}));
// A comma may neither start nor end the number, stand twice in a row or follow the decimal point.
// Spaces may surround a number but not split it or part it from its sign. 1e400 has a valid form
// but exceeds the range of a double, and hex, inf and nan are refused although common number
// readers take them.
INSTANTIATE_TEST_SUITE_P(
    NotNumeric, NumericText,
    testing::Values(NumericCase{"", false}, NumericCase{"   ", false}, NumericCase{".", false},
                    NumericCase{"-", false}, NumericCase{"1E", false}, NumericCase{"E3", false},
                    NumericCase{",1", false}, NumericCase{"1,", false}, NumericCase{"1,,0", false},
                    NumericCase{"1.2,5", false}, NumericCase{"1.2.3", false}, NumericCase{"1 2", false},
                    NumericCase{"- 5", false}, NumericCase{"5-", false}, NumericCase{"(5)", false},
                    NumericCase{"&H1F", false}, NumericCase{"¥100", false}, NumericCase{"１２", false},
                    NumericCase{"　1", false}, NumericCase{"1e400", false}, NumericCase{"0x10", false},
                    NumericCase{"inf", false}, NumericCase{"nan", false}));

TEST(NumericText, ParsesTheNumber) {
  EXPECT_EQ(parseNumericText("1,000.25"), 1000.25);
  EXPECT_EQ(parseNumericText(" -5 "), -5.0);
  // The lower-case d is an exponent mark, so this is 2.5 times ten to the power of -1.
  EXPECT_EQ(parseNumericText("2.5d-1"), 0.25);
  EXPECT_EQ(parseNumericText("+1E3"), 1000.0);
  // A text that is no number gives an empty optional, so it cannot be confused with a real 0.
  EXPECT_EQ(parseNumericText("x"), std::nullopt);
}

// Whole numbers are read without from_chars; they must read as it reads them.
TEST(NumericText, WholeNumbersReadAsFromChars) {
  // The lengths lie around 15 and 16 digits, where a double still holds these values exactly. The
  // 20-digit number fits neither a double exactly nor a signed 64-bit integer, so it shows whether
  // long input is rounded as from_chars rounds it. The last five are not numbers.
  for (const char* text : {"0", "-0", "+7", " 2400", "-15 ", "007", "999999999999999", "-999999999999999",
                           "1000000000000000", "12345678901234567890", "+", "-", "1-", "--1", "1 2"}) {
    std::string plain(text);
    while (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    // from_chars does not accept a leading plus, so it is taken off for the comparison. A lone "+"
    // becomes empty here and must count as no number.
    if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
    double expected = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    // from_chars stops quietly at the first character it cannot use, so success alone is not
    // enough. For "1-" it reads 1 and stops before the minus, and only the end position shows that
    // text was left over.
    const bool whole = !plain.empty() && ec == std::errc() && end == plain.data() + plain.size();
    const auto got = parseNumericText(text);
    ASSERT_EQ(got.has_value(), whole) << text;
    if (!whole) continue;
    EXPECT_EQ(*got, expected) << text;
    // Negative zero compares equal to zero, so the check above cannot tell "-0" from "0". The sign
    // bit can.
    EXPECT_EQ(std::signbit(*got), std::signbit(expected)) << text;
  }
}

struct TextCase {
  const char* in;
  const char* out;
  friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << "\"" << c.in << "\""; }
};

class NumStr : public testing::TestWithParam<TextCase> {};
// A numeric text comes back exactly as it was, including its blanks and commas, and is not
// rewritten in a standard form. Everything else becomes "0".
TEST_P(NumStr, KeepsNumbersOnly) { EXPECT_EQ(Num_Str(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, NumStr,
                         testing::Values(TextCase{" 12 ", " 12 "}, TextCase{"1E3", "1E3"},
                                         TextCase{"1,000", "1,000"}, TextCase{"", "0"},
                                         TextCase{" ", "0"}, TextCase{"abc", "0"}, TextCase{"１", "0"}));

class IntStr : public testing::TestWithParam<TextCase> {};
// Stricter than Num_Str: "1E3" and "1,000" are numbers with whole values, but their exponent or
// comma turns them into "0". Surrounding blanks are still kept, as in " 7 ".
TEST_P(IntStr, KeepsPlainWholeNumbersOnly) { EXPECT_EQ(Int_Str(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, IntStr,
                         testing::Values(TextCase{"-5", "-5"}, TextCase{" 7 ", " 7 "}, TextCase{"1E3", "0"},
                                         TextCase{"1,000", "0"}, TextCase{"1.5", "0"}, TextCase{"2d1", "0"},
                                         TextCase{"", "0"}, TextCase{"x", "0"}));

// Spaces only: a full-width blank or a tab is a character of the text.
TEST(Blanks, TrimmingAndBlankTextsCountSpacesOnly) {
  EXPECT_EQ(trimSpaces("  a b  "), "a b");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimRight("   "), "");
  EXPECT_EQ(trimRight("a\t"), "a\t");
  EXPECT_EQ(trimRight("\xE3\x80\x80"), "\xE3\x80\x80");
  EXPECT_TRUE(isBlankText(""));
  EXPECT_TRUE(isBlankText("   "));
  EXPECT_FALSE(isBlankText(" \t"));
  EXPECT_FALSE(isBlankText("\xE3\x80\x80"));
  EXPECT_FALSE(isBlankText(" x "));
}

// Only an exact 0 is replaced. Negative numbers pass through, so a caller can still receive -3.
TEST(ZeroOne, OnlyZeroBecomesOne) {
  EXPECT_EQ(Zero_One(0), 1);
  EXPECT_EQ(Zero_One(-3), -3);
  EXPECT_EQ(Zero_One(5), 5);
}

// One field value with the answer expected from each of the three functions, so that their
// differences stand side by side.
struct ValueCase {
  Value value;
  const char* nullSp;
  const char* blankSp;
  const char* trimNull;
  friend std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
    // Null is printed as a word, which keeps it apart from an empty string in a failure message.
    return os << "\"" << platform::db::asText(c.value, "Null") << "\"";
  }
};
class FieldValueText : public testing::TestWithParam<ValueCase> {};
// Null_Sp turns only Null into one space and leaves an empty text empty. Blank_Sp gives one space
// for both, yet keeps a text of two spaces at its length. Trim_Null gives an empty text for Null
// and cuts spaces at both ends.
TEST_P(FieldValueText, MapsNullAndBlanks) {
  const auto& c = GetParam();
  EXPECT_EQ(Null_Sp(c.value), c.nullSp);
  EXPECT_EQ(Blank_Sp(c.value), c.blankSp);
  EXPECT_EQ(Trim_Null(c.value), c.trimNull);
}
// Numbers pass through as their plain text, so an integer 0 gives "0" and is not treated as blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValueText,
    testing::Values(ValueCase{Null{}, " ", " ", ""}, ValueCase{std::string(), "", " ", ""},
                    ValueCase{std::string(" "), " ", " ", ""}, ValueCase{std::string("  "), "  ", "  ", ""},
                    ValueCase{std::string(" a "), " a ", " a ", "a"}, ValueCase{std::string("abc"), "abc", "abc", "abc"},
                    // only spaces are trimmed; a full-width blank is part of the text
                    ValueCase{std::string("　a "), "　a ", "　a ", "　a"},
                    ValueCase{std::int64_t{0}, "0", "0", "0"}, ValueCase{Currency::parse("1.5"), "1.5", "1.5", "1.5"}));

// The replacement is two spaces whatever the length of the texts, so even two empty texts give two
// spaces.
TEST(SameBlank, EqualTextsGiveTwoSpaces) {
  EXPECT_EQ(Same_Blank("C1", "C1"), "  ");
  EXPECT_EQ(Same_Blank("C1", "C2"), "C1");
  EXPECT_EQ(Same_Blank("c1", "C1"), "c1");  // exact comparison
  EXPECT_EQ(Same_Blank("", ""), "  ");
}

// Spaces are replaced one for one at the start, in the middle and at the end, so " 1 2 " keeps its
// five characters. The 300 spaces show that a long text is not cut.
TEST(SpaceZero, EverySpaceBecomesZero) {
  EXPECT_EQ(Space_Zero(" 1 2 "), "01020");
  EXPECT_EQ(Space_Zero("柱 1"), "柱01");
  EXPECT_EQ(Space_Zero(""), "");
  EXPECT_EQ(Space_Zero(std::string(300, ' ')), std::string(300, '0'));
}

TEST(NoAlpha, LettersAToT) {
  // The index counts from 0 and ends at 19. Values just outside give an empty text.
  const std::pair<int, const char*> cases[] = {{0, "A"}, {1, "B"}, {19, "T"}, {20, ""}, {-1, ""}};
  for (const auto& [i, letter] : cases) EXPECT_EQ(No_Alpha(i), letter) << i;
}

TEST(StrNulCut, TextBeforeTheNul) {
  // The length is passed because a string built from the bare literal would already end at the
  // NUL, leaving nothing to cut.
  EXPECT_EQ(Str_NulCut(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(Str_NulCut(std::string("\0x", 2)), "");
  // A text without a NUL gives an empty result, not the whole text. A caller must be sure that the
  // terminator is there.
  EXPECT_EQ(Str_NulCut("abc"), "");
  EXPECT_EQ(Str_NulCut(""), "");
}

struct ZenkakuCase {
  const char* text;
  bool full;
  friend std::ostream& operator<<(std::ostream& os, const ZenkakuCase& c) { return os << "\"" << c.text << "\""; }
};
class ZenkakuChk : public testing::TestWithParam<ZenkakuCase> {};
// One half-width character is enough for false, wherever it stands, as "Ａa" shows. An empty text
// holds none and so answers true.
TEST_P(ZenkakuChk, TrueForFullWidthOnly) { EXPECT_EQ(Zenkaku_Chk(GetParam().text), GetParam().full) << GetParam().text; }
// Half-width katakana count as half-width although they are Japanese letters. An ASCII space after
// 柱 fails where a full-width blank passes.
INSTANTIATE_TEST_SUITE_P(Cases, ZenkakuChk,
                         testing::Values(ZenkakuCase{"", true}, ZenkakuCase{"A", false},
                                         ZenkakuCase{"Ａ", true}, ZenkakuCase{"柱梁", true},
                                         ZenkakuCase{"Ａa", false}, ZenkakuCase{"AB", false},
                                         ZenkakuCase{"ｱ", false}, ZenkakuCase{"ｶﾞ", false},
                                         ZenkakuCase{"柱 ", false}, ZenkakuCase{"柱　", true},
                                         ZenkakuCase{"¥¥", false}));

}  // namespace
}  // namespace estimator::shell
