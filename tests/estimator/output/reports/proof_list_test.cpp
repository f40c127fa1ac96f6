// プルーフリスト on a small project: 35 lines and the closing row a page, the heading columns only
// where they change, a mark of a two-row list as two lines, the SEQ range, and every column of the
// 26 tables' queries carrying a printed width.
#include <gtest/gtest.h>

#include "estimator/output/queries/catalogue.h"
#include "estimator/output/queries/proof_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/proof_list.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using platform::db::val;
namespace proof = estimator::output::reports::proof;
namespace q = estimator::output::queries;

class ProofList : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    for (int t = 0; t <= 25; ++t) {
      const std::string name = q::Tbl_Name(t) == "壁式拾いPrtWk" ? "壁式拾い" : q::Tbl_Name(t);
      db.exec("DELETE FROM " + name);
    }
    db.exec("DELETE FROM 雑拾いＡ");
  }
  void storeys(int n) {
    for (int i = 1; i <= n; ++i)
      db.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直) VALUES (?, ?, 'A5', ?)", {val(i), val(std::to_string(i)), val(std::to_string(i))});
  }
  void columnMark(int key, const char* seq) {
    db.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 参照記号, 参照階, 主筋３材種) VALUES (?, ?, 'C1', 'C2', 'C1', 'RC', '2', '1')",
            {val(key), val(seq)});
  }
  // the rows of a page's detail lines: fldData texts in order (the closing row has none)
  static std::vector<std::string> texts(const core::Page& p, const char* control) {
    std::vector<std::string> out;
    for (const auto& op : p.ops)
      if (op.name == control) out.push_back(op.text);
    return out;
  }
};

struct PagesCase {
  const char* name;
  int storeys;
  std::size_t pages;
};

class ProofPages : public ProofList, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ProofPages, ThirtyFiveLinesAndTheClosingRowAPage) {
  storeys(GetParam().storeys);
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  for (const auto& p : out.pages) {
    EXPECT_EQ(texts(p, "Lbl_Scale"), std::vector<std::string>{proof::scale()});  // only in the closing row
    EXPECT_NE(p.find("Line_Bottom"), nullptr);
  }
  // the last page's first line is the storey after the last full page
  EXPECT_EQ(out.pages.back().text("fldSEQ"), std::to_string((GetParam().pages - 1) * 35 + 1));
}

INSTANTIATE_TEST_SUITE_P(Lines, ProofPages,
                         ::testing::Values(PagesCase{"Ten", 10, 1}, PagesCase{"ThirtyFive", 35, 1}, PagesCase{"ThirtySix", 36, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ProofList, NothingSelectedPrintsNothing) {
  EXPECT_FALSE(run(5).prepared);
  storeys(3);
  state.settings.proofRange = 2;  // no table
  EXPECT_FALSE(run(5).prepared);
}

// The second sheet row of a mark: its own code letters in the line, the heading columns empty,
// unless it opens a page, where they repeat the mark's.
TEST_F(ProofList, AMarkOfTwoRowsPrintsTwoLines) {
  storeys(34);
  columnMark(1, "10");
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), 2u);
  const auto first = texts(out.pages[0], "fldData");
  EXPECT_EQ(first.back().substr(0, 10), "C1C1      ");  // 記号 padded to its 8
  EXPECT_EQ(texts(out.pages[0], "fld区分").back(), "C1");
  EXPECT_EQ(texts(out.pages[0], "fld区分名").back(), "柱ﾘｽﾄ");
  const auto& p2 = out.pages[1];
  EXPECT_EQ(p2.text("fldData").substr(0, 12 + 13 + 1), "C2RC      2 " + std::string(13, ' ') + "1");
  EXPECT_EQ(p2.text("fld区分"), "C1");
  EXPECT_EQ(p2.text("fld区分名"), "柱ﾘｽﾄ");
  EXPECT_EQ(p2.text("fldSEQ"), "10");
}

TEST_F(ProofList, HeadingOnlyWhereItChanges) {
  storeys(2);
  columnMark(1, "1");
  columnMark(2, "2");
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto& p = out.pages[0];
  // storey 1, storey 2 (SEQ only), mark 1 (all), its second row (none), mark 2 (SEQ only), its second row
  EXPECT_EQ(texts(p, "fld区分"), (std::vector<std::string>{"A5", "C1"}));
  EXPECT_EQ(texts(p, "fldSEQ"), (std::vector<std::string>{"1", "2", "1", "2"}));
  EXPECT_EQ(texts(p, "fldData").size(), 6u);
}

