// Records as the checks read them: names in either width, a look-up remembered by its name's
// address but never mistaken for another name at that address, records streamed in line groups
// with the next line's first row for look-ahead; marks found at each storey they are registered
// on, the first record of a storey answering.
#include <gtest/gtest.h>

#include "estimator/checks/field_row.h"
#include "estimator/checks/mark_tables.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

TEST(FieldRow, FindsAFieldByEitherWidthAndANameAtAReusedAddress) {
  tests::CheckProject p;
  std::vector<std::string> seen;
  FieldRow::each(p.conn(), "SELECT 'G9' AS 区分G9, '  12' AS SEQ, 'a' AS 左端H, 'b' AS 左端I", [&](const FieldRow& r) {
    seen.push_back(r.text("区分Ｇ９") + "|" + r.text("区分G9") + "|" + r.text("ＳＥＱ"));
    // One buffer holds one name, then another of the same length.
    std::string name = "左端Ｈ";
    seen.push_back(r.text(name));
    name = "左端Ｉ";
    seen.push_back(r.text(name));
    seen.push_back(r.isNull("左端Ｊ") ? "null" : "?");
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"G9|G9|  12", "a", "b", "null"}));
}

// A field is read off the statement when first asked for: records kept past their row (copied
// or moved away) hold every field, each row's own, and a record reused for the next row never
// answers with the row before's text.
TEST(FieldRow, RecordsKeptPastTheirRowHoldEveryFieldOfThatRow) {
  tests::CheckProject p;
  const char* sql =
      "SELECT 'a1' AS A, 'b1' AS B, NULL AS C UNION ALL SELECT 'a2', 'b2', 'c2' UNION ALL SELECT 'a3', 'b3', NULL";
  std::vector<FieldRow> kept;
  std::vector<std::string> asked;
  int n = 0;
  FieldRow::each(p.conn(), sql, [&](FieldRow& r) {
    ++n;
    if (n == 1) asked.push_back(r.text("A"));  // one field read before the record is kept
    if (n == 1) kept.push_back(r);
    if (n == 2) kept.push_back(std::move(r));
    if (n == 3) asked.push_back(r.text("B") + (r.isNull("C") ? "|null" : "|" + r.text("C")));
    return true;
  });
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(asked, (std::vector<std::string>{"a1", "b3|null"}));
  EXPECT_EQ(kept[0].text("B"), "b1");
  EXPECT_TRUE(kept[0].isNull("C"));
  EXPECT_EQ(kept[1].text("A") + kept[1].text("B") + kept[1].text("C"), "a2b2c2");
  FieldRow copy = kept[1];
  kept.clear();
  EXPECT_EQ(copy.text("C"), "c2");
}

struct GroupCase {
  const char* name;
  std::vector<const char*> rows;    // Ｔ of each row in キー order
  std::vector<std::string> groups;  // per group its rows' Ｔ ("." for blank), "+" before the look-ahead
  int stopAfter = 0;                // groups handed on before fn stops (0: never)
};

std::ostream& operator<<(std::ostream& os, const GroupCase& c) { return os << c.name; }

class Groups : public testing::TestWithParam<GroupCase> {};

TEST_P(Groups, RunToTheNextLineWithItAfterThem) {
  tests::CheckProject p;
  for (const char* t : GetParam().rows) p.add("梁拾い", {{"Ｔ", t}});
  std::vector<std::string> groups;
  FieldRow::eachGroup(
      p.conn(), "SELECT * FROM 梁拾い ORDER BY キー", [](const FieldRow& r) { return r.text("Ｔ") == "T"; },
      [&](const FieldRow::Group& rows, std::size_t own) {
        std::string g;
        for (std::size_t i = 0; i < rows.size(); ++i) g += (i == own ? "+" : "") + (rows[i].text("Ｔ") == " " ? std::string(".") : rows[i].text("Ｔ"));
        groups.push_back(g);
        return GetParam().stopAfter == 0 || static_cast<int>(groups.size()) < GetParam().stopAfter;
      });
  EXPECT_EQ(groups, GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Cases, Groups,
                         testing::Values(GroupCase{"lines", {"T", " ", " ", "T", " "}, {"T..+T", "T."}},
                                         GroupCase{"rows_before_the_first_line", {" ", "T", " "}, {".+T", "T."}},
                                         GroupCase{"lines_back_to_back", {"T", "T", " "}, {"T+T", "T."}},
                                         GroupCase{"one_row", {" "}, {"."}},
                                         GroupCase{"empty", {}, {}},
                                         GroupCase{"stopped", {"T", " ", "T", " ", "T"}, {"T.+T"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

MarkRecord mark(int code, int storey, const char* name, const char* type) {
  MarkRecord r;
  r.部位コード = code;
  r.階コード = storey;
  r.記号 = name;
  r.梁種別 = type;
  return r;
}

TEST(MarkSeek, FindsAMarkAtEachStoreyItIsOnWithTheFirstRecordOfTheStorey) {
  MarkTables marks;
  for (const auto& r : {mark(7, 2, "G1", "1"), mark(7, 3, "G1  ", "2"), mark(7, 2, "G1", "3"), mark(8, 4, "G1", "4"),
                        mark(99, 0, "S1", ""), mark(7, 4, "G2", "5")})
    marks.add(r);
  std::vector<std::string> found;
  for (const auto& [code, storey, name] : {std::tuple{7, 2, "G1"}, std::tuple{7, 3, "G1"}, std::tuple{7, 4, "G1"},
                                            std::tuple{8, 4, "G1  "}, std::tuple{7, 4, "G2"}, std::tuple{7, 2, "G1"},
                                            std::tuple{3, 2, "G1"}, std::tuple{99, 7, "S1  "}, std::tuple{99, 0, "S2"}}) {
    platform::db::Value type;
    found.push_back(marks.Mark_Seek(code, storey, name, 13, &type) ? "+" + platform::db::asText(type) : "-");
  }
  EXPECT_EQ(found, (std::vector<std::string>{"+1", "+2", "-", "+4", "+5", "+1", "-", "+", "-"}));
  // A record added after a look-up is found by the next one.
  marks.add(mark(7, 4, "G1", "6"));
  platform::db::Value type;
  EXPECT_TRUE(marks.Mark_Seek(7, 4, "G1", 13, &type));
  EXPECT_EQ(platform::db::asText(type), "6");
}

}  // namespace
}  // namespace estimator::checks
