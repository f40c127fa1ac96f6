/*
 * Exercises the import's routines for footings, continuous footings, columns, bedding and rubble
 * formwork against a small test database and text files. Each case puts rows into the list and
 * work tables, or writes plan and deduction files, then builds the import, which loads its inputs,
 * and calls the routine under test. The routines append rows to the import's sheet, and the tests
 * compare formula texts, memos, attributes, totals and the messages the prompt collected. Data has
 * to be in place before the inputs are read. The last tests go through the complete run and the
 * entry function and look at the stored sheet instead.
 */
#include "estimator/earthwork/plan_import/footing_rows.h"

#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/term_text.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"

namespace {

using namespace estimator::earthwork::plan_import;
using platform::db::val;
using tests::earthwork_import::ImportDb;
using tests::earthwork_import::tabs;

// A project with storey 1 ("1", "1F"), the import's inputs read after each change.
struct Rows : ImportDb {
  // Storey key 1 goes by two names: the work table's rows below say "1 ", the section list and
  // slab lines say "1F". List entries refer to the key itself.
  Rows() { db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')"); }
  // The parameters follow the column order of the INSERT, so h1 stands before the second pair of
  // sizes. Sizes are in metres, while the plan files carry millimetres. An omitted size is stored
  // as 0.
  void footingList(const std::string& mark, const std::string& shape, double a1, double b1, double h1, double a2 = 0,
                   double b2 = 0, double h2 = 0, double h3 = 0) {
    db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面長辺２,"
            " 断面高さ２, 断面高さ３) VALUES (1, 1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
            {val(mark), val(shape), val(a1), val(b1), val(h1), val(a2), val(b2), val(h2), val(h3)});
  }
  // Columns are filed under part code 2 and footings under 1, in separate index tables.
  void columnList(const std::string& mark, const std::string& shape, double a, double b) {
    db.exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺, 断面長辺) VALUES (2, 1, ?1, ?2, ?3, ?4)",
            {val(mark), val(shape), val(a), val(b)});
  }
  // A footing row of the work table; the named columns over the defaults.
  void footing(int key, const std::vector<std::pair<std::string, platform::db::Value>>& values) {
    // Marks and grids are padded with blanks as fixed-width text. The list entry "F1" has to be
    // found for "F1      ", yet the memo keeps the padding, which is why expected memos end in
    // blanks.
    std::vector<std::pair<std::string, platform::db::Value>> all = {
        {"キー", val(key)}, {"データ区分", val(0)}, {"階", val("1 ")}, {"記号", val("F1      ")},
        {"Ｘ方向通り名", val("X1    ")}, {"Ｙ方向通り名", val("Y1    ")}, {"ラップル計算", val(0)}};
    insert("土工事基礎ＣＳＶ", merged(all, values));
  }
  void continuous(int key, const std::vector<std::pair<std::string, platform::db::Value>>& values) {
    // A continuous footing gives its place as a span in one direction, "X1-X2", where a footing
    // has a single grid name in each.
    std::vector<std::pair<std::string, platform::db::Value>> all = {
        {"キー", val(key)}, {"データ区分", val(0)}, {"階", val("1 ")}, {"記号", val("FC1     ")},
        {"場所Ｘ", val("X1-X2")}, {"場所Ｙ", val("Y1")}, {"ラップル計算", val(0)}};
    insert("土工事連続基礎ＣＳＶ", merged(all, values));
  }
  // Loads just the storeys, the list indexes and the options. A test that needs plan results,
  // deductions, section lists or standards calls those readers itself, before the routine that
  // uses them. No hooks are passed, so row routines are called directly by the tests.
  EarthworkImport& start() {
    run = std::make_unique<EarthworkImport>(db, prompt, folder, "P1");
    run->readFloors();
    run->readListIndexes();
    run->readOptions();
    return *run;
  }
  // Heading and total rows have an empty formula and are included, so an expected list normally
  // starts with "".
  std::vector<std::string> formulas() const {
    std::vector<std::string> f;
    for (const auto& r : run->rows()) f.push_back(r.formula);
    return f;
  }
  std::unique_ptr<EarthworkImport> run;
};

TEST(EarthworkFootingTexts, TermsAndPlaceMemos) {
  struct Case { double v; int n; const char* text; };
  // A count of 0 selects the one-argument form, which writes at least two decimals but keeps
  // further ones: 1 becomes "1.00" and 0.125 stays "0.125". With a count the text is rounded to
  // it, a half going up: 1.2345 at three places is "1.235".
  for (const Case& c : {Case{1, 0, "1.00"}, Case{-0.5, 0, "-0.50"}, Case{1.2345, 2, "1.23"}, Case{1.2345, 3, "1.235"},
                        Case{0.125, 0, "0.125"}, Case{0, 0, "0.00"}})
    EXPECT_EQ(c.n ? DK_TermText(c.v, c.n) : DK_TermText(c.v), c.text) << c.v;
  // The two grid names are joined by a blank and padded together to twelve characters: "A1 B2" has
  // five, so seven blanks follow. Two more blanks, the type letter and the mark come next, so
  // footing F1 reads "FF1". In the next case each name is cut to six characters, and the thirteen
  // of "ABCDEF Y12345" get no padding.
  EXPECT_EQ(DK_PlaceMemo("A1", "B2", "F", "F1"), "    A1 B2" + std::string(7, ' ') + "  FF1");
  EXPECT_EQ(DK_PlaceMemo("ABCDEFGH", "Y1234567", "C", "C1"), "    ABCDEF Y12345  CC1");
  // Six bytes of a full-width name are three characters.
  EXPECT_EQ(DK_PlaceMemo("通り１２３", "Y", "F", "", GridCut::Bytes), "    通り１ Y" + std::string(7, ' ') + "  F");
}