TEST_F(ProofList, OneTableInASeqRange) {
  for (int s : {9, 10, 20, 21})
    db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, 記号) VALUES (?, ?, 'C9', 'C1')", {val(s), val(std::to_string(s))});
  storeys(3);
  state.settings.proofRange = 1;
  state.settings.proofKind = 5;  // 柱拾い
  state.settings.proofFrom = 10;
  state.settings.proofTo = 20;
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(texts(out.pages[0], "fldSEQ"), (std::vector<std::string>{"10", "20"}));
}

TEST_F(ProofList, WallTypeRowsByKind) {
  db.exec("INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 通り名, 階１, 階２, 通り倍数, 記号, 個所) VALUES (1, '1', 'WZ', 'T', 'X1', '1', '3', '2', 'W1', '5')");
  db.exec("INSERT INTO 壁式拾い (キー, ＳＥＱ, 区分ＷＺ, Ｔ, 通り名, 記号, 個所) VALUES (2, '2', 'WZ', '', '*A', 'W1', '5')");
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto lines = texts(out.pages[0], "fldData");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("WZTX1          1 3 2", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("WZ W1", 0), 0u) << lines[1];
}

TEST_F(ProofList, MiscRowsOfThePlanAfterTheSheet) {
  db.exec("INSERT INTO 雑拾いＡ (キー, ＳＥＱ, 区分Ｚ９) VALUES (1, 'A', 'Z9')");
  db.exec("INSERT INTO 雑拾い (キー, ＳＥＱ, 区分Ｚ９) VALUES (5, 'S', 'Z9')");
  const auto out = run(5);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(texts(out.pages[0], "fldSEQ"), (std::vector<std::string>{"S", "A"}));
}

// A read that fails is the report's failure, shown by the run, not a proof list quietly cut short.
TEST_F(ProofList, AFailingReadIsAnException) {
  storeys(1);
  db.exec("DROP TABLE 柱拾い");
  EXPECT_THROW(run(5), std::exception);
}

// Every printed column of the 26 tables' queries has a width: its declared char(n) / varchar(n)
// or the catalogue's for fillers and cut columns.
TEST_F(ProofList, EveryColumnOfEveryQueryHasAWidth) {
  int queries = 0;
  for (int t = 0; t <= 25; ++t) {
    const std::string name = q::Tbl_Name(t);
    const bool two = t == 1 || t == 3 || t == 5 || t == 7 || t == 13 || t == 14 || t == 18 || t == 23;
    for (const std::string& query : two ? std::vector<std::string>{name + "-1", name + "-2"} : std::vector<std::string>{name}) {
      ++queries;
      const auto rows = q::open(db, q::Get_SQL("プルーフリスト", query, {}));
      const auto widths = q::SQL_ProofWidths(query);
      // as the list takes them: the result's own, or on a server the schema's
      const auto types = q::declaredTypesOf(db, rows, q::SQL_ProofTable(query));
      ASSERT_EQ(widths.size(), rows.columns().size()) << query;
      const bool second = query.size() > 2 && query.substr(query.size() - 2) == "-2";
      for (std::size_t c = second ? 1 : 2; c < rows.columns().size(); ++c) {
        if (rows.columns()[c] == "キー２" || rows.columns()[c] == "キー2") continue;
        EXPECT_GT(proof::columnWidth(types[c], widths[c]), 0) << query << " " << rows.columns()[c] << " " << types[c];
      }
    }
  }
  EXPECT_EQ(queries, 34);
}

struct WidthCase {
  const char* type;
  int catalogue, width;
};

class ProofWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProofWidths, DeclaredOrCatalogue) { EXPECT_EQ(proof::columnWidth(GetParam().type, GetParam().catalogue), GetParam().width); }

INSTANTIATE_TEST_SUITE_P(Types, ProofWidths,
                         ::testing::Values(WidthCase{"varchar(8)", 0, 8}, WidthCase{"CHAR(2)", 0, 2}, WidthCase{"", 13, 13}, WidthCase{"", 0, 0},
                                           WidthCase{"int", 0, 0}, WidthCase{"varchar(8)", 4, 4}));

TEST(ProofText, PaddingAndScale) {
  EXPECT_EQ(proof::padded("", 3), "   ");
  EXPECT_EQ(proof::padded("柱", 3), "柱  ");  // characters, not bytes
  EXPECT_EQ(proof::padded("ABCD", 2), "ABCD");
  const std::string s = proof::scale();
  EXPECT_EQ(s.substr(0, 26), "････*････1");
  EXPECT_EQ(s.substr(s.size() - 26), "2････*････");
}

}  // namespace
}  // namespace tests::reports
