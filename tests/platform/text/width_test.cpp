/*
 * Checks the changes between full-width and half-width text and the keys that compare text
 * regardless of width and case. Value tables pin down single conversions, while the fast ASCII
 * folding is also compared with a plain reference over many generated texts. Malformed UTF-8 is
 * part of the contract: the conversions must hand such bytes back as they came.
 */
#include "platform/text/width.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/text/utf8.h"

namespace platform::text {
namespace {

struct Fold {
  const char* in;
  const char* out;
  friend std::ostream& operator<<(std::ostream& os, const Fold& f) { return os << f.in; }
};

class FullAsciiToHalf : public testing::TestWithParam<Fold> {};
TEST_P(FullAsciiToHalf, Folds) { EXPECT_EQ(fullAsciiToHalf(GetParam().in), GetParam().out); }
// In the last case the first three bytes are a whole ！ and fold to one byte; the next two begin
// another form, but Z breaks it off, so they stay.
INSTANTIATE_TEST_SUITE_P(Cases, FullAsciiToHalf,
                         testing::Values(Fold{"ＳＥＱ", "SEQ"}, Fold{"SEQ", "SEQ"},
                                         Fold{"階コード１", "階コード1"},
                                         Fold{"！～", "!~"},
                                         // the full-width blank is no ASCII character
                                         Fold{"Ａ　Ｂ", "A　B"},
                                         Fold{"ｶﾞ", "ｶﾞ"}, Fold{"", ""},
                                         Fold{"区分Ｗ１", "区分W1"}, Fold{"ﾞＡｰ～", "ﾞAｰ~"},
                                         // a full-width form cut short or malformed stays as it was
                                         Fold{"a\xEF", "a\xEF"}, Fold{"\xEF\xBC", "\xEF\xBC"},
                                         Fold{"\xEF\xBC\x81\xEF\xBCZ", "!\xEF\xBCZ"}));

// Every text, well formed or not, folds as a code point at a time does.
TEST(Width, FoldingAgreesWithCodePointByCodePoint) {
  // The reference decodes one code point, folds it and encodes it again; nextCodePoint moves pos
  // on, which ends the loop.
  const auto byCodePoint = [](std::string_view utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
      const char32_t c = nextCodePoint(utf8, pos);
      // Full-width ASCII lies in the same order as ASCII, so a shift is enough: Ａ is FF21, and
      // FF21 - FF01 + 21 gives 41, the letter A.
      appendUtf8(out, c >= 0xFF01 && c <= 0xFF5E ? c - 0xFF01 + 0x21 : c);
    }
    return out;
  };
  // A small set mixing lead bytes, continuation bytes and plain ASCII makes both complete and
  // broken sequences likely.
  const unsigned char bytes[] = {'a', ' ', 0x80, 0x81, 0x9E, 0xBC, 0xBD, 0xBF, 0xC2, 0xE3, 0xEF, 0xF0, 0xFF};
  unsigned seed = 7;
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Lengths run from 0 to 8, so empty texts and forms cut at the end come up.
    const int length = n % 9;
    for (int i = 0; i < length; ++i) {
      // The fixed seed and the defined wrap-around of unsigned arithmetic give the same texts on
      // each run, so the reported n finds the failing one again.
      seed = seed * 1103515245u + 12345u;
      // Takes the upper bits, because the low bits of such a generator repeat after short periods.
      text += static_cast<char>(bytes[(seed >> 16) % sizeof bytes]);
    }
    ASSERT_EQ(fullAsciiToHalf(text), byCodePoint(text)) << n;
  }
}