TEST(EarthworkFootingRows, BelowGlFootings) {
  struct Case {
    const char* name;
    std::string shape;
    double a1, b1, h1, a2, b2, h2, gl, over, cx, cy;
    const char* formula;
  };
  // The depth is the ground level above the underside, capped at the height h1; an overall
  // excavation makes it the full height (0.8 becomes 1.00). A slope of height h to a top of a by b
  // is h/6 times (2A+a)B + (2a+A)b: with 0.3, 0.6 and 0.5 that is 0.05 and 4.6*2 + 3.2*0.5 =
  // 10.80. Cut 0.1 up the slope, the top is 1.53 by 1.50, giving 5.53*2 + 5.06*1.5 = 18.65.
  // Without a column the list's second sizes serve as the top. Shape B loses a corner triangle:
  // 2*3 - 1*1/2 = 5.50.
  const Case cases[] = {
      {"in the ground", "", 2.0, 3.0, 1.0, 0, 0, 0, 0.8, 0, 0, 0, "2.00*3.00*0.80"},
      {"overall excavation", "", 2.0, 3.0, 1.0, 0, 0, 0, 0.8, 0.5, 0, 0, "2.00*3.00*1.00"},
      {"sloped, full", "", 2.0, 2.0, 0.8, 0, 0, 0.3, 1.0, 0, 0.6, 0.5, "2.00*2.00*0.50+0.05*1.00*10.80"},
      {"sloped, cut by GL", "", 2.0, 2.0, 0.8, 0, 0, 0.3, 0.6, 0, 0.6, 0.5, "2.00*2.00*0.50+0.02*1.00*18.65"},
      {"sloped, GL in the straight part", "", 2.0, 2.0, 0.8, 0, 0, 0.3, 0.5, 0, 0.6, 0.5, "2.00*2.00*0.50"},
      {"sloped, no column", "", 2.0, 2.0, 0.8, 0.5, 0.6, 0.3, 1.0, 0, 0, 0, "2.00*2.00*0.50+0.05*1.00*10.80"},
      {"B", "B", 2.0, 3.0, 1.0, 1.0, 1.0, 0, 2.0, 0, 0, 0, "5.50*1.00*1.00"},
      {"unknown shape", "Z", 2.0, 3.0, 1.0, 0, 0, 0, 2.0, 0, 0, 0, "0.00*0.00*0.00"},
  };
  for (const Case& c : cases) {
    Rows t;
    t.footingList("F1", c.shape, c.a1, c.b1, c.h1, c.a2, c.b2, c.h2);
    // Ground level, overall excavation and column sizes belong to the work table's row, while the
    // footing's own sizes come from the list entry. Each case therefore has to fill both.
    t.footing(1, {{"ＧＬ基礎下", val(c.gl)}, {"総掘基礎下", val(c.over)}, {"柱Ｘ寸法", val(c.cx)}, {"柱Ｙ寸法", val(c.cy)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConKiso(run, heading);
    // One heading and one row: a sloped footing joins its straight and sloped parts with "+" in a
    // single formula.
    ASSERT_EQ(run.rows().size(), 2u) << c.name;
    EXPECT_EQ(run.rows()[0].memo, "  基礎");
    EXPECT_EQ(run.rows()[1].memo, "    X1 Y1" + std::string(7, ' ') + "  FF1      ");
    EXPECT_EQ(run.rows()[1].formula, c.formula) << c.name;
    EXPECT_EQ(run.rows()[1].unit, "");
    EXPECT_TRUE(run.written(Written::GA));
  }
  // Without a list entry: the message, no row and no heading.
  Rows t;
  t.footing(1, {{"ＧＬ基礎下", val(1.0)}});
  auto& run = t.start();
  bool heading = false;
  DK_GLConKiso(run, heading);
  EXPECT_TRUE(run.rows().empty());
  EXPECT_FALSE(heading);
  EXPECT_TRUE(t.prompt.showedText("基礎リストがありません。 階ｺｰﾄﾞ：1  記号：F1      "));
}

TEST(EarthworkFootingRows, BelowGlContinuousFootings) {
  struct Case {
    const char* name;
    std::string shape;
    double a2, h1, h2, h3, b1, gl, over, beam;
    std::vector<std::string> formulas;
  };
  // The lower part is h1 - h2 deep at the full width and the upper part takes the second width:
  // with 1.0 and 0.4 a ground level of 0.8 gives 0.60 and 0.20, and 1.2 is capped at 0.60 and
  // 0.40. Shape J takes the beam width off, 0.60 - 0.25 = 0.35, loses half of b1 in depth, 1.2 -
  // 0.8 - 0.1 = 0.30, and has no upper part. A negative ground level still writes a row, with
  // depth 0.00.
  const Case cases[] = {
      {"G in the ground", "G", 0.3, 1.0, 0.4, 0, 0, 0.5, 0, 0, {"0.60*5.00*0.50"}},
      {"G above the slope", "G", 0.3, 1.0, 0.4, 0, 0, 1.2, 0, 0, {"0.60*5.00*0.60", "0.30*5.00*0.40"}},
      {"G cut in the wall", "G", 0.3, 1.0, 0.4, 0, 0, 0.8, 0, 0, {"0.60*5.00*0.60", "0.30*5.00*0.20"}},
      {"H overall", "H", 0.3, 1.0, 0.4, 0.35, 0.2, 0.1, 1.0, 0, {"0.60*5.00*0.55", "0.30*5.00*0.40"}},
      {"J, no h3", "J", 0.3, 1.2, 0.8, 0, 0.2, 1.0, 0, 0.25, {"0.35*5.00*0.30"}},
      {"I, negative GL", "I", 0.3, 1.0, 0.4, 0, 0, -0.2, 0, 0, {"0.30*5.00*0.00"}},
  };
  for (const Case& c : cases) {
    Rows t;
    t.footingList("FC1", c.shape, 0.6, c.b1, c.h1, c.a2, 0, c.h2, c.h3);
    t.continuous(1, {{"連続基礎巾", val(0.6)}, {"連続基礎長さ", val(5.0)}, {"ＧＬ基礎下", val(c.gl)}, {"総掘基礎下", val(c.over)},
                     {"梁巾", val(c.beam)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConKiso(run, heading);
    auto f = t.formulas();
    // Drops the heading's empty formula so that the rest lines up with the case's list.
    f.erase(f.begin());
    EXPECT_EQ(f, c.formulas) << c.name;
  }
  // No list entry, or a shape that is not a continuous footing's: named, width by the table, depth 0.
  for (const char* shape : {"", "A"}) {
    Rows t;
    // For the empty string no entry is inserted at all, which is different from an entry with a
    // blank shape. Both cases must end in one message and one row.
    if (*shape) t.footingList("FC1", shape, 0.6, 0, 1);
    t.continuous(1, {{"連続基礎巾", val(0.6)}, {"連続基礎長さ", val(5.0)}, {"ＧＬ基礎下", val(1.0)}});
    auto& run = t.start();
    bool heading = false;
    DK_GLConKiso(run, heading);
    EXPECT_EQ(t.formulas().back(), "0.60*5.00*0.00") << shape;
    EXPECT_EQ(t.prompt.shown.size(), 1u) << shape;
  }
}

// These members come from two files joined by id: the plan line gives mark, storey, grids and
// length, the deduction line says that the member is to be counted. There is no ground level here,
// so full heights are used.
TEST(EarthworkFootingRows, BelowGlMembersWithoutExcavation) {
  Rows t;
  t.quietPlan();
  t.footingList("F1", "", 2.0, 2.0, 1.5);
  t.footingList("FS", "", 2.0, 2.0, 0.8, 0.5, 0.6, 0.3);
  t.footingList("FC1", "J", 0.6, 0.2, 1.2, 0.3, 0, 0.8);
  t.footingList("FG1", "G", 0.6, 0, 1.0, 0.3, 0, 0.4, 0.35);
  std::vector<std::string> kiso(22), kiso2(22), ren(30), ren2(30);
  kiso[0] = "12", kiso[3] = "F1", kiso[4] = "1", kiso[6] = "X1", kiso[7] = "Y1";
  kiso2 = kiso, kiso2[0] = "13", kiso2[3] = "FS";
  ren[0] = "7", ren[3] = "FC1", ren[4] = "1", ren[7] = "X1", ren[8] = "Y1", ren[9] = "12345";
  ren2 = ren, ren2[0] = "8", ren2[3] = "FG1";
  t.file("P1_基礎.CSV", {tabs(kiso), tabs(kiso2)});
  t.file("P1_連続基礎.CSV", {tabs(ren), tabs(ren2)});
  std::vector<std::string> d7(28, "0"), d7s(28, "0"), d7x(28, "0"), d8(26, "0"), d8g(26, "0");
  // The id has a leading blank and must still match plan line "12".
  d7[0] = " 12";
  // Fields 25 and 26 are the column's sizes in millimetres; they end the slope at 0.6 by 0.5,
  // hence the same 10.80 as in the excavated footing.
  d7s[0] = "13", d7s[25] = "600", d7s[26] = "500";
  // No plan line has this id. It writes no row and must produce the one message expected at the
  // end.
  d7x[0] = "99";
  d8[0] = "7", d8[24] = "0";
  d8g[0] = "8";
  t.file("DK007.CSV", {tabs(d7), tabs(d7s), tabs(d7x)});
  t.file("DK008.CSV", {tabs(d8), tabs(d8g)});
  auto& run = t.start();
  run.readFootingDeductions();
  run.readContinuousDeductions();
  run.readPlanResults();
  // Clears whatever the readers showed, so the count below covers the row routine alone.
  t.prompt.shown.clear();
  bool heading = false;
  DK_GLConKisoPlan(run, heading);
  // The length 12345 mm keeps its third decimal as 12.345. The girder-like entry FG1 has a third
  // height, and its lower part takes that 0.35 instead of h1 - h2 = 0.60.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "2.00*2.00*1.50", "2.00*2.00*0.50+0.05*1.00*10.80",
                                                     "0.30*12.345*0.30", "0.60*12.345*0.35", "0.30*12.345*0.40"}));
  ASSERT_EQ(t.prompt.shown.size(), 1u);
  EXPECT_EQ(t.prompt.shown[0].text, "ＲＣ基礎データが見つかりません");
  EXPECT_EQ(t.prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
}

TEST(EarthworkFootingRows, Excavation) {
  struct Case {
    const char* name;
    int detailed, rounding;
    std::vector<std::pair<std::string, platform::db::Value>> footing;
    std::vector<std::string> formulas;  // after the heading
    std::vector<std::string> attributes;
  };
  // In the detailed form the sizes and margins are written out, and the depth is the overall 0.50
  // plus blinding and gravel, 0.05 + 0.06 = 0.11; the ground level of 1.8 plays no part. Rounding
  // takes 2.455 to 2.46. Negative factors after the first get parentheses, while the attribute
  // shows the depth without its sign. The rubble block is wider by projection and margin on both
  // sides: 2.0 + 2*(0.1 + 0.3) = 2.80.
  const std::vector<Case> cases = {
      {"compact", 0, 0, {{"根切り幅", val(2.45)}, {"根切り長さ", val(3.1)}, {"根切り深さ", val(1.2)}}, {"2.45*3.10*1.20"}, {"H1.20"}},
      {"rounded", 0, 1, {{"根切り幅", val(2.455)}, {"根切り長さ", val(3.1)}, {"根切り深さ", val(1.2)}}, {"2.46*3.10*1.20"}, {"H1.20"}},
      {"detailed, overall",
       1,
       0,
       {{"Ｘ方向基礎断面寸法", val(2.0)}, {"Ｙ方向基礎断面寸法", val(2.0)}, {"根切り余幅左", val(0.3)}, {"根切り余幅右", val(0.3)},
        {"根切り余幅上", val(0.3)}, {"根切り余幅下", val(0.3)}, {"ＧＬ基礎下", val(1.8)}, {"総掘基礎下", val(0.5)},
        {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.06)}},
       {"(2.00+0.30+0.30)*(2.00+0.30+0.30)*(0.50+0.11)"},
       {"H0.61"}},
      {"adjustment",
       0,
       0,
       {{"根切り幅", val(1.0)}, {"根切り長さ", val(1.0)}, {"根切り深さ", val(1.0)}, {"調整２Ｘ", val(1.2)}, {"調整２Ｙ", val(-0.5)},
        {"調整２Ｚ", val(-0.3)}},
       {"1.00*1.00*1.00", "1.20*(-0.50)*(-0.30)"},
       {"H1.00", "H0.30"}},
      {"rubble",
       0,
       0,
       {{"根切り幅", val(1.0)}, {"根切り長さ", val(1.0)}, {"根切り深さ", val(1.0)}, {"Ｘ方向基礎断面寸法", val(2.0)},
        {"Ｙ方向基礎断面寸法", val(2.0)}, {"ラップル計算", val(1)}, {"ラップル出幅", val(0.1)}, {"ラップル余幅", val(0.3)},
        {"ラップル高さ", val(1.5)}},
       {"1.00*1.00*1.00", "2.80*2.80*1.50"},
       {"H1.00", "R1.50"}},
  };
  for (const Case& c : cases) {
    Rows t;
    t.db.exec("INSERT INTO 土工事オプション (キー, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別) VALUES (1, ?1, ?2, 1, 1)",
              {val(c.detailed), val(c.rounding)});
    t.footing(1, c.footing);
    auto& run = t.start();
    DK_NekiriKiso(run);
    const auto& rows = run.rows();
    // The two extra rows are the heading and the total.
    ASSERT_EQ(rows.size(), c.formulas.size() + 2) << c.name;
    for (std::size_t i = 0; i < c.formulas.size(); ++i) {
      EXPECT_EQ(rows[i + 1].formula, c.formulas[i]) << c.name;
      EXPECT_EQ(rows[i + 1].attribute, c.attributes[i]) << c.name;
      EXPECT_EQ(rows[i + 1].unit, "m3");
    }
    EXPECT_EQ(rows.back().symbol, "=NA");
    // Row numbers count from 1 and the heading is row 1, so the items start at 2 and the last one
    // is the row before the total.
    EXPECT_EQ(rows.back().from, "2");
    EXPECT_EQ(rows.back().to, std::to_string(rows.size() - 1));
    EXPECT_EQ(rows.back().element, 1);
    EXPECT_EQ(run.excavationFirst(), 2);
  }
  // A piece after a footing in an overall excavation takes that depth; the rubble height goes
  // into the depths as ten thousand times itself.
  Rows t;
  t.db.exec("INSERT INTO 土工事オプション (キー, 根切り深さ別) VALUES (1, 1)");
  t.footing(1, {{"根切り深さ", val(0.61)}, {"総掘基礎下", val(0.5)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.06)},
                {"ラップル計算", val(1)}, {"ラップル高さ", val(1.5)}});
  // Kind 1 marks a deducted piece, written with a minus sign. Its own depth of 1.8 is ignored in
  // favour of the 0.61 of the footing before it, so the order of the keys matters.
  t.footing(2, {{"データ区分", val(1)}, {"根切り幅", val(1.0)}, {"根切り長さ", val(1.0)}, {"根切り深さ", val(1.8)}});
  t.continuous(3, {{"根切り幅", val(0.9)}, {"根切り長さ", val(5.0)}, {"根切り深さ", val(1.2)}});
  auto& run = t.start();
  DK_NekiriKiso(run);
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "0.00*0.00*0.61", "0.00*0.00*1.50", "-1.00*1.00*0.61", "0.90*5.00*1.20"}));
  EXPECT_EQ(run.rows()[4].memo, "    X1-X2 Y1" + std::string(4, ' ') + "  FFC1     ");
  // The depth 0.61 is used by two rows but held once.
  EXPECT_EQ(run.depths(), (std::vector<double>{0.61, 15000, 1.2}));
}

