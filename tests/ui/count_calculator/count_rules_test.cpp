// The count calculator: divisions rounded up plus one, plain numbers of up to three digits, and
// the refusals with their texts.
#include <gtest/gtest.h>

#include "ui/count_calculator/count_rules.h"

namespace ui::count_calculator {
namespace {

struct CountCase {
  const char* input;
  const char* value;    // nullptr: refused
  const char* refusal;  // for refused inputs
};

class CountCalculatorTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountCalculatorTest, GivesTheCountOrRefuses) {
  const CountCase& c = GetParam();
  const CountResult r = shinsuKeisan(c.input);
  if (c.value) {
    EXPECT_TRUE(r.ok) << c.input << ": " << r.refusal;
    EXPECT_EQ(r.value, c.value) << c.input;
  } else {
    EXPECT_FALSE(r.ok) << c.input;
    EXPECT_EQ(r.refusal, c.refusal) << c.input;
  }
}

constexpr const char* kZero = "式に「0」または空入力があるため、計算が行えません。";

INSTANTIATE_TEST_SUITE_P(
    Inputs, CountCalculatorTest,
    ::testing::Values(CountCase{"6000/200", "31", nullptr}, CountCase{"6000/250", "25", nullptr},
                      CountCase{"1000/3", "335", nullptr}, CountCase{"12", "12", nullptr},
                      CountCase{"0012", "12", nullptr}, CountCase{" 6000/200 ", "31", nullptr},
                      CountCase{"12000/10/2", "601", nullptr}, CountCase{"", "", nullptr},
                      CountCase{"1234", nullptr, "入力文字は３桁までです。"},
                      CountCase{"100/0", nullptr, kZero}, CountCase{"100/", nullptr, kZero},
                      CountCase{"/100", nullptr, kZero}, CountCase{"0", nullptr, kZero},
                      CountCase{"100//2", nullptr, "連続する「/」は入力できません。"},
                      CountCase{"12345678901/2", nullptr, "１１桁以上の数値は入力できません。"},
                      CountCase{"12a/2", nullptr, "数字を入力してください。"},
                      CountCase{"999999/2", nullptr, "計算結果後の桁数は３桁までです。"},
                      // Any number is taken (a pasted or stored text may hold one the keys do not
                      // type), in its plain form; one not above 0 is refused as a 0 would be.
                      CountCase{"600/2.5", "241", nullptr}, CountCase{"1.5/0.2", "9", nullptr},
                      CountCase{"1.5", "1.5", nullptr}, CountCase{"12.0", "12", nullptr},
                      CountCase{"+12", "12", nullptr}, CountCase{"1,000/4", "251", nullptr},
                      CountCase{"1E2/3", "35", nullptr}, CountCase{"1.25", nullptr, "入力文字は３桁までです。"},
                      CountCase{"-5", nullptr, kZero}, CountCase{"100/-4", nullptr, kZero},
                      CountCase{"0.0/2", nullptr, kZero}, CountCase{"1.2.3/2", nullptr, "数字を入力してください。"},
                      CountCase{"1e/2", nullptr, "数字を入力してください。"}));

TEST(CountKeys, DigitsAndTheSlashOnly) {
  for (char c : std::string("0123456789/")) EXPECT_TRUE(countKeyAccepted(c)) << c;
  for (char c : std::string(" a.-+*")) EXPECT_FALSE(countKeyAccepted(c)) << c;
}

}  // namespace
}  // namespace ui::count_calculator
