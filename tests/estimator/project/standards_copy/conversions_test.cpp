// How a master value becomes a project value, class by class.
#include <gtest/gtest.h>

#include "estimator/project/standards_copy/conversions.h"

namespace {

namespace sc = estimator::project::standards_copy;
using platform::db::Value;

// Runs sc::convert over a table of master values and compares each result with the value the
// project is to store. Every kCases row becomes one named run of the parameterised test, which
// hands the row's value and class to convert with a fixed table and column. A Null under Number
// has no result to compare, so a test of its own checks the error thrown instead.
struct Case {
  const char* name;
  Value master;
  sc::Conv conv;
  Value expected;
};

class Conversion : public ::testing::TestWithParam<Case> {};

TEST_P(Conversion, StoresTheValueItsClassGives) {
  const Case& c = GetParam();
  EXPECT_EQ(sc::convert(c.master, c.conv, "柱基準", "定着長さ"), c.expected);
}

// Null and empty text are separate inputs: TextIfNull turns Null into one blank but leaves ""
// alone, while Text makes a blank of both.
const Case kCases[] = {
    {"NumberKeepsNumericText", Value(std::string("12.5")), sc::Conv::Number, Value(std::string("12.5"))},
    {"NumberReadsAStoredNumberAsText", Value(std::int64_t{40}), sc::Conv::Number, Value(std::string("40"))},
    {"NumberEmptyTextIsZero", Value(std::string("")), sc::Conv::Number, Value(std::string("0"))},
    {"NumberDashIsZero", Value(std::string("-")), sc::Conv::Number, Value(std::string("0"))},
    {"NumberMarkIsZero", Value(std::string("S2")), sc::Conv::Number, Value(std::string("0"))},
    {"TextNullIsBlank", Value(), sc::Conv::Text, Value(std::string(" "))},
    {"TextEmptyIsBlank", Value(std::string("")), sc::Conv::Text, Value(std::string(" "))},
    {"TextKeepsText", Value(std::string("2")), sc::Conv::Text, Value(std::string("2"))},
    {"TextIfNullNullIsBlank", Value(), sc::Conv::TextIfNull, Value(std::string(" "))},
    {"TextIfNullEmptyStaysEmpty", Value(std::string("")), sc::Conv::TextIfNull, Value(std::string(""))},
    {"AsStoredKeepsNull", Value(), sc::Conv::AsStored, Value()},
    {"AsStoredKeepsText", Value(std::string("40D")), sc::Conv::AsStored, Value(std::string("40D"))},
};

INSTANTIATE_TEST_SUITE_P(Classes, Conversion, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The message is searched for the table and column names passed in, so convert must carry both
// into the error.
TEST(Conversion, NullNumberStopsTheCopyNamingTheColumn) {
  try {
    sc::convert(Value(), sc::Conv::Number, "柱基準", "定着長さ");
    FAIL() << "no error";
  } catch (const sc::CopyError& e) {
    EXPECT_NE(std::string(e.what()).find("柱基準"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("定着長さ"), std::string::npos);
    EXPECT_EQ(e.title(), "エラーメッセージ");
  }
}

}  // namespace