// A column-file line of 83 fields: id, mark, storey, grids, levels, thicknesses, the pass flag.
std::string columnLine(const std::string& id, const std::string& mark, const std::string& upper, const std::string& lower,
                       const std::string& t1 = "", const std::string& t2 = "", const std::string& pass = "1") {
  // A line of fewer than 83 fields is rejected, because the pass flag is the last one, index 82.
  // Levels and thicknesses are in millimetres; a blank thickness adds no row.
  std::vector<std::string> f(83);
  f[0] = id, f[3] = mark, f[5] = "1", f[7] = "X2", f[8] = "Y2", f[11] = upper, f[19] = lower, f[55] = t1, f[57] = t2;
  f[82] = pass;
  return tabs(f);
}

TEST(EarthworkFootingRows, BelowGlColumns) {
  Rows t;
  t.columnList("C1", "", 0.6, 0.8);
  t.columnList("CR", "R", 0.6, 0.6);
  // The column starts at the footing's top: 2.05 - 0.8 = 1.25 deep. In the third row ground level
  // is exactly at that top, so the column has no depth and no row appears.
  t.footing(1, {{"柱記号", val("C1")}, {"柱ＩＤ", val(5)}, {"ＧＬ基礎下", val(2.05)}, {"基礎高さ", val(0.8)}});
  t.footing(2, {{"柱記号", val("CR")}, {"柱ＩＤ", val(6)}, {"ＧＬ基礎下", val(2.05)}, {"基礎高さ", val(0.8)}});
  t.footing(3, {{"柱記号", val("C1")}, {"柱ＩＤ", val(7)}, {"ＧＬ基礎下", val(0.8)}, {"基礎高さ", val(0.8)}});
  t.footing(4, {{"柱記号", val("C9")}, {"柱ＩＤ", val(8)}});
  t.file("P1_柱.csv", {columnLine("5", "C1", "", "", "100", "150"), columnLine("6", "CR", "", "", "100"),
                      columnLine("7", "C1", "3000", "1000"), columnLine("9", "C1", "3000", "1000", "", "", "1"),
                      columnLine("10", "C1", "3000", "1000", "", "", "0"), columnLine("11", "C1", "1000", "3000"),
                      tabs(std::vector<std::string>(80, "1"))});
  t.quietPlan();
  t.file("P1.ini", {"[SoilStandInf]", "SoilGlLine=150"});
  auto& run = t.start();
  run.readBeamDeductions();
  t.prompt.shown.clear();
  DK_GLConHashira(run);
  // The second thickness runs over the first one's width: 0.8 + 0.1 = 0.90. A round column of 0.6
  // is written as 0.60 by 0.6*0.785 = 0.471, and its thickness runs around (0.6 + 0.1) times pi =
  // 2.199. Column 9 gets 3.000 - 1.000 plus the ground line's 0.150 = 2.15.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "0.60*0.80*1.25", "0.10*0.60*1.25", "0.15*0.90*1.25", "0.60*0.471*1.25",
                                                     "0.10*2.199*1.25", "0.60*0.80*2.15", "0.60*0.80*0.00"}));
  EXPECT_EQ(run.rows()[0].memo, "  基礎柱");
  EXPECT_EQ(run.rows()[1].memo, "    X1 Y1" + std::string(7, ' ') + "  CC1");
  EXPECT_EQ(run.rows()[6].memo, "    X2 Y2" + std::string(7, ' ') + "  CC1");
  EXPECT_TRUE(run.written(Written::GB));
  ASSERT_EQ(t.prompt.shown.size(), 2u);
  EXPECT_EQ(t.prompt.shown[0].text, "P1_柱.csv 7行目: TAB数不正");
  EXPECT_EQ(t.prompt.shown[1].text, "柱リストがありません。 階ｺｰﾄﾞ：1  記号：FF1       CC9");
}

