/*
 * Checks how the tab-separated lines of 追加リスト.CSV become rows of the project's list tables. Each
 * test puts the file in a set folder beside a fresh three-storey database, runs TuikaList_Read on
 * both, and looks at the count, the rows and what the scripted prompt was shown. Good lines, bad
 * lines, a database error and a missing file are covered in turn.
 */
#include "estimator/plan_link/export/added_marks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::plan_export {
namespace {

class AddedMarksFile : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    std::filesystem::create_directories(set);
  }
  void write(const std::string& utf8) { platform::text::writeCp932File(set / "追加リスト.CSV", utf8); }
  platform::db::Rows rows(const std::string& table) { return p.conn().query("SELECT * FROM " + table + " ORDER BY キー"); }
  // Members are built in the order declared, and set takes its path from p's temp folder, so p has
  // to stay above it.
  tests::ExportProject p;
  std::filesystem::path set = p.dir().path() / "plan";
  tests::ScriptedPrompt prompt;
};

TEST_F(AddedMarksFile, BeamLineFillsItsRowBlankElsewhere) {
  write("G\tG1\t2\t300\t600\t0\t0\t0\t1\n");
  EXPECT_EQ(TuikaList_Read(p.conn(), set, prompt).inserted, 1);
  const auto r = rows("梁リスト");
  ASSERT_EQ(r.size(), 1u);
  const auto row = r[0];
  EXPECT_EQ(row.text("区分Ｇ１"), "G1");
  EXPECT_EQ(row.text("区分Ｇ２"), "G2");
  // Codes and marks are filled with blanks on the right, numbers on the left: G1 becomes eight
  // characters, while storey 2 becomes " 2" and 300 becomes " 300".
  EXPECT_EQ(row.text("部位"), "G ");
  EXPECT_EQ(row.text("記号"), "G1      ");
  EXPECT_EQ(row.text("階１"), " 2");
  EXPECT_EQ(row.text("梁巾"), " 300");
  EXPECT_EQ(row.text("梁成"), " 600");
  // A text column the line says nothing about holds blanks at its width rather than an empty
  // string; 行色属性 is the exception checked here and stays NULL.
  EXPECT_EQ(row.text("ＳＥＱ"), "    ");
  EXPECT_EQ(row.text("主筋１径"), "  ");
  EXPECT_TRUE(platform::db::isNull(row["行色属性"]));
  EXPECT_EQ(row.integer("キー"), 1);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(AddedMarksFile, CutsAlignsAndKeepsApostrophes) {
  // Too long a value loses its right end: C12345678X keeps eight characters, and 12000 keeps four
  // and is stored as 1200. The apostrophe in C'2 has to reach the table as data and not end an SQL
  // string.
  write("C\tC12345678X\tR\t600\t12000\t700\nC\tC'2\tB1\t0\t600\t600\nC\tC3\t3\t0\t600\t600\nS\tS1\tF\t150\nFS\tFS1\tF\t300\nX\tAW1\t9\t1800\t900\n");
  EXPECT_EQ(TuikaList_Read(p.conn(), set, prompt).inserted, 6);
  const auto c = rows("柱リスト");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].text("記号"), "C1234567");
  EXPECT_EQ(c[0].text("階１"), "R ");
  EXPECT_EQ(c[0].text("断面短辺"), "1200");
  EXPECT_EQ(c[1].text("記号"), "C'2     ");
  EXPECT_EQ(c[1].text("階１"), "B1");
  EXPECT_EQ(c[2].text("階１"), " 3");
  const auto s = rows("床一般リスト");
  ASSERT_EQ(s.size(), 2u);
  // S1 is given on storey F, key 1, and 階２ takes the name from key 2, " 1". FS1 is on F too, but
  // as an FS line it gets 部位 T and a blank 階２.
  EXPECT_EQ(s[0].text("階２"), " 1");  // the second storey row
  EXPECT_EQ(s[0].text("部位"), " ");
  EXPECT_EQ(s[1].text("部位"), "T");
  EXPECT_EQ(s[1].text("階２"), "  ");
  EXPECT_EQ(rows("建具開口リスト")[0].text("寸法Ｗ"), "  1800");
}

