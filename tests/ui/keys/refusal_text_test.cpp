// What a field takes, in words, as a refused character is answered: found from the field's own
// rule, so every filter and every coding-sheet class says the truth about itself.
#include "ui/keys/refusal_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ui::keys::acceptedCharacters;
using ui::keys::keyClassCharacters;
using ui::keys::refusalText;

// The rule is held as std::function so that a plain function such as digit and lambdas of
// different types fit in one table.
struct RuleCase {
  const char* name;
  std::function<bool(char32_t)> accepts;
  const char* words;
};

std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }

// Full-width digits do not count. Other rules below build on this one, so changing it changes
// their expected words too.
bool digit(char32_t c) { return c >= U'0' && c <= U'9'; }

class RuleWords : public ::testing::TestWithParam<RuleCase> {};

// Only the predicate is passed, so the words can come from nothing but its answers.
TEST_P(RuleWords, SayWhatTheRuleTakes) { EXPECT_EQ(acceptedCharacters(GetParam().accepts), GetParam().words); }

// The wording depends on how much of a group is taken. '1' to '9' is named as a range, '0' and '1'
// singly, and 'A' to 'Q' as all letters but the nine missing ones. Exceptions come in code order,
// '*' before '/', whatever order the rule tests them in. A rule that takes nothing gives an empty
// text, which refusalText words specially.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleWords,
    ::testing::Values(RuleCase{"Digits", digit, "数字"},
                      RuleCase{"DigitsOrBlank", [](char32_t c) { return digit(c) || c == U' '; }, "数字・空白"},
                      RuleCase{"DigitsAndPoint", [](char32_t c) { return digit(c) || c == U'.'; }, "数字・「.」"},
                      RuleCase{"OneToNine", [](char32_t c) { return c >= U'1' && c <= U'9'; }, "1～9の数字"},
                      RuleCase{"TwoDigits", [](char32_t c) { return c == U'0' || c == U'1'; }, "「0」「1」"},
                      RuleCase{"Kinds", [](char32_t c) { return c == U'F' || c == U'G' || c == U' '; }, "「F」「G」・空白"},
                      RuleCase{"SingleByte", [](char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }, "半角文字"},
                      RuleCase{"NoKana", [](char32_t c) { return c < 0x80; }, "半角の英数字・記号"},
                      RuleCase{"MostLetters", [](char32_t c) { return c >= U'A' && c <= U'Q'; }, "「R」「S」「T」「U」「V」「W」「X」「Y」「Z」以外の英字"},
                      RuleCase{"FileName", [](char32_t c) { return c < 0x80 && c != U'/' && c != U'*'; }, "「*」「/」以外の半角の英数字・記号"},
                      RuleCase{"Nothing", [](char32_t) { return false; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The class number also forms the test's name, so each class may appear once and must not be
// negative.
struct ClassCase {
  int keyClass;
  const char* words;
};

class ClassWords : public ::testing::TestWithParam<ClassCase> {};

// A class's letters count whatever case is typed (the sheets upper-case them).
TEST_P(ClassWords, SayWhatTheClassTakes) { EXPECT_EQ(keyClassCharacters(GetParam().keyClass), GetParam().words); }

// Class 6 shows a mixed set: digits as a group, then the single letter, then the blank last.
INSTANTIATE_TEST_SUITE_P(Classes, ClassWords,
                         ::testing::Values(ClassCase{0, "半角文字"}, ClassCase{1, "数字・空白"}, ClassCase{3, "英字・空白"},
                                           ClassCase{6, "数字・「D」・空白"}, ClassCase{9, "「B」「F」「G」・空白"},
                                           ClassCase{18, "数字・「/」・空白"}),
                         [](const auto& info) { return "Class" + std::to_string(info.param.keyClass); });

// An empty place becomes "この欄", and empty words say that nothing can be entered. A refused space
// is named in words, since quotes around it would show nothing. The form with two arguments takes
// a finished sentence as its second line and adds nothing to it.
TEST(RefusalText, NamesTheCharacterThePlaceAndWhatToType) {
  EXPECT_EQ(refusalText(U'1', "ＳＷＥ", "英字・空白"), "「1」は入力できません。\nＳＷＥには英字・空白を入力して下さい。");
  EXPECT_EQ(refusalText(U'Ｇ', "", "半角文字"), "「Ｇ」は入力できません。\nこの欄には半角文字を入力して下さい。");
  EXPECT_EQ(refusalText(U'x', "", ""), "「x」は入力できません。\nこの欄には何も入力できません。");
  EXPECT_EQ(refusalText(U' ', "", "数字"), "空白は入力できません。\nこの欄には数字を入力して下さい。");
  EXPECT_EQ(refusalText(U'G', "部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。"),
            "「G」は入力できません。\n部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。");
}

}  // namespace