TEST(EarthworkFootingRows, TheRunWritesThemInTheirBlocks) {
  Rows t;
  t.quietPlan();
  t.footingList("F1", "", 2.0, 2.0, 1.0);
  std::vector<std::string> f(52, "0");
  f[1] = "F", f[2] = "1", f[3] = "F1", f[4] = "X1", f[5] = "Y1", f[6] = f[7] = "2000", f[8] = "1000", f[9] = "1500";
  f[10] = f[51] = "";
  t.file("DK001.CSV", {tabs(f)});
  // The other input files exist but hold no lines, so the run must accept an empty file without a
  // message.
  for (const char* file : {"DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
  EarthworkImport run(t.db, t.prompt, t.folder, "P1", importHooks());
  ASSERT_TRUE(run.run(SheetKey(4)));
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const auto rows = t.sheet(4);
  bool excavation = false, below = false;
  for (const auto& r : rows) {
    // The excavation takes the 1500 mm of the file line, while the concrete is capped at the list
    // height of 1.0. The two depths tell the blocks apart without relying on row positions.
    excavation = excavation || r.formula == "2.00*2.00*1.50";
    below = below || r.formula == "2.00*2.00*1.00";
  }
  EXPECT_TRUE(excavation);
  EXPECT_TRUE(below);
}

}  // namespace

namespace {

// Gives the first row whose memo starts with the text, or null. The pointer goes into the caller's
// vector and holds until that vector changes, so a caller that adds rows has to look it up again.
const SheetRow* withMemo(const std::vector<SheetRow>& rows, const std::string& memoStart) {
  for (const auto& r : rows)
    if (r.memo.rfind(memoStart, 0) == 0) return &r;
  return nullptr;
}

TEST(EarthworkBeddingAreas, FootingsByShapeWithPilesAndEnds) {
  struct Case {
    const char* name;
    std::string shape;
    double a1, b1, piles, pile, concrete;
    std::vector<std::pair<std::string, platform::db::Value>> extra;
    const char* formula;
  };
  // The projection of 0.1 is added on both sides: 1.5 becomes 1.70 and 2.0 becomes 2.20. Shape A
  // uses half its short side, 0.75 + 0.20 = 0.95. Shape B's width is area over long side, and a
  // long side of 0 gives 0.00 rather than a division. Piles are deducted from a diameter of 0.6
  // up, so 0.59 leaves the area whole. With neither blinding nor gravel the row is kept with the
  // formula "0".
  const std::vector<Case> cases = {
      {"blank", "", 1.5, 2.0, 0, 0, 0.05, {}, "1.70*2.20"},
      {"A", "A", 1.5, 2.0, 0, 0, 0.05, {}, "0.95*2.20"},
      {"B without b1", "B", 1.5, 0, 0, 0, 0.05, {}, "0.00*0.20"},
      {"large piles", "", 1.5, 2.0, 4, 0.6, 0.05, {}, "1.70*2.20-0.60*0.60*0.785*4"},
      {"small piles", "", 1.5, 2.0, 4, 0.59, 0.05, {}, "1.70*2.20"},
      {"no bedding", "", 1.5, 2.0, 0, 0, 0, {}, "0"},
      {"centre length", "G", 1.5, 2.0, 0, 0, 0.05,
       {{"芯寸法", val("5000")}, {"左端部タイプ", val("C")}, {"左端部記号寸法", val("F2")}, {"右端部タイプ", val("F")},
        {"右端部記号寸法", val("300")}},
       "1.70*4.80"},
      {"G without centre", "G", 1.5, 2.0, 0, 0, 0.05, {}, "1.70*0.00"},
  };
  for (const Case& c : cases) {
    Rows t;
    t.footingList("F1", c.shape, c.a1, c.b1, 1.0);
    t.footingList("F2", "", 1.2, 1.2, 1.0);
    auto values = c.extra;
    values.insert(values.end(), {{"出幅", val(0.1)}, {"杭本数", val(c.piles)}, {"杭径", val(c.pile)},
                                 {"捨コンクリート厚", val(c.concrete)}, {"砂利地業厚", val(0.0)}});
    t.footing(1, values);
    auto& run = t.start();
    run.beddingAreas();
    const SheetRow* r = withMemo(run.rows(), "    X1 Y1");
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->formula, c.formula) << c.name;
    EXPECT_EQ(r->attribute, "") << c.name;  // the group is plain: no thickness counts read
    EXPECT_EQ(run.rows()[2].symbol, "=A") << c.name;
    EXPECT_EQ(run.rows()[2].unit, "㎡");
    // Heading, one item, total: the total's range is the single row 2.
    EXPECT_EQ(run.rows()[2].from, "2");
    EXPECT_EQ(run.rows()[2].to, "2");
  }
}

TEST(EarthworkBeddingAreas, GradedKeysAndThePlainGravelPass) {
  Rows t;
  t.quietPlan();
  t.file("P1.ini", {"[SoilStandInf]", "FndRtConcThk=50", "EFlrRtOSizeThk=100", "SoilGlLine=0"});
  t.footingList("F1", "", 1.5, 2.0, 1.0);
  t.footing(1, {{"出幅", val(0.1)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.1)}});
  t.footing(2, {{"出幅", val(0.1)}, {"捨コンクリート厚", val(0.1)}, {"砂利地業厚", val(0.1)}});
  auto& run = t.start();
  run.readStandards();
  // The counts decide whether rows get a thickness in their key. They have to be taken after the
  // standards are read and before the areas are written; without them the attributes stay blank.
  // Here 0.05 is the standard and 0.10 is not, and the count is 1.
  run.countThicknessGroups();
  ASSERT_EQ(run.concreteCount(kFootings), 1);
  run.beddingAreas();
  const auto& rows = run.rows();
  EXPECT_EQ(rows[1].attribute, "A0.05");
  EXPECT_EQ(rows[2].attribute, "A0.10");
  EXPECT_EQ(rows[3].symbol, "=A");
  EXPECT_EQ(rows[4].attribute, "A0.05");  // the collection rows, then the symbols
  EXPECT_EQ(rows[6].symbol, "=FA");
  EXPECT_EQ(rows[7].symbol, "=FB");
  // The symbols are lettered by thickness, so the second one, FB, must lead back to 0.10.
  EXPECT_EQ(run.thicknessSymbols().at("FB"), "0.10");
}

