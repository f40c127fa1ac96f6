// The OCR text into the input tables: void lines, numbering per table, pairs and their lone
// lines, the correction hook, the WZ forms, and a run that ends or fails keeping nothing.
#include "estimator/project/imports/ocr/ocr_conversion.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"
#include "tests/estimator/project/imports/ocr/ocr_fixture.h"

namespace estimator::project::imports::ocr {
namespace {

namespace db = platform::db;

// A line: the kind, then data placed at 1-based positions, padded to `width`.
std::string line(std::string kind, std::initializer_list<std::pair<int, std::string>> at = {}, std::size_t width = 80) {
  std::u32string l(width, U' ');
  const std::u32string k(kind.begin(), kind.end());
  l.replace(0, k.size(), k);
  for (const auto& [pos, text] : at) {
    std::u32string t;
    std::size_t p = 0;
    while (p < text.size()) t += platform::text::nextCodePoint(text, p);
    l.replace(std::size_t(pos - 1), t.size(), t);
  }
  std::string out;
  for (char32_t c : l) platform::text::appendUtf8(out, c);
  return out;
}

class OcrRun : public ::testing::Test, public tests::OcrDb {
 protected:
  OcrOutcome run(const std::vector<std::string>& lines) {
    OcrHooks hooks;
    hooks.progress = [this](const std::string& text, int percent) { progress.emplace_back(text, percent); };
    hooks.correct = [this](std::u32string& l, const OcrHistory& h) {
      corrections.push_back({l, h});
      if (answers.empty()) return Correction::Skip;
      auto [choice, kind] = answers.front();
      answers.erase(answers.begin());
      if (choice == Correction::Convert) l.replace(0, 2, std::u32string(kind.begin(), kind.end()));
      return choice;
    };
    if (digitRule)
      hooks.fieldRule = [](const std::string& table, const std::string& column, const std::string& value) {
        const bool numeric = column.ends_with("径") || column.starts_with("断面");
        const bool digits = value.find_first_not_of("0123456789 ") == std::string::npos;
        return numeric && !digits ? table + ":数字・空白" : std::string();
      };
    return OcrConversion(db, hooks).runLines(lines);
  }
  db::Rows rows(const std::string& table) { return db.query("SELECT * FROM " + table + " ORDER BY キー"); }

  std::vector<std::pair<std::string, int>> progress;
  std::vector<std::pair<std::u32string, OcrHistory>> corrections;
  // The field rule given to the run: none, or digits and blanks in every diameter and section.
  bool digitRule = false;
  std::vector<std::pair<Correction, std::string>> answers;
};

TEST(OcrLines, PaddingVoidAndSequence) {
  EXPECT_EQ(ocrLine(U"B9").size(), 80u);
  EXPECT_EQ(ocrLine(std::u32string(90, U'a')).size(), 80u);
  std::u32string l = ocrLine(U"B9");
  EXPECT_TRUE(voidLine(l));
  l[40] = U'1';
  EXPECT_FALSE(voidLine(l));
  for (char32_t mark : {U'x', U'Ｘ'}) {
    l[79] = mark;
    EXPECT_FALSE(voidLine(l));
  }
  l[79] = U'X';
  EXPECT_TRUE(voidLine(l));
  std::u32string wide = ocrLine(U"B9");
  wide[5] = U'　';  // a full-width blank is data
  EXPECT_FALSE(voidLine(wide));
  EXPECT_EQ(seqText(1), "   1");
  EXPECT_EQ(seqText(9999), "9999");
  EXPECT_EQ(seqText(12345), "12345");
}

TEST_F(OcrRun, AnEmptyFileWritesNothingAndAsksNothing) {
  const OcrOutcome r = run({});
  EXPECT_EQ(r.end, OcrEnd::Finished);
  EXPECT_TRUE(corrections.empty());
  EXPECT_TRUE(rows("基礎拾い").empty());
}

TEST_F(OcrRun, OneLineKindsAreNumberedPerTable) {
  const OcrOutcome r = run({line("B9"), line("B9", {{3, "F1  "}, {7, " 1"}}), line("B9", {{3, "F2"}}), line("B9", {{39, "x"}}),
                            line("C9", {{3, "T"}, {4, "C1"}}), line("B9", {{3, "F9"}, {80, "X"}}), line("B9", {{3, "F3"}, {80, "x"}})});
  ASSERT_EQ(r.end, OcrEnd::Finished) << r.message;
  const db::Rows b = rows("基礎拾い");
  ASSERT_EQ(b.size(), 4u);  // "B9" alone and the X-marked line write nothing
  const char* marks[] = {"F1  ", "F2  ", "    ", "F3  "};
  for (std::size_t i = 0; i < b.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].integer("キー"), int(i) + 1);
    EXPECT_EQ(b[i].text("ＳＥＱ"), seqText(int(i) + 1));
    EXPECT_EQ(b[i].text("区分Ｂ９"), "B9");
    EXPECT_EQ(b[i].text("記号"), marks[i]);  // raw, blanks kept
  }
  EXPECT_EQ(b[0].text("階"), " 1");
  EXPECT_EQ(b[2].text("右端部底差"), "   ");  // data only beyond the layout: a row of blanks
  const db::Rows c = rows("柱拾い");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].integer("キー"), 1);
  EXPECT_EQ(c[0].text("Ｔ"), "T");
  EXPECT_EQ(r.rows[2], 4);
  // The progress of every converter call, void lines too.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress[0], (std::pair<std::string, int>("", 0)));
  EXPECT_EQ(progress[1], (std::pair<std::string, int>("基礎拾い", 15)));
}

