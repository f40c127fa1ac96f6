/*
 * Runs one input through three quoting functions and compares the results with a table of expected
 * texts. Rep_Apos doubles an apostrophe, Rep_SqlQuote closes the literal around a CHAR(39), and
 * Csv_Quote doubles a double quote; other text, multi-byte characters included, must come back
 * unchanged.
 */
#include "estimator/shell/quoting.h"

#include <gtest/gtest.h>

#include <ostream>

namespace estimator::shell {
namespace {

struct QuoteCase {
  const char* in;
  const char* apos;
  const char* sqlQuote;
  const char* csv;
  friend std::ostream& operator<<(std::ostream& os, const QuoteCase& c) { return os << c.in; }
};
class Quoting : public testing::TestWithParam<QuoteCase> {};
TEST_P(Quoting, ReplacesEachQuote) {
  const auto& c = GetParam();
  EXPECT_EQ(Rep_Apos(c.in), c.apos);
  EXPECT_EQ(Rep_SqlQuote(c.in), c.sqlQuote);
  EXPECT_EQ(Csv_Quote(c.in), c.csv);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Quoting,
    testing::Values(QuoteCase{"O'Neil", "O''Neil", "O' + CHAR(39) + 'Neil", "O'Neil"},
                    QuoteCase{"a\"b", "a\"b", "a\"b", "a\"\"b"},  // one quote doubled, nothing added
                    QuoteCase{"''", "''''", "' + CHAR(39) + '' + CHAR(39) + '", "''"},
                    QuoteCase{"\"\"柱\"", "\"\"柱\"", "\"\"柱\"", "\"\"\"\"柱\"\""},
                    QuoteCase{"plain 柱", "plain 柱", "plain 柱", "plain 柱"}, QuoteCase{"", "", "", ""}));

// The only quote mark stands at the very end, so a result cut anywhere fails: 40001 characters in,
// 40002 out.
TEST(Quoting, LongCsvFieldIsQuotedWhole) {
  const std::string field = std::string(40000, 'x') + "\"";
  EXPECT_EQ(Csv_Quote(field), std::string(40000, 'x') + "\"\"");
}

}  // namespace
}  // namespace estimator::shell
