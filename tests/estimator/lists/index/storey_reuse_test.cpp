// The common expansion over a list row's storeys works out again, storey by storey, exactly the
// columns that reach the storey (by itself, through another column or through a fact) and takes
// the others from the storey before: the rows are those of working out every column at every
// storey, and a column that does not reach the storey is worked out once a list row.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using platform::db::Value;

struct ReuseCase {
  const char* name;
  const char* column;  // of 柱リスト索引
  Rule rule;
  std::vector<std::string> expected;  // the column at storeys 2, 3 and 4 of a row "C1"
  int workedOut;                      // how often the rule runs for the row's three storeys
};
std::ostream& operator<<(std::ostream& os, const ReuseCase& c) { return os << c.name; }

// How often each test column's rule ran.
std::map<std::string, int>& runs() {
  static std::map<std::string, int> counts;
  return counts;
}

Rule counted(const char* column, Rule rule) {
  return [column, rule](RowContext& r) {
    ++runs()[column];
    return rule(r);
  };
}

const std::vector<ReuseCase> kCases{
    {"the storey itself", "形状コード", [](RowContext& r) -> Value { return std::to_string(r.storey()); }, {"2", "3", "4"}, 3},
    {"the storey's concrete through another column", "主筋1材種",
     [](RowContext& r) -> Value { return r.text("コンクリート強度"); }, {"A", "C", "C"}, 3},
    {"the place", "主筋2材種", [](RowContext& r) -> Value { return std::to_string(r.place().lastStorey); }, {"2", "3", "4"}, 3},
    {"a fact of the storey", "主筋3材種",
     [](RowContext& r) -> Value { return std::string(r.fact(0, [](RowContext& c) { return c.storey() > 2; }) ? "U" : "L"); },
     {"L", "U", "U"}, 3},
    {"a fact of the list row", "径違い1下材種",
     [](RowContext& r) -> Value { return std::string(r.fact(1, [](RowContext& c) { return c.mark() == "C1"; }) ? "Y" : "N"); },
     {"Y", "Y", "Y"}, 1},
    {"a field of the list row", "型枠種別", [](RowContext& r) -> Value { return r.field("型枠種別"); }, {"3", "3", "3"}, 1},
    {"a field through another column", "主筋1径", [](RowContext& r) -> Value { return r.integer("断面短辺") / 100; },
     {"6", "6", "6"}, 1},
};

class StoreyReuse : public testing::TestWithParam<ReuseCase> {};

TEST_P(StoreyReuse, WorksOutAgainWhatReachesTheStoreyAlone) {
  const ReuseCase& c = GetParam();
  // The list row has no concrete: each storey's is its own (A on 2, C on 3 and 4).
  IndexLayout layout{"柱リスト", "柱リスト索引", "柱リスト 処理", 0, {},
                     {{"部位コード", constant(std::int64_t{6})},
                      {"階コード", storeyCode()},
                      {"記号", indexMarkOf()},
                      {"コンクリート強度", concreteCode()},
                      {"断面短辺", [](RowContext& r) -> Value { return wholeOf(r.field("断面短辺")); }},
                      {c.column, counted(c.column, c.rule)}}};
  tests::IndexProject p;
  p.addListRow("柱リスト", {{"記号", "C1"}, {"階１", "1"}, {"階２", "3"}, {"型枠種別", "3"}, {"断面短辺", " 600"}});
  runs().clear();
  tests::BuildRun run;
  estimator::lists::index::BuildServices s{p.conn(), run.progress, p.storeys(), {}};
  ASSERT_EQ(buildIndex(s, layout), BuildResult::Built);
  std::vector<std::string> got;
  for (const auto& row : p.read("柱リスト索引", {"階コード", c.column})) got.push_back(row[1]);
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(runs()[c.column], c.workedOut);
}

INSTANTIATE_TEST_SUITE_P(Rules, StoreyReuse, testing::ValuesIn(kCases));

}  // namespace
}  // namespace estimator::lists::index
