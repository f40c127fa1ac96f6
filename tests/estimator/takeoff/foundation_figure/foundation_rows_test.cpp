// The foundation take-off as its figure screen stores it: the list lookup, the shape's ends,
// the mark-or-size rule, the rows that are no record, and keys renumbered in grid order.
#include <gtest/gtest.h>

#include "estimator/takeoff/foundation_figure/foundation_rows.h"
#include "tests/support/server_fixture.h"

namespace {

namespace ff = estimator::takeoff::foundation_figure;
using Fields = std::vector<std::pair<std::string, std::string>>;

class FoundationRows : public ::testing::Test {
 protected:
  FoundationRows() : project(f.project()) {
    int k = 0;
    for (const char* s : {" 1", " 2", " 3", "R "})
      project.exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (?, ?)", {platform::db::val(++k), std::string(s)});
  }
  void list(const std::vector<Fields>& rows) {
    int k = 0;
    for (const Fields& row : rows) {
      std::string names = "キー", marks = "?";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", " + c;
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 基礎リスト (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  static ff::FoundationRow row(const Fields& fields, const std::string& shape = "") {
    ff::FoundationRow r;
    const auto& layout = ff::foundationSheet().layout;
    r.record.values.assign(estimator::shell::records::storedFields(layout).size(), "");
    for (const auto& [c, v] : fields)
      r.record.values[std::size_t(estimator::shell::records::columnIndex(layout, c))] = v;
    r.shape.code = shape;
    return r;
  }
  std::string stored(const ff::FoundationRow& r, const char* column) {
    const auto rec = ff::storedRecord(r);
    return rec ? rec->value(ff::foundationSheet(), column) : "<none>";
  }

  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(FoundationRows, RangeRowsMatchAndALaterSingleStoreyRowWins) {
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", " 3"}, {"形状コード", "A"}, {"断面短辺１", " 1000"}},
        {{"記号", "F2      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", " "}, {"断面短辺２", "  "}},
        {{"記号", "F3      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", " "}, {"断面長辺２", "  800"}},
        {{"記号", "F1      "}, {"階１", " 2"}, {"階２", "  "}, {"形状コード", "G"}}});
  const ff::FoundationList l = ff::FoundationList::read(project);
  EXPECT_EQ(l.search("1", "F1      ").code, "A");
  EXPECT_EQ(l.search(" 1", "F1      ").short1, " 1000");
  EXPECT_EQ(l.search(" 2", "F1      ").code, "G");
  EXPECT_EQ(l.search(" 3", "F1      ").code, "A");
  EXPECT_EQ(l.search("R ", "F1      ").code, "");
  EXPECT_EQ(l.search(" 1", "F2      ").code, "1");
  EXPECT_EQ(l.search(" 1", "F3      ").code, "2");
  EXPECT_EQ(l.search(" 1", "F1").code, "");  // marks as stored
}

struct StoreCase {
  const char* name;
  Fields fields;
  const char* shape;
  const char* column;
  const char* expected;
  friend void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
};

class Stored : public FoundationRows, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(Stored, AsTheShapeAndTheFieldSay) {
  const StoreCase& c = GetParam();
  EXPECT_EQ(stored(row(c.fields, c.shape), c.column), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stored,
    ::testing::Values(
        StoreCase{"IsolatedHasNoEnds", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"芯寸法", "3000"}}, "A", "芯寸法", ""},
        StoreCase{"UnlistedKeepsEnds", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"芯寸法", "3000"}}, "", "芯寸法", " 3000"},
        StoreCase{"ContinuousNoBottom", {{"記号", "F1"}, {"左端部底差", "50"}}, "G", "左端部底差", ""},
        StoreCase{"NoFoundationEndLength", {{"記号", "F1"}, {"左端部タイプ", "F"}, {"左端部記号寸法", "1500"}}, "G",
                  "左端部記号寸法", "    1500"},
        StoreCase{"EndMarkLeft", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"左端部記号寸法", "F1"}}, "G", "左端部記号寸法",
                  "F1      "},
        StoreCase{"Apostrophe", {{"記号", "F'1"}}, "", "記号", "F'1"},
        StoreCase{"StoreyNumberRight", {{"階", "1"}}, "", "階", " 1"},
        StoreCase{"StoreyNameLeft", {{"階", "R"}}, "", "階", "R "},
        StoreCase{"CountRight", {{"台数", "2"}}, "", "台数", "  2"},
        StoreCase{"SeqAloneIsNoRow", {{"ＳＥＱ", "12"}, {"集計階", "1"}, {"ＩＤ", "5"}}, "", "ＳＥＱ", "<none>"},
        StoreCase{"SlopeNotOwnBlank", {{"記号", "F1"}, {"勾配基礎短辺", "800"}}, "2", "勾配基礎短辺", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoundationRows, StoringRenumbersKeysInGridOrderAndLoadingShowsTheList) {
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", "2"}, {"断面短辺２", "  600"}}});
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 勾配基礎短辺) VALUES (3, 'B9', 'F1      ', ' 1', NULL), "
               "(7, 'B9', 'F2      ', ' 1', '  700'), (12, 'B9', 'F''3     ', ' 1', NULL)");
  const ff::FoundationList l = ff::FoundationList::read(project);
  std::vector<ff::FoundationRow> rows = ff::loadRows(project, l);
  ASSERT_EQ(rows.size(), 3u);
  const auto& s = ff::foundationSheet();
  EXPECT_EQ(rows[0].shape.code, "2");
  EXPECT_EQ(rows[0].record.value(s, "勾配基礎短辺"), "  600");
  EXPECT_FALSE(rows[0].ownShort);
  EXPECT_TRUE(rows[1].ownShort);
  ff::storeRows(project, rows);
  std::vector<std::string> keys, marks, slopes;
  for (const auto r : project.query("SELECT キー, 記号, 勾配基礎短辺 FROM 基礎拾い ORDER BY キー")) {
    keys.push_back(r.text("キー"));
    marks.push_back(r.text("記号"));
    slopes.push_back(r.text("勾配基礎短辺"));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(marks, (std::vector<std::string>{"F1      ", "F2      ", "F'3     "}));
  EXPECT_EQ(slopes, (std::vector<std::string>{"     ", "  700", "     "}));
}

TEST_F(FoundationRows, AFailedStoreLeavesTheTableAsItWas) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号) VALUES (1, 'B9', 'OLD     ')");
  std::vector<ff::FoundationRow> rows = {row({{"記号", "NEW"}})};
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 基礎拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  EXPECT_THROW(ff::storeRows(project, rows), std::exception);
  EXPECT_EQ(project.query("SELECT 記号 FROM 基礎拾い")[0].text("記号"), "OLD     ");
}

}  // namespace
