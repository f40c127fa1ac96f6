// What the new-project dialog lets into a project name.
#include <gtest/gtest.h>

#include "estimator/project/new_project/project_name.h"

namespace {

namespace np = estimator::project::new_project;

// One key as a UTF-32 code point, and whether refusedNameKey must return true for it.
struct KeyCase {
  char32_t key;
  bool refused;
};
class NameKey : public ::testing::TestWithParam<KeyCase> {};
// The key filter and the text filter follow different rules: '[' passes here as a key, yet
// removeRefusedNameCharacters takes it out of text. A change to one set does not carry over to the
// other.
TEST_P(NameKey, RefusesTheCharactersAFileNameCannotHold) { EXPECT_EQ(np::refusedNameKey(GetParam().key), GetParam().refused); }
// The no-break space U+00A0 is refused like the ordinary blank, while the ideographic space U+3000
// passes as a key and is caught later by holdsBlank.
INSTANTIATE_TEST_SUITE_P(Keys, NameKey,
                         ::testing::Values(KeyCase{U' ', true}, KeyCase{U'"', true}, KeyCase{U'\'', true}, KeyCase{U'*', true},
                                           KeyCase{U',', true}, KeyCase{U'.', true}, KeyCase{U'/', true}, KeyCase{U':', true},
                                           KeyCase{U';', true}, KeyCase{U'<', true}, KeyCase{U'>', true}, KeyCase{U'?', true},
                                           KeyCase{U'\\', true}, KeyCase{U'|', true}, KeyCase{U'\u00A0', true},
                                           KeyCase{U'[', false}, KeyCase{U'a', false}, KeyCase{U'物', false},
                                           KeyCase{U'\u3000', false}));

// One input with the results of both text filters. They part ways on the blank: "a b" stays "a b"
// in the box but becomes "ab" from Name_Strip.
struct TextCase {
  const char* typed;
  const char* kept;      // what the box keeps of a paste
  const char* stripped;  // Name_Strip
};
class NameText : public ::testing::TestWithParam<TextCase> {};
TEST_P(NameText, RemovesRefusedCharactersFromPastedText) {
  EXPECT_EQ(np::removeRefusedNameCharacters(GetParam().typed), GetParam().kept);
  EXPECT_EQ(np::Name_Strip(GetParam().typed), GetParam().stripped);
}
// In "'品川'|?" both quotes, the bar and the question mark go, leaving "品川". Text with nothing to
// refuse comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, NameText,
                         ::testing::Values(TextCase{"本社[2].棟", "本社2棟", "本社2棟"}, TextCase{"a b", "a b", "ab"},
                                           TextCase{"x/y\\z:w", "xyzw", "xyzw"}, TextCase{"'品川'|?", "品川", "品川"},
                                           TextCase{"新物件", "新物件", "新物件"}));

// projectNameOf drops leading blanks before the check, so they do no harm. A blank inside or at
// the end counts as held, and so does the full-width one.
TEST(ProjectName, LeadingBlanksGoInnerOnesAreRefused) {
  EXPECT_EQ(np::projectNameOf("  新物件"), "新物件");
  EXPECT_FALSE(np::holdsBlank(np::projectNameOf("  新物件")));
  EXPECT_TRUE(np::holdsBlank("新 物件"));
  EXPECT_TRUE(np::holdsBlank("新物件 "));
  EXPECT_TRUE(np::holdsBlank("新\u3000物件"));
}

}  // namespace

namespace {

namespace npn = estimator::project::new_project;

struct NameRule {
  const char* label;
  // A std::string rather than a char pointer, so that the Nul case can carry a zero byte inside
  // the name.
  std::string name;
  // Longest file name the folder allows, in bytes. It is passed in, so the short-limit cases need
  // no special file system.
  std::size_t fileNameMax;
  npn::NameProblem problem;
};
class NameRules : public ::testing::TestWithParam<NameRule> {};

// Repeats a whole character, so n counts characters and not bytes. Zero or less gives an empty
// string.
std::string times(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_P(NameRules, RefuseWhatNoFileOrRegisterRowCanHold) {
  EXPECT_EQ(npn::nameProblem(GetParam().name, GetParam().fileNameMax), GetParam().problem) << GetParam().label;
  // The message is empty exactly when there is no problem, so each refusal in the table has a text
  // to show.
  EXPECT_EQ(npn::nameProblemText(GetParam().problem).empty(), GetParam().problem == npn::NameProblem::None);
}

// Two limits meet here. Register width stops at 80 bytes: 40 kanji fill it, 41 need 82. File names
// are counted with 16 bytes added: 8 letters make 24 and fit a limit of 24, 9 make 25; 79
// half-width kana make 237 + 16 = 253, 80 make 256 and pass 255. The Nul case gives its length
// because the string would otherwise end at the zero byte, and "\x01" is split from "b" because b
// would be read as a hex digit. Labels become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    ::testing::Values(
        NameRule{"Plain", "新物件", 255, npn::NameProblem::None},
        NameRule{"Tab", "a\tb", 255, npn::NameProblem::Control},
        NameRule{"LineFeed", "a\nb", 255, npn::NameProblem::Control},
        NameRule{"U0001", "a\x01" "b", 255, npn::NameProblem::Control},
        NameRule{"Nul", std::string("a\0b", 3), 255, npn::NameProblem::Control},
        NameRule{"Delete", "a\x7f", 255, npn::NameProblem::Control},
        NameRule{"C1Control", "a\u0085", 255, npn::NameProblem::Control},
        NameRule{"BrokenByte", "a\xff", 255, npn::NameProblem::Control},
        NameRule{"FortyKanji", times("漢", 40), 255, npn::NameProblem::None},
        NameRule{"FortyOneKanji", times("漢", 41), 255, npn::NameProblem::TooWide},
        NameRule{"EightyLetters", times("a", 80), 255, npn::NameProblem::None},
        NameRule{"EightyOneLetters", times("a", 81), 255, npn::NameProblem::TooWide},
        // Half-width katakana: one byte in the register, three in a file name.
        NameRule{"SeventyNineHalfWidthKana", times("ｱ", 79), 255, npn::NameProblem::None},
        NameRule{"EightyHalfWidthKana", times("ｱ", 80), 255, npn::NameProblem::TooLongForFile},
        NameRule{"JournalOverAShortLimit", "abcdefghi", 24, npn::NameProblem::TooLongForFile},
        NameRule{"JournalAtAShortLimit", "abcdefgh", 24, npn::NameProblem::None},
        NameRule{"TemplateName", "ＲＣ空ＤＢ", 255, npn::NameProblem::TemplateName},
        NameRule{"TemplateNameFolded", "rc空db", 255, npn::NameProblem::TemplateName}),
    [](const ::testing::TestParamInfo<NameRule>& i) { return std::string(i.param.label); });

// Neither of the two lower folders may exist, so the search has to climb two levels to /tmp and
// give its limit. 14 is the smallest file name limit POSIX permits.
TEST(NameRules, TheLimitIsAskedOfTheNearestExistingFolder) {
  EXPECT_GE(npn::fileNameLimit("/tmp/vudadi-no-such-folder/below"), 14u);
  EXPECT_EQ(npn::fileNameLimit("/tmp/vudadi-no-such-folder/below"), npn::fileNameLimit("/tmp"));
}

}  // namespace