TEST(EarthworkBeddingAreas, GirdersSlabsAndTheAboveGlRecords) {
  Rows t;
  t.quietPlan();
  t.insert("土工事基礎梁ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"部位", val("FG")}, {"記号", val("G1      ")},
                                  {"通り名", val("Y1")}, {"左端通り名", val("X1")}, {"右端通り名", val("X2")}, {"ＩＤコード", val(3)},
                                  {"梁巾", val(0.4)}, {"出幅", val(0.1)}, {"スパン長", val(6.0)}, {"左芯ずれ寸法", val(0.25)},
                                  {"右芯ずれ寸法", val(0.25)}, {"左接続タイプ", val("F")}, {"右接続タイプ", val("F")},
                                  {"左基礎取合寸法", val(0.5)}, {"右基礎取合寸法", val(0.0)}, {"捨コンクリート厚", val(0.05)}});
  t.db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES ('S1', 1)");
  t.file("断面リスト.CSV", {tabs({"S", "S1", "1F", "150", ""})});
  // Builds a slab line. Kind "9" is an opening in the slab of the same id and has its sizes in
  // fields 50 and 51; the slab itself uses 14 and 15.
  auto floor = [](const std::string& id, const std::string& kind, const std::string& x, const std::string& y) {
    std::vector<std::string> f(86);
    f[0] = id, f[1] = kind, f[3] = "S1", f[5] = "1F", f[7] = "X1", f[8] = "Y1";
    f[kind == "9" ? 50 : 14] = x;
    f[kind == "9" ? 51 : 15] = y;
    f[19] = f[23] = "1";  // edges 2 and 4 meet something; 1 and 3 are free
    return tabs(f);
  };
  // Slab 8 lacks its second size and must yield no row, and no message either.
  t.file("P1_床.CSV", {floor("7", "0", "3600", "5400"), floor("7", "9", "900", "900"), floor("8", "0", "1000", "")});
  t.file("DK004.CSV", {tabs({"7", "a", "300", "50", "100", ""}), tabs({"8", "a", "100", "50", "100", ""})});
  auto& run = t.start();
  run.readSlabsOnGround();
  run.readPlanResults();
  run.readSectionLists();
  t.prompt.shown.clear();
  run.beddingAreas();
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const SheetRow* girder = withMemo(run.rows(), "    Y1 X1-X2");
  ASSERT_TRUE(girder);
  // The length is the span 6.0 less both offsets of 0.25, plus 0.1 twice: 5.70. The left footing's
  // 0.50 is written as a deduction.
  EXPECT_EQ(girder->formula, "0.40*(5.70-0.50)");  // no beam result line: no sides, no thickening
  EXPECT_EQ(girder->memo, "    Y1 X1-X2      FGG1      ");
  std::vector<std::string> slabs;
  for (const auto& r : run.rows())
    if (r.memo.rfind("    X1 Y1", 0) == 0) slabs.push_back(r.formula);
  // Each size grows by 0.10 for its one free edge. The opening keeps its bare 0.90 and is
  // subtracted.
  EXPECT_EQ(slabs, (std::vector<std::string>{"3.70*5.50", "-0.90*0.90"}));
  // The above-GL part: 0.30 − 0.15 = 0.15, within the 0.15 of bedding.
  run.aboveGlBedding();
  std::vector<std::string> above;
  for (const auto& r : run.rows())
    if (r.formula.find("*0.15") != std::string::npos) above.push_back(r.formula);
  EXPECT_EQ(above, (std::vector<std::string>{"3.70*5.50*0.15", "-0.90*0.90*0.15"}));
}