TEST_F(OcrRun, PairsAndTheirLoneLines) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> rows;  // 記号 and 断面短辺２ of each row
  } const cases[] = {
      {"B1 then B2", {line("B1", {{3, "F1"}}), line("B2", {{14, "  900"}})}, {{"F1  ", "  900"}}},
      {"B1 then B9", {line("B1", {{3, "F1"}}), line("B9", {{3, "F1"}})}, {{"F1  ", "     "}}},
      {"B1 last", {line("B1", {{3, "F1"}})}, {{"F1  ", "     "}}},
      {"B2 alone", {line("B2", {{14, "  900"}})}, {{"    ", "  900"}}},
      {"B1 X-marked, B2", {line("B1", {{3, "F1"}, {80, "X"}}), line("B2", {{14, "  900"}})}, {{"    ", "  900"}}},
      {"both X-marked", {line("B1", {{3, "F1"}, {80, "X"}}), line("B2", {{14, "  900"}, {80, "X"}})}, {}},
      {"both blank", {line("B1"), line("B2")}, {}},
      {"B1 B1", {line("B1", {{3, "F1"}}), line("B1", {{3, "F2"}}), line("B2", {{14, "  800"}})}, {{"F1  ", "     "}, {"F2  ", "  800"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.exec("DELETE FROM 基礎リスト");
    ASSERT_EQ(run(c.lines).end, OcrEnd::Finished);
    const db::Rows r = rows("基礎リスト");
    ASSERT_EQ(r.size(), c.rows.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].integer("キー"), int(i) + 1);
      EXPECT_EQ(r[i].text("SEQ"), seqText(int(i) + 1));
      EXPECT_EQ(r[i].text("区分Ｂ１"), "B1");
      EXPECT_EQ(r[i].text("区分Ｂ２"), "B2");  // also for a first line alone
      EXPECT_EQ(r[i].text("記号"), c.rows[i].first);
      EXPECT_EQ(r[i].text("断面短辺２"), c.rows[i].second);
      EXPECT_EQ(r[i].text("空白１"), "  ");
    }
  }
}

TEST_F(OcrRun, ColumnListPairFillsItsBlankColumns) {
  ASSERT_EQ(run({line("C1", {{3, "C1"}, {14, " 600"}}), line("C9", {{4, "C1"}})}).end, OcrEnd::Finished);
  const db::Rows c = rows("柱リスト");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text("断面短辺"), " 600");
  EXPECT_EQ(c[0].text("区分Ｃ２"), "C2");
  EXPECT_EQ(c[0].text("参照記号"), "    ");
  // 13 and 5 blanks, as far as the columns hold them (the sheets store 2 and 5).
  EXPECT_EQ(c[0].text("空白１"), "  ");
  EXPECT_EQ(c[0].text("空白２"), "     ");
  EXPECT_EQ(rows("柱拾い").size(), 1u);
}