class ToFullWidth : public testing::TestWithParam<Fold> {};
TEST_P(ToFullWidth, Widens) { EXPECT_EQ(toFullWidth(GetParam().in), GetParam().out); }
// A kana and its mark merge into one character where a combined one exists, so ｶﾞ becomes ガ; the
// converter therefore has to look one character ahead.
INSTANTIATE_TEST_SUITE_P(Cases, ToFullWidth,
                         testing::Values(Fold{"ｶﾞ", "ガ"}, Fold{"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
                                         Fold{"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "バビブベボ"}, Fold{"ｳﾞ", "ヴ"},
                                         Fold{"ﾄﾞﾃﾞ", "ドデ"},
                                         // marks that do not combine stand as full-width marks
                                         Fold{"ｱﾞ", "ア゛"}, Fold{"ｶﾟ", "カ゜"}, Fold{"ﾞ", "゛"},
                                         Fold{"ﾜﾞ", "ワ゛"},
                                         Fold{"ｺﾝｸﾘｰﾄ", "コンクリート"}, Fold{"｡｢｣､･", "。「」、・"},
                                         Fold{"A1 b", "Ａ１　ｂ"}, Fold{"\\~", "＼～"},
                                         Fold{"¥", "￥"}, Fold{"柱C1", "柱Ｃ１"}, Fold{"", ""}));

class ToHalfWidth : public testing::TestWithParam<Fold> {};
TEST_P(ToHalfWidth, Narrows) { EXPECT_EQ(toHalfWidth(GetParam().in), GetParam().out); }
// The reverse splits a voiced kana in two, so ガ becomes ｶﾞ and the result can hold more characters
// than the input.
INSTANTIATE_TEST_SUITE_P(Cases, ToHalfWidth,
                         testing::Values(Fold{"ガ", "ｶﾞ"}, Fold{"パ", "ﾊﾟ"}, Fold{"ヴ", "ｳﾞ"},
                                         Fold{"コンクリート", "ｺﾝｸﾘｰﾄ"}, Fold{"Ａ１　ｂ", "A1 b"},
                                         Fold{"。「」、・゛゜", "｡｢｣､･ﾞﾟ"},
                                         // no half-width form: kept
                                         Fold{"ヵヶヰ", "ヵヶヰ"}, Fold{"かな漢字", "かな漢字"},
                                         Fold{"￥", "¥"}, Fold{"", ""}));

TEST(Width, FullAndHalfAreInversesOnHalfWidthText) {
  // Includes ｶﾞ and ﾊﾟ, which merge on the way out and must split again on the way back.
  const std::string half = "ABC xyz 019 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ ｱｲｳｶﾞﾊﾟｯｰ";
  EXPECT_EQ(toHalfWidth(toFullWidth(half)), half);
}

TEST(Width, MalformedBytesPassThrough) {
  // The letters on both sides are still widened, so a bad byte does not stop the conversion of the
  // rest.
  const std::string bad = "a\xff\x82\xa0z";
  EXPECT_EQ(toFullWidth(bad), "ａ\xff\x82\xa0ｚ");
  EXPECT_EQ(fullAsciiToHalf(bad), bad);
}

struct KeyCase {
  const char* a;
  const char* b;
  bool equal;
  friend std::ostream& operator<<(std::ostream& os, const KeyCase& k) { return os << k.a << " / " << k.b; }
};

class CollationKey : public testing::TestWithParam<KeyCase> {};
TEST_P(CollationKey, ComparesAsTheCollation) {
  const auto& p = GetParam();
  EXPECT_EQ(collationKey(p.a) == collationKey(p.b), p.equal) << p.a << " / " << p.b;
}
// Blanks at the end do not count, so a text of blanks equals the empty one, but leading and inner
// blanks do. Width and letter case are ignored, while hiragana and katakana stay different.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollationKey,
    testing::Values(KeyCase{"abc", "ＡＢＣ ", true}, KeyCase{"abc", "ABC", true},
                    KeyCase{"ｓｅｑ", "SEQ", true}, KeyCase{"ｱ", "ア", true},
                    KeyCase{"ｶﾞ", "ガ", true}, KeyCase{"ｶﾞ", "カ", false},
                    KeyCase{"①", "1", false}, KeyCase{"柱   ", "柱", true},
                    // the full-width blank is a blank of another width
                    KeyCase{"柱　", "柱", true}, KeyCase{"A B", "AB", false},
                    KeyCase{" A", "A", false}, KeyCase{"あ", "ア", false},
                    KeyCase{"", "   ", true}, KeyCase{"C1", "C2", false}));

TEST(CollationKeyOrder, FollowsCodePoints) {
  // As raw code points a (61) comes after B (42); the order holds only because the key has removed
  // the difference in case.
  EXPECT_LT(collationKey("a"), collationKey("B"));
  EXPECT_LT(collationKey("ｂ"), collationKey("C"));
}

// The full-width ａ and the accented é are letters too, but lie outside ASCII and stay as they are.
TEST(AsciiUpper, OnlyAsciiLetters) { EXPECT_EQ(asciiUpper("abZ1ａé"), "ABZ1ａé"); }

}  // namespace
}  // namespace platform::text