// The footings and continuous footings left out of the earthwork: a member with a rubble height
// in ラップル.CSV takes no bedding; the file and the slab rows of the section list are looked
// up for every member, the first line above 0 counting.
TEST(EarthworkBeddingAreas, LeftOutMembersWithAndWithoutRubble) {
  Rows t;
  t.quietPlan();
  t.footingList("F1", "", 2.0, 2.0, 1.5);
  t.footingList("F2", "", 1.5, 1.0, 1.0);
  t.footingList("F3", "", 1.2, 1.2, 1.0);
  t.footingList("FC1", "", 0.6, 0, 1.2);
  t.footingList("FC2", "", 0.8, 0, 1.2);
  std::vector<std::string> kiso(22), ren(30);
  std::vector<std::string> kisoLines, renLines, d7Lines, d8Lines;
  int id = 10;
  // The ids run on through both loops, 11 to 13 for footings and 14 and 15 for continuous ones.
  // One line buffer is reused, as each turn sets the fields that differ.
  for (const char* mark : {"F1", "F2", "F3"}) {
    kiso[0] = std::to_string(++id), kiso[3] = mark, kiso[4] = "1", kiso[6] = "X1", kiso[7] = "Y1";
    kisoLines.push_back(tabs(kiso));
    std::vector<std::string> d7(28, "0");
    d7[0] = kiso[0], d7[13] = "100";
    d7Lines.push_back(tabs(d7));
  }
  for (const char* mark : {"FC1", "FC2"}) {
    ren[0] = std::to_string(++id), ren[3] = mark, ren[4] = "1", ren[7] = "X1", ren[8] = "Y1", ren[9] = "5000";
    renLines.push_back(tabs(ren));
    std::vector<std::string> d8(26, "0");
    d8[0] = ren[0], d8[11] = "100";
    d8Lines.push_back(tabs(d8));
  }
  t.file("P1_基礎.CSV", kisoLines);
  t.file("P1_連続基礎.CSV", renLines);
  t.file("DK007.CSV", d7Lines);
  t.file("DK008.CSV", d8Lines);
  // F1 0 then 300: rubble; F2 0 only: none; F3 as a continuous footing's mark only: none; FC2.
  t.file("ラップル.CSV", {tabs({"F", "F1", "0"}), tabs({"F", " F1 ", "300"}), tabs({"F", "F2", "0"}), tabs({"N", "F3", "200"}),
                          tabs({"N", "FC2", "400"})});
  auto& run = t.start();
  run.readFootingDeductions();
  run.readContinuousDeductions();
  run.readPlanResults();
  t.prompt.shown.clear();
  run.beddingAreas();
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  std::vector<std::string> beds;
  for (const auto& r : run.rows())
    if (r.memo.rfind("    X1 Y1", 0) == 0) beds.push_back(r.formula);
  // A member on rubble keeps its row with the formula "0". The others grow by 0.10 on each side:
  // F2 is 1.70 by 1.20, F3 is 1.40 square, and FC1 is 0.80 by 5.20.
  EXPECT_EQ(beds, (std::vector<std::string>{"0", "1.70*1.20", "1.40*1.40", "0.80*5.20", "0"}));
}

}  // namespace

