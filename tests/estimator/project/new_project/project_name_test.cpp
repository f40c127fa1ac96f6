// What the new-project dialog lets into a project name.
#include <gtest/gtest.h>

#include "estimator/project/new_project/project_name.h"

namespace {

namespace np = estimator::project::new_project;

struct KeyCase {
  char32_t key;
  bool refused;
};
class NameKey : public ::testing::TestWithParam<KeyCase> {};
TEST_P(NameKey, RefusesTheCharactersAFileNameCannotHold) { EXPECT_EQ(np::refusedNameKey(GetParam().key), GetParam().refused); }
INSTANTIATE_TEST_SUITE_P(Keys, NameKey,
                         ::testing::Values(KeyCase{U' ', true}, KeyCase{U'"', true}, KeyCase{U'\'', true}, KeyCase{U'*', true},
                                           KeyCase{U',', true}, KeyCase{U'.', true}, KeyCase{U'/', true}, KeyCase{U':', true},
                                           KeyCase{U';', true}, KeyCase{U'<', true}, KeyCase{U'>', true}, KeyCase{U'?', true},
                                           KeyCase{U'\\', true}, KeyCase{U'|', true}, KeyCase{U'\u00A0', true},
                                           KeyCase{U'[', false}, KeyCase{U'a', false}, KeyCase{U'物', false},
                                           KeyCase{U'\u3000', false}));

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
INSTANTIATE_TEST_SUITE_P(Texts, NameText,
                         ::testing::Values(TextCase{"本社[2].棟", "本社2棟", "本社2棟"}, TextCase{"a b", "a b", "ab"},
                                           TextCase{"x/y\\z:w", "xyzw", "xyzw"}, TextCase{"'品川'|?", "品川", "品川"},
                                           TextCase{"新物件", "新物件", "新物件"}));

TEST(ProjectName, LeadingBlanksGoInnerOnesAreRefused) {
  EXPECT_EQ(np::projectNameOf("  新物件"), "新物件");
  EXPECT_FALSE(np::holdsBlank(np::projectNameOf("  新物件")));
  EXPECT_TRUE(np::holdsBlank("新 物件"));
  EXPECT_TRUE(np::holdsBlank("新物件 "));
  EXPECT_TRUE(np::holdsBlank("新\u3000物件"));
}

}  // namespace
