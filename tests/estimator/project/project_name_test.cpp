// What the new-project dialog, the copy and the rename let into a project name.
#include <gtest/gtest.h>

#include "estimator/project/project_name.h"

namespace {

struct KeyCase {
  char32_t key;
  bool refused;
};
class NameKey : public ::testing::TestWithParam<KeyCase> {};
TEST_P(NameKey, RefusesTheCharactersAFileNameCannotHold) { EXPECT_EQ(estimator::project::refusedNameKey(GetParam().key), GetParam().refused); }
// Keys are judged one at a time. U+00A0 is refused beside the ASCII blank, while the ideographic
// blank U+3000 passes here and is caught by holdsBlank on the whole name. '[' passes as a key too,
// although the paste filter below removes it.
INSTANTIATE_TEST_SUITE_P(Keys, NameKey,
                         ::testing::Values(KeyCase{U' ', true}, KeyCase{U'"', true}, KeyCase{U'\'', true}, KeyCase{U'*', true},
                                           KeyCase{U',', true}, KeyCase{U'.', true}, KeyCase{U'/', true}, KeyCase{U':', true},
                                           KeyCase{U';', true}, KeyCase{U'<', true}, KeyCase{U'>', true}, KeyCase{U'?', true},
                                           KeyCase{U'\\', true}, KeyCase{U'|', true}, KeyCase{U'\u00A0', true},
                                           KeyCase{U'[', false}, KeyCase{U'a', false}, KeyCase{U'物', false},
                                           KeyCase{U'\u3000', false}));

struct TextCase {
  const char* typed;
  // Blanks are where the two results differ in this table: "a b" keeps its blank as a paste and
  // becomes "ab" when stripped.
  const char* kept;      // what the box keeps of a paste
  const char* stripped;  // Name_Strip
};
class NameText : public ::testing::TestWithParam<TextCase> {};
TEST_P(NameText, RemovesRefusedCharactersFromPastedText) {
  EXPECT_EQ(estimator::project::removeRefusedNameCharacters(GetParam().typed), GetParam().kept);
  EXPECT_EQ(estimator::project::Name_Strip(GetParam().typed), GetParam().stripped);
}
// The first text loses its brackets and full stop but keeps the digit, so the paste filter removes
// more than refusedNameKey refuses.
INSTANTIATE_TEST_SUITE_P(Texts, NameText,
                         ::testing::Values(TextCase{"本社[2].棟", "本社2棟", "本社2棟"}, TextCase{"a b", "a b", "ab"},
                                           TextCase{"x/y\\z:w", "xyzw", "xyzw"}, TextCase{"'品川'|?", "品川", "品川"},
                                           TextCase{"新物件", "新物件", "新物件"}));

// projectNameOf drops the blanks in front, so two leading ones do no harm. A blank inside or at
// the end counts for holdsBlank, the full-width one included.
TEST(ProjectName, LeadingBlanksGoInnerOnesAreRefused) {
  EXPECT_EQ(estimator::project::projectNameOf("  新物件"), "新物件");
  EXPECT_FALSE(estimator::project::holdsBlank(estimator::project::projectNameOf("  新物件")));
  EXPECT_TRUE(estimator::project::holdsBlank("新 物件"));
  EXPECT_TRUE(estimator::project::holdsBlank("新物件 "));
  EXPECT_TRUE(estimator::project::holdsBlank("新\u3000物件"));
}

}  // namespace

namespace {

struct NameRule {
  const char* label;
  // A std::string and not a C string, because the Nul case gives a length of 3 to keep what
  // follows the zero byte.
  std::string name;
  std::size_t fileNameMax;
  estimator::project::NameProblem problem;
};
class NameRules : public ::testing::TestWithParam<NameRule> {};

std::string times(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_P(NameRules, RefuseWhatNoFileOrRegisterRowCanHold) {
  EXPECT_EQ(estimator::project::nameProblem(GetParam().name, GetParam().fileNameMax), GetParam().problem) << GetParam().label;
  EXPECT_EQ(estimator::project::nameProblemText(GetParam().problem).empty(), GetParam().problem == estimator::project::NameProblem::None);
}

// The register width counts two for a kanji and one for a letter: 40 kanji make 80 and pass, 41
// make 82. The file limit counts UTF-8 bytes and leaves 16 for what is added to the name: 79
// half-width kana give 237 + 16 = 253 and fit in 255, 80 give 240 + 16 = 256 and do not. With a
// limit of 24, eight letters just fit and nine do not. "a\x01" is split from "b" because b is a
// hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    ::testing::Values(
        NameRule{"Plain", "新物件", 255, estimator::project::NameProblem::None},
        NameRule{"Tab", "a\tb", 255, estimator::project::NameProblem::Control},
        NameRule{"LineFeed", "a\nb", 255, estimator::project::NameProblem::Control},
        NameRule{"U0001", "a\x01" "b", 255, estimator::project::NameProblem::Control},
        NameRule{"Nul", std::string("a\0b", 3), 255, estimator::project::NameProblem::Control},
        NameRule{"Delete", "a\x7f", 255, estimator::project::NameProblem::Control},
        NameRule{"C1Control", "a\u0085", 255, estimator::project::NameProblem::Control},
        NameRule{"BrokenByte", "a\xff", 255, estimator::project::NameProblem::Control},
        NameRule{"FortyKanji", times("漢", 40), 255, estimator::project::NameProblem::None},
        NameRule{"FortyOneKanji", times("漢", 41), 255, estimator::project::NameProblem::TooWide},
        NameRule{"EightyLetters", times("a", 80), 255, estimator::project::NameProblem::None},
        NameRule{"EightyOneLetters", times("a", 81), 255, estimator::project::NameProblem::TooWide},
        // Half-width katakana: one byte in the register, three in a file name.
        NameRule{"SeventyNineHalfWidthKana", times("ｱ", 79), 255, estimator::project::NameProblem::None},
        NameRule{"EightyHalfWidthKana", times("ｱ", 80), 255, estimator::project::NameProblem::TooLongForFile},
        NameRule{"JournalOverAShortLimit", "abcdefghi", 24, estimator::project::NameProblem::TooLongForFile},
        NameRule{"JournalAtAShortLimit", "abcdefgh", 24, estimator::project::NameProblem::None},
        NameRule{"TemplateName", "ＲＣ空ＤＢ", 255, estimator::project::NameProblem::TemplateName},
        NameRule{"TemplateNameFolded", "rc空db", 255, estimator::project::NameProblem::TemplateName}),
    [](const ::testing::TestParamInfo<NameRule>& i) { return std::string(i.param.label); });

TEST(NameRules, TheLimitIsAskedOfTheNearestExistingFolder) {
  // The lower bound catches a zero result, which the comparison alone would accept if both calls
  // failed alike. The folder must not exist, so that /tmp is its nearest existing parent.
  EXPECT_GE(estimator::project::fileNameLimit("/tmp/vudadi-no-such-folder/below"), 14u);
  EXPECT_EQ(estimator::project::fileNameLimit("/tmp/vudadi-no-such-folder/below"), estimator::project::fileNameLimit("/tmp"));
}

}  // namespace
