/*
 * Checks the functions that measure and cut UTF-8 text by its CP932 byte width. Value tables drive
 * the length, middle and left cuts, and a separate test covers the refused arguments. The common
 * rule is that a cut gives whole characters: one that falls only partly inside the range is
 * dropped, so a result may be narrower than asked.
 */
#include "platform/text/sjis.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace platform::text {
namespace {

struct LengthCase {
  const char* text;
  std::size_t bytes;
  friend std::ostream& operator<<(std::ostream& os, const LengthCase& c) { return os << c.text; }
};
class ByteLength : public testing::TestWithParam<LengthCase> {};
TEST_P(ByteLength, CountsCp932Bytes) { EXPECT_EQ(byteLength(GetParam().text), GetParam().bytes); }
// Widths add up by character: C, 1 and ｺ take 1 byte each and 柱 takes 2, making 5. The emoji has
// no CP932 form, yet it is counted as 2 instead of raising an error.
INSTANTIATE_TEST_SUITE_P(Cases, ByteLength,
                         testing::Values(LengthCase{"", 0}, LengthCase{"AB", 2}, LengthCase{"柱梁", 4},
                                         LengthCase{"ｱｲ", 2}, LengthCase{"ｶﾞ", 2}, LengthCase{"ガ", 2},
                                         LengthCase{"C1柱ｺ", 5}, LengthCase{"¥‾", 2},
                                         LengthCase{"　", 2}, LengthCase{"😀", 2}));

struct MidCase {
  const char* text;
  // Counts bytes from 1, not characters.
  int start;
  // Also in bytes; -1 takes everything to the end.
  int length;
  const char* result;
  friend std::ostream& operator<<(std::ostream& os, const MidCase& c) {
    return os << c.text << " " << c.start << "," << c.length;
  }
};
class MidBytes : public testing::TestWithParam<MidCase> {};
TEST_P(MidBytes, Cuts) {
  const auto& p = GetParam();
  EXPECT_EQ(midBytes(p.text, p.start, p.length), p.result) << p.text << " " << p.start << "," << p.length;
}
// In A柱B梁, A is byte 1, 柱 bytes 2 and 3, B byte 4 and 梁 bytes 5 and 6. Start 3 with length 3
// covers bytes 3 to 5, half of each kanji, so only B is left. A start past the end gives an empty
// text, not an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidBytes,
    testing::Values(MidCase{"ABCDE", 3, -1, "CDE"}, MidCase{"ABCDE", 2, 2, "BC"},
                    MidCase{"ABCDE", 5, 3, "E"}, MidCase{"ABCDE", 6, -1, ""},
                    MidCase{"ABCDE", 9, 2, ""}, MidCase{"ABCDE", 1, 0, ""},
                    MidCase{"A柱B梁", 2, 2, "柱"}, MidCase{"A柱B梁", 2, 3, "柱B"},
                    MidCase{"A柱B梁", 4, -1, "B梁"}, MidCase{"柱梁", 3, -1, "梁"},
                    // a double-byte character cut by either end is left out
                    MidCase{"A柱B梁", 3, -1, "B梁"}, MidCase{"A柱B梁", 1, 2, "A"},
                    MidCase{"A柱B梁", 3, 3, "B"}, MidCase{"柱", 2, 1, ""},
                    // half-width kana count one byte each, marks too
                    MidCase{"ｶﾞ柱ｱ", 2, 3, "ﾞ柱"}, MidCase{"ｶﾞ柱ｱ", 5, 1, "ｱ"}));

TEST(MidBytes, RejectsBadArguments) {
  EXPECT_THROW(midBytes("ABC", 0, 1), std::out_of_range);
  // Only -1 stands for the rest of the text; other negative lengths are refused, and the left cut
  // gives -1 no such meaning.
  EXPECT_THROW(midBytes("ABC", 1, -2), std::out_of_range);
  EXPECT_THROW(leftBytes("ABC", -1), std::out_of_range);
}

struct LeftCase {
  const char* text;
  int n;
  const char* result;
  friend std::ostream& operator<<(std::ostream& os, const LeftCase& c) { return os << c.text << " " << c.n; }
};
class LeftBytes : public testing::TestWithParam<LeftCase> {};
TEST_P(LeftBytes, NeverEndsInHalfACharacter) {
  EXPECT_EQ(leftBytes(GetParam().text, GetParam().n), GetParam().result);
}
// Three bytes of 柱梁 hold 柱 and half of 梁, so the result is 2 bytes wide. A count beyond the text
// returns it whole.
INSTANTIATE_TEST_SUITE_P(Cases, LeftBytes,
                         testing::Values(LeftCase{"A柱", 2, "A"}, LeftCase{"A柱", 3, "A柱"},
                                         LeftCase{"A柱", 9, "A柱"}, LeftCase{"A柱", 0, ""},
                                         LeftCase{"柱梁", 3, "柱"}, LeftCase{"柱梁", 1, ""},
                                         LeftCase{"ｺﾝｸﾘｰﾄ", 3, "ｺﾝｸ"}, LeftCase{"", 4, ""}));

}  // namespace
}  // namespace platform::text