namespace {

TEST(EarthworkRubbleFormwork, PerimeterRowsAndTheirTotal) {
  {
    Rows t;
    auto& run = t.start();
    run.rubbleFormwork();
    EXPECT_TRUE(run.rows().empty());  // no rubble: not even the heading
  }
  Rows t;
  t.footingList("F2", "B", 1.0, 0, 1.0);
  t.footing(1, {{"ラップル計算", val(1)}, {"Ｘ方向基礎断面寸法", val(2.0)}, {"Ｙ方向基礎断面寸法", val(1.5)}, {"ラップル出幅", val(0.15)},
                {"ラップル高さ", val(1.2)}});
  // Without an X size the width comes from list entry F2, whose long side of 0 gives 0.00. The
  // negative side joins the sum with its own sign, while a negative height needs parentheses.
  t.footing(2, {{"ラップル計算", val(1)}, {"記号", val("F2")}, {"Ｙ方向基礎断面寸法", val(-1.5)}, {"ラップル高さ", val(-0.5)}});
  t.continuous(3, {{"ラップル計算", val(1)}, {"連続基礎巾", val(0.6)}, {"連続基礎長さ", val(5.0)}, {"ラップル出幅", val(0.2)},
                   {"ラップル高さ", val(1.0)}});
  auto& run = t.start();
  run.rubbleFormwork();
  // The perimeter is twice the sum of both sides with the projection added at each end: 2.0 + 0.30
  // and 1.5 + 0.30, and for the continuous footing 0.6 + 0.40 and 5.0 + 0.40. Two heading rows
  // come first, so the total runs from 3 to 5.
  EXPECT_EQ(t.formulas(), (std::vector<std::string>{"", "", "(2.30+1.80)*2*1.20", "(0.00-1.50)*2*(-0.50)", "(1.00+5.40)*2*1.00", ""}));
  const auto& rows = run.rows();
  EXPECT_EQ(rows[1].memo, "ラップル型枠");
  EXPECT_EQ(rows[2].unit, "㎡");
  EXPECT_EQ(rows.back().symbol, "=RK");
  EXPECT_EQ(rows.back().from, "3");
  EXPECT_EQ(rows.back().to, "5");
  EXPECT_EQ(rows.back().account, 30);
  EXPECT_TRUE(run.written(Written::RP));
}

// A block under a footing without sizes of its own takes its width from the list entry's plan
// area over its long side: for shape "E" the area is half the short side by the two long sides,
// as the footing's bedding and blinding formwork take it.
TEST(EarthworkRubbleFormwork, BlockWidthFromTheListShape) {
  struct Case {
    const char* shape;
    double a, b, c, d;
    const char* formula;
  };
  // Each width gains 0.20 of projection. Shape E of 1.5, 2.0 and 1.0 has the area 0.75*3.0 = 2.25,
  // over 2.0 is 1.125, and 1.325 is written as 1.33. With a long side of 0 the width stays 0.00
  // and the projection is not added either.
  const Case cases[] = {
      {"", 1.2, 1.0, 0, 0, "(1.40+1.70)*2*1.00"},
      {"A", 2.4, 1.0, 0, 0, "(1.40+1.70)*2*1.00"},
      {"B", 2.0, 1.0, 1.0, 1.0, "(1.70+1.70)*2*1.00"},
      {"E", 2.0, 1.0, 0, 1.0, "(2.20+1.70)*2*1.00"},
      {"E", 1.5, 2.0, 0, 1.0, "(1.33+1.70)*2*1.00"},
      {"E", 1.0, 0, 0, 1.0, "(0.00+1.70)*2*1.00"},
  };
  for (const Case& c : cases) {
    Rows t;
    t.footingList("F1", c.shape, c.a, c.b, 1.0, c.c, c.d);
    t.footing(1, {{"ラップル計算", val(1)}, {"Ｙ方向基礎断面寸法", val(1.5)}, {"ラップル出幅", val(0.1)}, {"ラップル高さ", val(1.0)}});
    auto& run = t.start();
    run.rubbleFormwork();
    ASSERT_EQ(run.rows().size(), 4u) << c.shape;
    EXPECT_EQ(run.rows()[2].formula, c.formula) << c.shape << " " << c.a << " " << c.b;
  }
}

TEST(EarthworkBeddingAreas, BeamSidesFromTheResultLines) {
  Rows t;
  t.quietPlan();
  std::vector<std::string> beam(182, "0");
  // Fields 79 and 83 are thickenings in millimetres that add up: 100 + 50 gives the 0.15 m
  // expected below.
  beam[0] = "3", beam[79] = "100", beam[83] = "50";
  auto covered = beam;
  covered[0] = "4", covered[153] = "1";
  t.file("P1_梁.CSV", {tabs(beam), tabs(covered)});
  auto& run = t.start();
  run.readPlanResults();
  EXPECT_FALSE(run.beamResultFlag(3));
  EXPECT_TRUE(run.beamResultFlag(4));
  // There is no line for beam 5: an unknown id has no flag and no sides.
  EXPECT_FALSE(run.beamResultFlag(5));
  EXPECT_EQ(run.beamSideCount(3), 2);  // no footing slab on either side
  EXPECT_EQ(run.beamSideCount(5), 0);
  EXPECT_DOUBLE_EQ(run.beamThickening(3), 0.15);
}

// A beam result line too short to carry the width flag (an older plan calculation's) keeps the
// list's width alone, as a set flag does; a line that carries it goes by its value.
TEST(EarthworkBeddingAreas, ABeamLineTooShortForTheWidthFlagKeepsTheListWidth) {
  struct Case {
    std::size_t fields;
    const char* flag;  // field 154, where the line has it
    bool listWidth;
  };
  // The flag is the 154th field, index 153, so 153 fields are still too short. A blank flag in a
  // full line counts as 0, and "2" counts as set just as "1" does.
  const Case cases[] = {{150, "", true}, {153, "", true}, {154, "0", false}, {154, "", false}, {154, "2", true}, {182, "0", false}};
  for (const Case& c : cases) {
    Rows t;
    t.quietPlan();
    std::vector<std::string> beam(c.fields, "0");
    beam[0] = "3";
    if (c.fields >= 154) beam[153] = c.flag;
    // The empty first line must be skipped without hiding the beam after it.
    t.file("P1_梁.CSV", {"", tabs(beam)});
    auto& run = t.start();
    run.readPlanResults();
    EXPECT_EQ(run.beamResultFlag(3), c.listWidth) << c.fields << " fields, flag '" << c.flag << "'";
  }
}

}  // namespace