// A field that breaks its field's rule is stored as read and named by its file line, its line's
// kind, its column and its value; a line marked deleted and the blank half of a lone line name
// nothing, and without a rule nothing is looked at.
TEST_F(OcrRun, FieldsBreakingTheirRuleAreStoredAndNamed) {
  const std::vector<std::string> lines = {
      line("C1", {{3, "C1"}, {14, "2A1 "}}),                 // 1: shifted by the sheet's layout
      line("C2", {{23, "x1"}}),                              // 2: a misread diameter
      line("B9", {{3, "F1"}}),                               // 3
      line("C1", {{3, "C2"}, {14, "?"}, {80, "X"}}),         // 4: deleted
      line("C2", {{23, "13"}}),                              // 5
      line("G1", {{5, "G1"}, {24, "D2"}}),                   // 6: alone, its second half blank
      line("C9", {{4, "C1"}}),                               // 7
  };
  OcrOutcome r = run(lines);
  ASSERT_EQ(r.end, OcrEnd::Finished);
  EXPECT_TRUE(r.faults.empty());
  db.exec("DELETE FROM 柱リスト");
  db.exec("DELETE FROM 基礎拾い");
  db.exec("DELETE FROM 梁リスト");
  db.exec("DELETE FROM 柱拾い");
  digitRule = true;
  r = run(lines);
  ASSERT_EQ(r.end, OcrEnd::Finished);
  struct Named {
    int line;
    std::string kind, column, value, takes;
  };
  const std::vector<Named> expected = {{1, "C1", "断面短辺", "2A1 ", "柱リスト:数字・空白"},
                                       {2, "C2", "主筋３径", "x1", "柱リスト:数字・空白"},
                                       {6, "G1", "主筋１径", "D2", "梁リスト:数字・空白"}};
  ASSERT_EQ(r.faults.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.faults[i].line, expected[i].line);
    EXPECT_EQ(r.faults[i].kind, expected[i].kind);
    EXPECT_EQ(r.faults[i].column, expected[i].column);
    EXPECT_EQ(r.faults[i].value, expected[i].value);
    EXPECT_EQ(r.faults[i].takes, expected[i].takes);
  }
  const db::Rows c = rows("柱リスト");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].text("断面短辺"), "2A1 ");  // stored all the same
  EXPECT_EQ(c[0].text("主筋３径"), "x1");
}

TEST_F(OcrRun, TheWallTypeLineHasTwoForms) {
  ASSERT_EQ(run({line("WZ", {{3, "TX1    0102 2"}, {16, "1"}}), line("WZ", {{3, "tW1  AW1   03"}})}).end, OcrEnd::Finished);
  const db::Rows w = rows("壁式拾い");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].text("Ｔ"), "T");
  EXPECT_EQ(w[0].text("通り名"), "X1    ");
  EXPECT_EQ(w[0].text("階１"), "01");
  EXPECT_EQ(w[0].text("階２"), "02");
  EXPECT_EQ(w[0].text("通り倍数"), " 2");
  EXPECT_EQ(w[0].text("記号"), "    ");
  EXPECT_EQ(w[0].text("建具記号"), "      ");
  EXPECT_EQ(w[0].text("補正指示"), "1");
  EXPECT_EQ(w[1].text("Ｔ"), "t");
  EXPECT_EQ(w[1].text("記号"), "W1  ");
  EXPECT_EQ(w[1].text("建具記号"), "AW1   ");
  EXPECT_EQ(w[1].text("個所"), "03");
  EXPECT_EQ(w[1].text("通り名"), "      ");
  EXPECT_EQ(w[1].text("左端部記号寸法"), "    ");
}

TEST_F(OcrRun, FullWidthCharactersTakeOnePosition) {
  ASSERT_EQ(run({line("X9", {{3, "S1"}, {11, "階段室東側"}, {17, "1"}})}).end, OcrEnd::Finished);
  const db::Rows x = rows("階段拾い");
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].text("場所名"), "階段室東側 ");
  EXPECT_EQ(x[0].text("接続指示"), "1");
}

TEST_F(OcrRun, AnUnlistedKindGoesToTheCorrection) {
  answers = {{Correction::Convert, "B9"}, {Correction::Skip, ""}, {Correction::Convert, "WZ"}};
  const OcrOutcome r = run({line("A5", {{3, "01"}}), line("b9", {{3, "F1"}}), line("B1", {{3, "F2"}}), line("Ｂ９", {{3, "F3"}}),
                            line("B2", {{14, "  700"}}), line("", {}), line("A5", {{53, "x"}})});
  ASSERT_EQ(r.end, OcrEnd::Finished) << r.message;
  ASSERT_EQ(corrections.size(), 3u);
  // The history: the line before the current one first.
  EXPECT_EQ(corrections[0].second[0].substr(0, 4), U"A501");
  EXPECT_EQ(corrections[0].second[1], std::u32string(80, U' '));
  EXPECT_EQ(corrections[1].second[0].substr(0, 4), U"B1F2");
  EXPECT_EQ(corrections[1].second[1].substr(0, 4), U"B9F1");  // as corrected
  EXPECT_EQ(rows("基礎拾い").size(), 1u);
  // B1, a skipped line, B2: two rows, the first line alone and the second line alone.
  const db::Rows b = rows("基礎リスト");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].text("記号"), "F2  ");
  EXPECT_EQ(b[0].text("断面短辺２"), "     ");
  EXPECT_EQ(b[1].text("記号"), "    ");
  EXPECT_EQ(b[1].text("断面短辺２"), "  700");
  // An empty line has two blanks for a kind; corrected to WZ it is void.
  EXPECT_TRUE(rows("壁式拾い").empty());
  // An A5 line with data only beyond its layout is no void line.
  const db::Rows a = rows("階基準");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1].text("階垂直"), "  ");
}