// A row of every kind holds each text column at its declared width: what the line gave, the
// fixed codes and the blanks alike (a list, a check or an exchange file takes the column so).
TEST_F(AddedMarksFile, EveryColumnOfEveryKindAtItsWidth) {
  // S2 stands on storey 2, whose following row, key 4, has a blank vertical name and only the
  // horizontal "R ", so the width is checked for that case as well as for S1 on F.
  write("F\tF1\t1\t0\t1500\t1800\t600\nC\tC1\t2\t0\t600\t700\nFG\tFG1\t1\t400\t1200\nB\tB1\tR\t300\t600\n"
        "W\tW1\t1\t180\nS\tS1\tF\t150\nS\tS2\t2\t150\nFS\tFS1\tF\t300\nX\tAW1\t1\t1800\t900\n");
  EXPECT_EQ(TuikaList_Read(p.conn(), set, prompt).inserted, 9);
  for (const char* table : {"基礎リスト", "柱リスト", "梁リスト", "壁リスト", "床一般リスト", "建具開口リスト"}) {
    const auto all = rows(table);
    ASSERT_FALSE(all.empty()) << table;
    for (const auto& col : p.conn().columnNames(table)) {
      const std::string type = p.conn().declaredType(table, col);
      const auto open = type.find('(');
      if (type.rfind("varchar", 0) != 0 || open == std::string::npos) continue;
      // For varchar(8) the text after the bracket is "8)", and stoul stops at the bracket, giving
      // 8. Columns of other types, or with no declared length, were passed over above.
      const std::size_t width = std::stoul(type.substr(open + 1));
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (platform::db::isNull(all[i][col])) continue;
        // The width counts CP932 bytes, so the text is converted back first: a kanji is two bytes
        // there but three in UTF-8.
        EXPECT_EQ(platform::text::utf8ToCp932(all[i].text(col)).size(), width) << table << " " << col << " row " << i + 1 << ": \"" << all[i].text(col) << "\"";
      }
    }
  }
}

TEST_F(AddedMarksFile, EveryBadLineNamedTheGoodOnesIn) {
  write("C\tC1\t1\t0\t600\t600\nC\tC2\t1\t0\t600\t600\nC\tC3\t1\n\nC\tC4\t1\t0\t600\t600\nW\tW1\n");
  const auto r = TuikaList_Read(p.conn(), set, prompt);
  EXPECT_EQ(r.inserted, 3);
  EXPECT_EQ(r.badLines, (std::vector<int>{3, 6}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "追加リスト.CSV 3 行目のデータが不正です。\r追加リスト.CSV 6 行目のデータが不正です。");
  EXPECT_EQ(rows("柱リスト").size(), 3u);
}

TEST_F(AddedMarksFile, NotCp932IsNamed) {
  {
    // Written as raw bytes because the second line must not be valid text: 0x81 opens a two-byte
    // CP932 character and a tab cannot close it. The inner block closes the stream, so the bytes
    // are on disk before the read. The name ends in lower-case .csv, which the reader has to find
    // too.
    std::ofstream f(set / "追加リスト.csv", std::ios::binary);
    f << "C\tC1\t1\t0\t600\t600\r\nC\t\x81\tx\r\n";
  }
  const auto r = TuikaList_Read(p.conn(), set, prompt);
  EXPECT_EQ(r.inserted, 1);
  EXPECT_EQ(r.badLines, (std::vector<int>{2}));
}

TEST_F(AddedMarksFile, DatabaseErrorRollsTheFileBack) {
  write("C\tC1\t1\t0\t600\t600\nW\tW1\t1\t150\n");
  // The C line comes first and its table is still there, so only a rollback of the whole file can
  // leave 柱リスト empty once the W line fails.
  p.conn().exec("DROP TABLE 壁リスト");
  const auto r = TuikaList_Read(p.conn(), set, prompt);
  EXPECT_TRUE(r.dbFailed);
  EXPECT_EQ(rows("柱リスト").size(), 0u);
  ASSERT_EQ(prompt.shown.size(), 1u);
}

TEST_F(AddedMarksFile, MissingOrBlankFileSaysNothing) {
  EXPECT_EQ(TuikaList_Read(p.conn(), set, prompt).inserted, 0);
  // Lines that are empty or hold only blanks are skipped, not reported as bad.
  write("\n  \n");
  EXPECT_EQ(TuikaList_Read(p.conn(), set, prompt).inserted, 0);
  EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace estimator::plan_link::plan_export