namespace {

TEST(EarthworkBeddingAreas, TheGravelPassLeavesPlainGroupsWithTheirHeadingOnly) {
  Rows t;
  t.quietPlan();
  t.footingList("F1", "", 1.5, 2.0, 1.0);
  t.footing(1, {{"出幅", val(0.1)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.1)}});
  // The gravel thickness differs between the two footings, 0.10 and 0.15, which makes their group
  // graded. The single girder has no gravel, so its group stays plain.
  t.footing(2, {{"出幅", val(0.1)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.15)}});
  t.insert("土工事基礎梁ＣＳＶ", {{"キー", val(1)}, {"データ区分", val(0)}, {"部位", val("FG")}, {"記号", val("G1      ")},
                                  {"梁巾", val(0.4)}, {"スパン長", val(6.0)}, {"捨コンクリート厚", val(0.05)}, {"砂利地業厚", val(0.0)}});
  EarthworkImport run(t.db, t.prompt, t.folder, "P1");
  ASSERT_TRUE(run.run(SheetKey(5)));
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const auto rows = t.sheet(5);
  int girders = 0, girderHeadings = 0, footingRows = 0;
  std::vector<std::string> gravelKeys;
  for (const auto& r : rows) {
    girders += r.memo.find("FGG1") != std::string::npos;
    girderHeadings += r.memo == "  基礎大梁";
    if (r.memo.rfind("    X1 Y1", 0) == 0) ++footingRows;
    // Rows that carry a symbol may repeat a key, so the item rows are picked out by their empty
    // symbol.
    if (r.attribute.rfind("JA", 0) == 0 && r.symbol.empty()) gravelKeys.push_back(r.attribute);
  }
  EXPECT_EQ(girders, 1);          // the blinding pass only
  EXPECT_EQ(girderHeadings, 2);   // both passes
  EXPECT_EQ(footingRows, 4);      // graded in both passes
  EXPECT_EQ(gravelKeys, (std::vector<std::string>{"JA0.10", "JA0.15"}));
}

}  // namespace

namespace {

TEST(EarthworkImportEntry, FromTheServerRootWithEveryRoutine) {
  Rows t;
  // The folder must be set and created before any file is written, because the entry function is
  // given the root and the project name and works out the same folder from them.
  t.folder = planFolder(t.dir.path(), "P1");
  std::filesystem::create_directories(t.folder);
  t.quietPlan();
  t.footingList("F1", "", 2.0, 2.0, 1.0);
  std::vector<std::string> f(52, "0");
  f[1] = "F", f[2] = "1", f[3] = "F1", f[6] = f[7] = "2000", f[8] = "1000", f[9] = "1500";
  f[10] = f[51] = "";
  t.file("DK001.CSV", {tabs(f)});
  for (const char* file : {"DK002.CSV", "DK003.CSV", "DK006.CSV"}) t.file(file, {});
  ASSERT_TRUE(DK_CadIn_Main(t.db, t.prompt, t.dir.path(), 6, "P1"));
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  // No work row was inserted by hand: this one comes from the line in DK001.CSV.
  EXPECT_EQ(t.db.query("SELECT * FROM 土工事基礎ＣＳＶ").size(), 1u);
  EXPECT_FALSE(t.sheet(6).empty());

  // A project name that steps out of the plan folder is refused with an error message and a false
  // result.
  EXPECT_FALSE(DK_CadIn_Main(t.db, t.prompt, t.dir.path(), 6, "../P1"));
  EXPECT_EQ(t.prompt.shown.back().title, "ｴﾗｰﾒｯｾｰｼﾞ");
}

}  // namespace