TEST_F(OcrRun, EndingOrFailingKeepsNothing) {
  answers = {{Correction::End, ""}};
  OcrOutcome r = run({line("B9", {{3, "F1"}}), line("B1", {{3, "F2"}}), line("??"), line("B9", {{3, "F3"}})});
  EXPECT_EQ(r.end, OcrEnd::Ended);
  EXPECT_EQ(corrections.size(), 1u);  // nothing read after it
  EXPECT_TRUE(rows("基礎拾い").empty());
  EXPECT_TRUE(rows("基礎リスト").empty());

  // The cancel flag, read before every line.
  int seen = 0;
  OcrHooks hooks;
  hooks.cancelled = [&seen] { return ++seen > 1; };
  r = OcrConversion(db, hooks).runLines({line("B9", {{3, "F1"}}), line("B9", {{3, "F2"}})});
  EXPECT_EQ(r.end, OcrEnd::Ended);
  EXPECT_TRUE(rows("基礎拾い").empty());

  // A table without one of its columns fails before any line, naming it.
  db.exec("DROP TABLE 雑拾い");
  db.exec("CREATE TABLE 雑拾い (キー int, SEQ varchar(4))");
  r = run({line("B9", {{3, "F1"}})});
  EXPECT_EQ(r.end, OcrEnd::Failed);
  EXPECT_NE(r.message.find("雑拾い"), std::string::npos) << r.message;
  EXPECT_TRUE(rows("基礎拾い").empty());
}

TEST_F(OcrRun, ASecondRunStartsAfresh) {
  ASSERT_EQ(run({line("B9", {{3, "F1"}}), line("B1", {{3, "F1"}})}).end, OcrEnd::Finished);
  ASSERT_EQ(run({line("B2", {{14, "  700"}}), line("B9", {{3, "F2"}})}).end, OcrEnd::Finished);
  const db::Rows b = rows("基礎拾い");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].integer("キー"), 1);  // counters from 0 again (keys of a new project's empty tables)
  const db::Rows l = db.query("SELECT * FROM 基礎リスト ORDER BY キー, 記号");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text("記号"), "    ");  // the B2 of the second run is not paired with the first run's B1
}

TEST_F(OcrRun, TheFileRead) {
  const auto file = dir / "ocr.txt";
  {
    std::ofstream out(file, std::ios::binary);
    out << platform::text::utf8ToCp932(line("X9", {{11, "階段室"}})) << "\r" << platform::text::utf8ToCp932(line("B9", {{3, "F1"}})) << "\r\n";
  }
  OcrOutcome r = OcrConversion(db, {}).run(file);
  ASSERT_EQ(r.end, OcrEnd::Finished) << r.message;
  EXPECT_EQ(rows("階段拾い").size(), 1u);  // a lone CR ends a line
  EXPECT_EQ(rows("基礎拾い").size(), 1u);

  {
    std::ofstream out(file, std::ios::binary);
    out << line("B9", {{3, "F2"}}) << "\r\nB9\x83\x30\r\n";
  }
  r = OcrConversion(db, {}).run(file);
  EXPECT_EQ(r.end, OcrEnd::Failed);
  EXPECT_EQ(r.message, "2行目の文字コードが不正です。");
  EXPECT_EQ(rows("基礎拾い").size(), 1u);
  r = OcrConversion(db, {}).run(dir / "none.txt");
  EXPECT_EQ(r.end, OcrEnd::Failed);
  EXPECT_EQ(r.message, "ファイル「none.txt」が開けません。");
}

TEST_F(OcrRun, MoreRowsThanACounterHoldsKeepNothing) {
  std::vector<std::string> lines(std::size_t(kMaxRowsPerTable) + 1, line("Z8", {{3, "ZZ"}}));
  const OcrOutcome r = run(lines);
  EXPECT_EQ(r.end, OcrEnd::Failed);
  EXPECT_NE(r.message.find("オーバーフロー"), std::string::npos) << r.message;
  EXPECT_TRUE(rows("雑資料拾い").empty());
}

}  // namespace
}  // namespace estimator::project::imports::ocr
