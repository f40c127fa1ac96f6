/*
 * Runs the report queries against a project database and compares the rows, joined into text
 * lines, with results worked out by hand. A typical test fills the tables, sets fields of the
 * shared `settings` and calls open(), which goes through Rs_Open and lines(). Settings stay as
 * they are until changed, so the steps inside a test build on the ones before and can't be
 * reordered freely. Message boxes end up in `prompt`: an empty list there tells an unknown query
 * name, which is silent, from a query that failed.
 */
#include "estimator/output/queries/catalogue.h"

#include <gtest/gtest.h>

#include "estimator/data/seed_fixes.h"
#include "estimator/output/queries/sheet_queries.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

namespace q = estimator::output::queries;
using Lines = std::vector<std::string>;
using platform::db::asText;

// The rows as "a|b|c" over the named columns; money columns (summed as ten-thousandths) by name.
Lines lines(const platform::db::Rows& rows, std::initializer_list<const char*> columns, std::initializer_list<const char*> money = {}) {
  Lines out;
  for (const auto r : rows) {
    std::string line;
    for (const char* c : columns) {
      // The money test comes before the null test, so a column named in `money` is passed through
      // q::money whatever it holds. To see a null as ∅, leave the column out of that list.
      bool isMoney = false;
      for (const char* m : money) isMoney = isMoney || std::string(m) == c;
      line += (line.empty() ? "" : "|") + (isMoney ? q::money(r[c]).toString() : platform::db::isNull(r[c]) ? "∅" : asText(r[c]));
    }
    out.push_back(line);
  }
  return out;
}

class Catalogue : public testing::Test {
 protected:
  Catalogue() { estimator::data::seedPrintKinds(project.conn()); }
  platform::db::Connection& c() { return project.conn(); }
  Lines open(const std::string& report, const std::string& name, std::initializer_list<const char*> columns,
             std::initializer_list<const char*> money = {}, const q::QueryInput& in = {}) {
    // Rs_Open gives no rows both for an unknown name and for a failed query; the failure text
    // shows the last box, if there was one. An empty list is then returned so the test can go on
    // to its next check.
    const auto rows = q::Rs_Open(c(), report, name, settings, in, &prompt);
    EXPECT_TRUE(rows) << report << " " << name << ": " << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    return rows ? lines(*rows, columns, money) : Lines{};
  }
  // Replaces the divisions. Tuples are code, name, area and chosen flag; the area is parsed from
  // text into Currency, so 100.25 is stored without passing through a double.
  void divisions(std::initializer_list<std::tuple<int, const char*, const char*, int>> rows) {
    c().exec("DELETE FROM 物件概要３躯体区分");
    for (const auto& [code, name, area, chosen] : rows)
      c().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (?1, ?2, ?3, 0, ?4)",
               {std::int64_t{code}, std::string(name), platform::numeric::Currency::parse(area), std::int64_t{chosen}});
  }
  // Replaces the storeys, numbering them from 1 in the order given; tests use these keys as storey
  // codes. ?2 is bound once and fills both the vertical and the horizontal name.
  void storeys(std::initializer_list<const char*> names) {
    c().exec("DELETE FROM 階基準");
    std::int64_t key = 0;
    for (const char* n : names) c().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, 面積) VALUES (?1, ?2, ?2, '100')", {++key, std::string(n)});
  }

  tests::ProjectCopy project;
  tests::ScriptedPrompt prompt;
  q::PrintSettings settings;
};

// The brackets differ: the report is registered with half-width ones, so the full-width spelling
// finds nothing, and neither does a trailing space. The last query name is unknown in a known
// report and must be silent too.
TEST_F(Catalogue, NamesMatchExactlyAndUnknownNamesOpenNothingSilently) {
  const auto& names = q::reportCatalogue();
  ASSERT_EQ(names.size(), 40u);
  EXPECT_EQ(names.front(), "mdlACT");
  EXPECT_EQ(names.back(), "総合構造比率表(PC歩掛)");
  EXPECT_TRUE(q::Get_SQL("総合構造比率表（総合）", "総合構造比率表", settings).empty());
  EXPECT_TRUE(q::Get_SQL("部位別集計表 ", "部位別集計-1", settings).empty());
  EXPECT_FALSE(q::Get_SQL("部位別集計表", "部位別集計-1", settings).empty());
  EXPECT_FALSE(q::Rs_Open(c(), "部位別集計表", "部位別集計-9", settings, {}, &prompt));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Catalogue, EveryBuiltQueryOpensOnAnEmptyProject) {
  // Report names with the query names tried for each. Several reports are asked for the made-up
  // name "x" and must still open; mdlACT, in contrast, refuses it in a later test.
  const std::vector<std::pair<const char*, std::vector<const char*>>> queries{
      {"mdlACT", {"物件概要１", "物件概要２", "コンクリート", "型枠", "鉄筋", "溶接", "ワイヤー", "物件概要６", "物件単重", "計算情報", "印刷情報", "躯体区分",
                  "躯体区分件数", "外構名称"}},
      {"エラーリスト", {"エラーリスト"}},
      {"階構成表", {"階構成表"}},
      {"物件概要", {"物件概要１", "物件概要４", "物件概要５", "単重", "国際物件概要５", "国際単重"}},
      {"部位別基準リスト", {"柱基準部位径別継手設定", "梁基準部位径別継手設定", "柱基準", "梁基準", "梁基準2", "壁基準", "床基準", "階段基準", "基礎基準", "雑基準"}},
      {"部位別集計表", {"部位別集計-1", "部位別集計-T", "部材情報"}},
      {"部位別比較表", {"部位別比較"}},
      {"階別集計表", {"階情報", "部材情報", "階別集計-1", "階別集計-T"}},
      {"階別比較表", {"階別比較-1"}},
      {"部位階別集計表", {"部位階別集計-1", "部位階別集計-T"}},
      {"計算書", {"計算書", "外構計算書", "分類件数取得", "外構分類件数取得", "計算書躯体区分別"}},
      {"外構集計表", {"外構集計表"}},
      {"外構計算書", {"外構計算書"}},
      {"床資料リスト", {"床資料計算", "床資料鉄筋詳細"}},
      {"雑資料リスト", {"雑資料計算", "雑資料鉄筋詳細"}},
      {"小口型枠集計表", {"小口型枠集計"}},
      {"定尺集計表", {"定尺集計-1", "定尺集計-2", "定尺集計-3", "物件単重"}},
      {"部位階記号別チェック表", {"部位階記号別チェック_明細", "部位階記号別チェック_記号合計", "部位階記号別チェック_階合計", "部位階記号別チェック_部位合計"}},
      {"階別部位別集計表", {"階別部位別集計表"}},
      {"高所型枠集計表", {"高所型枠集計表"}},
      {"止め型枠", {"止め型枠"}},
      {"躯体材料別集計表", {"躯体材料別集計表"}},
      {"階記号別集計表", {"部位階", "計算列_1", "計算列_2", "計算列_3", "計算列_4", "計算列_5", "計算列_6", "計算列_7", "計算列_8", "計算行", "物件単重"}},
      {"壁スリット計算書", {"壁スリット計算書"}},
      {"壁スリット集計表", {"壁スリット集計表", "階情報", "壁厚情報"}},
      {"定着プレート計算書", {"定着プレート計算-1"}},
      {"定着プレート集計表", {"定着プレート集計-1"}},
      {"ＰＣ集計表", {"ＰＣ集計表"}},
      {"ＳＲＣかんざし筋計算書", {"x"}},
      {"ＳＲＣかんざし筋集計表", {"x"}},
      {"鉄筋架台計算書", {"x"}},
      {"鉄筋架台集計表", {"x"}},
      {"グラウト", {"x"}},
      {"リレージョイント", {"x"}},
      {"ＰＣ柱内定着筋", {"x"}},
      {"記号別階別集計表", {"記号別階別集計表"}},
      {"総合構造比率表(総合)", {"総合構造比率表"}},
      {"総合構造比率表(階別)", {"総合構造比率表（階別）"}},
      {"総合構造比率表(PC歩掛)", {"x"}},
      {"プルーフリスト",
       {"階基準", "基礎リスト-1", "基礎リスト-2", "柱リスト-1", "柱リスト-2", "梁リスト-1", "梁リスト-2", "床一般リスト-1", "床一般リスト-2", "床汎用リスト",
        "礎版ハンチリスト", "壁リスト-1", "壁リスト-2", "地下壁リスト-1", "地下壁リスト-2", "建具開口リスト", "階段リスト-1", "階段リスト-2",
        "パラペットリスト-1", "パラペットリスト-2", "雑資料リスト", "基礎拾い", "柱拾い", "梁拾い", "礎版拾い", "スラブ拾い", "床１本拾い", "壁拾い",
        "壁式拾いPrtWk", "階段拾い", "パラペット拾い", "雑資料拾い", "スリーブリスト", "雑拾い"}}};
  q::QueryInput in;
  in.filter = q::ReportFilter{999, 9};
  in.check.elements = {6, 7};
  in.pair = q::ElementStorey{6, 2};
  // Four passes cover the two switches in both states. proofRange follows grand and pcOption
  // follows layers, so these are tried both ways too, though not independently. What counts is
  // that the SQL built for a combination runs; the rows are not looked at.
  for (int grand : {0, 1})
    for (int layers : {0, 1}) {
      settings.grandTotal = grand;
      settings.layers = layers;
      settings.divisionRange = 1;
      settings.sheetRange = 1;
      settings.sheet1 = {6, 1, 3};
      settings.sheet2 = {7, 2, 2};
      settings.proofRange = grand;
      settings.floorMarkRange = 1;
      settings.floorMark1 = {6, 1, 9};
      settings.floorMark2 = {7, 1, 9};
      settings.markFloorRange = 1;
      settings.markFloorElement1 = 6;
      settings.pcOption = layers;
      for (const auto& [report, names] : queries)
        for (const char* n : names)
          EXPECT_TRUE(q::Rs_Open(c(), report, n, settings, in, &prompt)) << report << " " << n << ": "
                                                                          << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    }
  EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
}

TEST_F(Catalogue, AFailingQueryShowsThePrintBoxAndLookupsGiveZero) {
  c().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 13, 0.995), ('A', 10, 0.56), ('B', 13, 1.0)");
  EXPECT_DOUBLE_EQ(q::Get_Tanjyu(c(), "A", "13", settings, &prompt), 0.995);
  EXPECT_DOUBLE_EQ(q::Get_Tanjyu(c(), "A'", "13", settings, &prompt), 0.0);  // a quote is only a character
  EXPECT_DOUBLE_EQ(q::Get_Tanjyu(c(), "C", "13", settings, &prompt), 0.0);
  EXPECT_EQ(open("mdlACT", "物件単重", {"重量"}).size(), 3u);  // no key: every weight
  EXPECT_TRUE(prompt.shown.empty());
  c().exec("DROP TABLE 物件単重");
  EXPECT_DOUBLE_EQ(q::Get_Tanjyu(c(), "A", "13", settings, &prompt), 0.0);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
}

// The streamed form gives the snapshot's rows in its order, stops when asked, opens nothing for an
// unknown name, and shows the "印刷" box for a failing query; an error of the caller's own code is
// not turned into a box.
TEST_F(Catalogue, StreamedQueryGivesTheSnapshotsRows) {
  c().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 13, 0.995), ('A', 10, 0.56), ('B', 13, 1.0)");
  const auto snapshot = q::Rs_Open(c(), "mdlACT", "物件単重", settings, {}, &prompt);
  ASSERT_TRUE(snapshot);
  std::vector<std::string> streamed;
  EXPECT_TRUE(q::Rs_Each(c(), "mdlACT", "物件単重", settings, {}, [&](const platform::db::RowView& r) {
    streamed.push_back(q::money(r["重量"]).toString());
    return true;
  }, &prompt));
  std::vector<std::string> expected;
  for (const auto r : *snapshot) expected.push_back(q::money(r["重量"]).toString());
  EXPECT_EQ(streamed, expected);
  ASSERT_EQ(streamed.size(), 3u);
  int seen = 0;
  // The callback gives true for row 1 and false for row 2, so the third row is not delivered.
  // Stopping early still counts as success.
  EXPECT_TRUE(q::Rs_Each(c(), "mdlACT", "物件単重", settings, {}, [&](const platform::db::RowView&) { return ++seen < 2; }, &prompt));
  EXPECT_EQ(seen, 2);
  EXPECT_FALSE(q::Rs_Each(c(), "mdlACT", "x", settings, {}, [](const platform::db::RowView&) { return true; }, &prompt));
  EXPECT_TRUE(prompt.shown.empty());
  // The query is fine here; the unknown column is met inside the callback. That error has to reach
  // the caller as an exception, with no box.
  EXPECT_THROW(q::Rs_Each(c(), "mdlACT", "物件単重", settings, {},
                          [](const platform::db::RowView& r) { return !platform::db::isNull(r["no such column"]); }, &prompt),
               platform::db::Error);
  EXPECT_TRUE(prompt.shown.empty());
  c().exec("DROP TABLE 物件単重");
  EXPECT_FALSE(q::Rs_Each(c(), "mdlACT", "物件単重", settings, {}, [](const platform::db::RowView&) { return true; }, &prompt));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
}

TEST_F(Catalogue, TitlePcCountsAndClassCounts) {
  // Starts with a text so that the empty title shows it was overwritten, not left alone, when the
  // project row is missing.
  std::string title = "x";
  c().exec("DELETE FROM 物件概要１");
  ASSERT_TRUE(q::Get_Title(c(), title, &prompt));
  EXPECT_EQ(title, "");
  // Three rows have PC code 1, one in division 1 and two in division 3, and one has code 0. Hence
  // 3 for 999, which takes in all divisions, and 2 for division 3.
  for (const auto& [division, pc] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {3, 1}, {3, 0}}) {
    static std::int64_t serial = 0;
    c().exec("INSERT INTO 部位別集計 (部位コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード) VALUES (6, 1, ?1, 1, ?2, ?3)",
             {++serial, std::int64_t{division}, std::int64_t{pc}});
  }
  auto count = [&](const char* table, int division) {
    const auto rows = q::PcCount_Open(c(), table, division, &prompt);
    return rows ? platform::db::asInt((*rows)[0][0]) : -1;
  };
  EXPECT_EQ(count("部位別集計", 999), 3);
  EXPECT_EQ(count("部位別集計", 3), 2);
  EXPECT_EQ(count("階別集計", 999), 0);
  EXPECT_EQ(count("部位別集計; DROP TABLE 計算", 999), -1);  // not a total table: nothing opens

  // The result is not the number of rows: a lone sub code 2 gives 0, and codes 1, 2 and 3 together
  // give 1.
  for (const auto& [subs, expected] : std::vector<std::pair<std::vector<int>, int>>{{{}, 0}, {{2}, 0}, {{1, 2, 3}, 1}}) {
    c().exec("DELETE FROM 計算");
    std::int64_t serial = 0;
    for (int sub : subs) c().exec("INSERT INTO 計算 (連番, PC区分コードサブ) VALUES (?1, ?2)", {++serial, std::int64_t{sub}});
    EXPECT_EQ(q::Get_BunruiCnt(c(), settings, &prompt), expected) << subs.size();
  }
  c().exec("INSERT INTO 外構計算 (連番, PC区分コード) VALUES (1, 0), (2, 1)");
  EXPECT_EQ(q::Get_GaikouBunruiCnt(c(), settings, &prompt), 1);
  c().exec("DELETE FROM 印刷情報");
  EXPECT_EQ(q::Get_KutaiBetu(c(), settings, &prompt), 0);
  c().exec("INSERT INTO 印刷情報 (キー, 躯体区分別) VALUES (1, 1)");
  EXPECT_EQ(q::Get_KutaiBetu(c(), settings, &prompt), 1);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Catalogue, DivisionListWithItsGrandTotal) {
  divisions({{1, "本体", "100.25", 1}, {2, "別棟", "50.5", 1}, {3, "外", "7", 0}});
  settings.grandTotal = 1;
  EXPECT_EQ(open("mdlACT", "躯体区分", {"躯体区分コード", "躯体区分名称", "躯体区分面積"}, {"躯体区分面積"}),
            (Lines{"1|本体|100.25", "2|別棟|50.5", "999|総合計|150.75"}));
  // The range 3 to 5 holds division 3 alone, and that one is not chosen. The area is read as plain
  // text here, so the null sum shows as ∅.
  settings.divisionRange = 1;
  settings.divisionStart = 3;
  settings.divisionEnd = 5;
  // No chosen division in the range: the grand total row stays, with Null sums.
  EXPECT_EQ(open("mdlACT", "躯体区分", {"躯体区分コード", "躯体区分面積"}), (Lines{"999|∅"}));
  settings.divisionStart = 5;
  settings.divisionEnd = 1;  // E below S: no range
  settings.grandTotal = 0;
  EXPECT_EQ(open("mdlACT", "躯体区分", {"躯体区分コード"}), (Lines{"1", "2"}));
  EXPECT_EQ(open("mdlACT", "躯体区分件数", {"COUNT(躯体区分コード)"}), (Lines{"2"}));
}

TEST_F(Catalogue, StructuralMaterialsByLayer) {
  divisions({{1, "本体", "0", 1}, {2, "別棟", "0", 1}});
  storeys({"F ", "B1", "1F", "RF"});
  // key, storey, material code, name, quantity, division
  const std::vector<std::tuple<int, int, int, const char*, const char*, int>> rows{
      {1, 1, 1, "基礎コン", "1.5", 1}, {2, 2, 1, "地下コン", "2.25", 1}, {3, 3, 1, "上コン", "3", 1}, {4, 4, 1, "上コン", "4", 1},
      {5, 3, 16, "外構コン", "5", 1},  {6, 9, 1, "迷子", "6", 1},     {7, 3, 1, "上コン", "0", 1}, {8, 3, 1, "上コン", "10", 2}};
  for (const auto& [key, storey, code, name, quantity, division] : rows)
    c().exec("INSERT INTO 躯体材料別集計 (キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位, 躯体区分コード) "
             "VALUES (?1, ?2, ?3, ?4, ' ', ' ', ?5, 'm3', ?6)",
             {std::int64_t{key}, std::int64_t{storey}, std::int64_t{code}, std::string(name), platform::numeric::Currency::parse(quantity),
              std::int64_t{division}});
  const auto cols = {"躯体区分コード", "層", "材料名称", "数量"};
  // Storeys 3 and 4 add up to 3 + 4 = 7 in division 1, and the row with quantity 0 changes
  // nothing. Material code 16 goes to 外構 although it lies on 1F; the row on storey 9, which has no
  // storey record, drops out in this mode.
  settings.layers = 1;
  EXPECT_EQ(open("躯体材料別集計表", "躯体材料別集計表", cols, {"数量"}),
            (Lines{"1|地上|上コン|7", "1|地下|地下コン|2.25", "1|基礎|基礎コン|1.5", "1|外構|外構コン|5", "2|地上|上コン|10"}));
  // Without layers the row on storey 9 comes back, under 本体. The grand total repeats the list
  // under 999, with division 2 added where it has the material: 7 + 10 = 17.
  settings.layers = 0;
  settings.grandTotal = 1;
  EXPECT_EQ(open("躯体材料別集計表", "x", cols, {"数量"}),
            (Lines{"1|本体|上コン|7", "1|本体|地下コン|2.25", "1|本体|基礎コン|1.5", "1|本体|迷子|6", "1|外構|外構コン|5", "2|本体|上コン|10",
                   "999|本体|上コン|17", "999|本体|地下コン|2.25", "999|本体|基礎コン|1.5", "999|本体|迷子|6", "999|外構|外構コン|5"}));
  settings.divisionRange = 1;
  settings.divisionStart = 2;
  settings.divisionEnd = 2;  // one division in the range: no grand total
  EXPECT_EQ(open("躯体材料別集計表", "x", cols, {"数量"}), (Lines{"2|本体|上コン|10"}));
}

TEST_F(Catalogue, ComparisonsCountOnlyProductiveMaterials) {
  storeys({"F ", "1F", "  "});
  // A is counted and B is marked as excluded. Bar material 9 has no row at all and is left out as
  // well, so its 100 must not appear.
  c().exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 歩掛対象外) VALUES ('A', 0), ('B', 1)");
  c().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 歩掛対象外) VALUES ('1', 0)");
  // element, kind, concrete, bar material, quantity
  const std::vector<std::tuple<int, int, const char*, const char*, const char*>> rows{
      {6, 1, "A", " ", "2.5"}, {6, 1, "B", " ", "100"}, {6, 3, " ", "1", "0.75"}, {6, 3, " ", "9", "100"}, {6, 4, " ", " ", "12"},
      {6, 5, " ", " ", "3"},   {20, 1, "A", " ", "100"}};
  std::int64_t serial = 0;
  // Feeds the same rows to both total tables. They differ in the key column: the first takes the
  // element, the second a storey, 3 for element 20 and 2 for the rest.
  for (const auto& [element, kind, concrete, bar, quantity] : rows) {
    ++serial;
    for (const char* table : {"部位別集計", "階別集計"})
      c().exec(std::string("INSERT INTO ") + table + " (" + (std::string(table) == "部位別集計" ? "部位コード" : "階コード") +
                   ", 部材コード, 連番, コンクリート強度, 型枠種別, 材種コード, 数量, 躯体区分コード, PC区分コード) VALUES (?1, ?2, ?3, ?4, ' ', ?5, ?6, 1, 0)",
               {std::int64_t{std::string(table) == "部位別集計" ? element : element == 20 ? 3 : 2}, std::int64_t{kind}, serial,
                std::string(concrete), std::string(bar), platform::numeric::Currency::parse(quantity)});
  }
  // Welding (kind 5) has no comparison column; element 20 is user-named.
  EXPECT_EQ(open("部位別比較表", "部位別比較", {"部位コード", "部材コード", "値"}, {"値"}), (Lines{"6|1|2.5", "6|3|0.75", "6|4|12"}));
  q::QueryInput in;
  in.filter = q::ReportFilter{1, 1};
  EXPECT_TRUE(open("部位別比較表", "部位別比較", {"部位コード"}, {}, in).empty());
  // The rows on storey 3 (a blank storey name) are left out.
  EXPECT_EQ(open("階別比較表", "階別比較-1", {"階垂直", "部材コード", "計"}, {"計"}), (Lines{"1F|1|2.5", "1F|3|0.75", "1F|4|12"}));
  EXPECT_TRUE(q::Get_SQL("階別比較表", "階別比較", settings).empty());
}

// Rows of 計算: element, storey, division, mark.
class Sheets : public Catalogue {
 protected:
  // 大梁 has SEQ 1 and 柱 SEQ 2, so element 7 sorts before 6 in the expected lists. A mark is
  // element/storey, so 6/3 names its row by itself.
  Sheets() {
    storeys({"F ", "1F", "2F", "3F"});
    divisions({{1, "本体", "0", 1}, {2, "別棟", "0", 1}});
    c().exec("DELETE FROM 部位名称");
    c().exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 2, 0), (7, '大梁', 1, 1)");
    std::int64_t serial = 0;
    for (const auto& [element, storey, division] : std::vector<std::tuple<int, int, int>>{{6, 1, 1}, {6, 3, 2}, {7, 2, 1}, {7, 4, 2}, {99, 2, 1}})
      c().exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 躯体区分コード, 記号) VALUES (?1, ?2, ?3, ?4, ?5)",
               {++serial, std::int64_t{element}, std::int64_t{storey}, std::int64_t{division}, std::to_string(element) + "/" + std::to_string(storey)});
  }
  Lines sheet() { return open("計算書", "計算書", {"ソート躯体区分コード", "記号"}); }
};

TEST_F(Sheets, RangeRulesOfTheCalculationSheet) {
  // Element 99 has no name row: it sorts first and can match only the second range.
  EXPECT_EQ(sheet(), (Lines{"0|99/2", "0|7/2", "0|7/4", "0|6/1", "0|6/3"}));
  // The sort division, 0 until now, becomes the row's own, and the list falls into a block for
  // division 1 and one for division 2.
  settings.byDivision = 1;
  EXPECT_EQ(sheet(), (Lines{"1|99/2", "1|7/2", "1|6/1", "2|7/4", "2|6/3"}));
  settings.divisionRange = 1;
  settings.divisionStart = 2;
  settings.divisionEnd = 2;
  EXPECT_EQ(sheet(), (Lines{"2|7/4", "2|6/3"}));
  settings.sheetRange = 1;  // both switches, no first element: no condition at all
  EXPECT_EQ(sheet().size(), 5u);
  // Both conditions hold together: element 6 on storeys 1 to 3 matches 6/1 and 6/3, but 6/1 is in
  // division 1 and the range is 2 to 2.
  settings.sheet1 = {6, 1, 3};
  EXPECT_EQ(sheet(), (Lines{"2|6/3"}));
  settings.sheet2 = {7, 4, 4};
  EXPECT_EQ(sheet(), (Lines{"2|7/4", "2|6/3"}));
  settings.byDivision = 0;  // the division range no longer applies to the sheet
  EXPECT_EQ(sheet(), (Lines{"0|7/4", "0|6/1", "0|6/3"}));
  settings.sheet1 = {0, 0, 0};  // a second range only with a first
  EXPECT_EQ(sheet().size(), 5u);
  // The two settings are separate picks, not the ends of one span: elements 6 and 7 lie between 5
  // and 99 and stay out.
  settings.sheet1 = {5, 1, 9};
  settings.sheet2 = {99, 1, 9};
  EXPECT_EQ(sheet(), (Lines{"0|99/2"}));
}

TEST_F(Sheets, ExteriorTotalBlocks) {
  c().exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '塀')");
  // division, pc, kind, quantity
  const std::vector<std::tuple<int, int, int, const char*>> rows{{1, 0, 1, "1.25"}, {1, 1, 1, "2"}, {2, 0, 1, "4"}, {2, 0, 5, "9"}, {2, 1, 1, "0"}};
  std::int64_t serial = 0;
  // The row of kind 5 with quantity 9 does not reach the sums: division 2 has 4 under RC, not 13.
  // In division 1 the total is 1.25 + 2 = 3.25.
  for (const auto& [division, pc, kind, quantity] : rows)
    c().exec("INSERT INTO 外構部位階別集計 (部位コード, 階コード, 部材コード, 連番, コンクリート強度, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード) "
             "VALUES (80, 2, ?1, ?2, 'A', ?3, 0, ?4, ?5)",
             {std::int64_t{kind}, ++serial, platform::numeric::Currency::parse(quantity), std::int64_t{division}, std::int64_t{pc}});
  const auto cols = {"躯体区分コード", "PC区分コード", "PC区分名称", "外構名称", "数量"};
  // Division 2's PC row has no quantity, but it still counts as a PC row there.
  EXPECT_EQ(open("外構集計表", "外構集計表", cols, {"数量"}),
            (Lines{"1|0|RC|塀|1.25", "1|1|PC|塀|2", "1|9|合計|塀|3.25", "2|0|RC|塀|4", "2|9|合計|塀|4"}));
  settings.grandTotal = 1;
  EXPECT_EQ(open("外構集計表", "外構集計表", cols, {"数量"}),
            (Lines{"1|0|RC|塀|1.25", "1|1|PC|塀|2", "1|9|合計|塀|3.25", "2|0|RC|塀|4", "2|9|合計|塀|4", "999|0|RC|塀|5.25", "999|1|PC|塀|2",
                   "999|9|合計|塀|7.25"}));
  // grandTotal is still 1, but with one division left there is no 999 block, and this option takes
  // the 合計 row away.
  settings.pcOption = 1;
  settings.exteriorDivisionRange = 1;
  settings.exteriorDivisionStart = 1;
  settings.exteriorDivisionEnd = 1;
  EXPECT_EQ(open("外構集計表", "外構集計表", cols, {"数量"}), (Lines{"1|0|RC|塀|1.25", "1|1|PC|塀|2"}));
}

TEST_F(Catalogue, ProjectOverviewStandardsAndCheckTable) {
  c().exec("DELETE FROM 物件概要４");
  // The key is a digit, the concrete and the bar material. The digit follows the bar material, so
  // B with C (1BC) comes before A with L (2AL); # gets no key and sorts first.
  c().exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード) VALUES ('B', 'C'), ('A', 'A'), ('A', '#'), ('A', 'L')");
  EXPECT_EQ(open("物件概要", "物件概要４", {"キー"}), (Lines{"∅", "0AA", "1BC", "2AL"}));
  // Of the four diameters the 国際単重 query keeps 13 and 32, in groups 1 and 2; 5 and 60 appear only
  // in the plain 単重 list.
  c().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 5, 1), ('A', 13, 1), ('A', 32, 1), ('A', 60, 1)");
  EXPECT_EQ(open("物件概要", "国際単重", {"PG", "径"}), (Lines{"1|13", "2|32"}));
  EXPECT_EQ(open("物件概要", "単重", {"PG", "径"}).size(), 4u);
  c().exec("DELETE FROM 部位径別継手設定");
  // Elements 3, 7 and 8 each feed a column of the beam query. -1 stands for a missing row and for
  // a stored null, as for element 8, while the 0 stored for element 6 stays 0 in the column query.
  c().exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (7, 13, 1), (8, 13, NULL), (3, 16, 2), (6, 19, 0)");
  EXPECT_EQ(open("部位別基準リスト", "梁基準部位径別継手設定", {"径", "基礎大梁継手タイプ", "基礎小梁継手タイプ", "大梁継手タイプ", "小梁継手タイプ"}),
            (Lines{"13|-1|-1|1|-1", "16|2|-1|-1|-1"}));
  EXPECT_EQ(open("部位別基準リスト", "柱基準部位径別継手設定", {"径", "継手タイプ"}), (Lines{"19|0"}));
  EXPECT_TRUE(q::Get_SQL("部位別基準リスト", "計算", settings).empty());  // only the standards tables

  storeys({"F ", "  ", "2F"});
  // Storey 2 now has a blank vertical name and the horizontal name PH; the check rows on it must
  // show PH.
  c().exec("UPDATE 階基準 SET 階水平 = 'PH' WHERE キー = 2");
  for (const auto& [element, storey, mark, count, length] :
       std::vector<std::tuple<int, int, const char*, int, const char*>>{{7, 2, "G1", 2, "12.5"}, {7, 3, "G1", 1, "6"}, {8, 3, "B1", 3, "4.25"}})
    c().exec("INSERT INTO 部位階記号別チェック (躯体区分コード, 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾) VALUES (1, ?1, ?2, ?3, ?4, ?5, 0.3)",
             {std::int64_t{element}, std::int64_t{storey}, std::string(mark), std::int64_t{count}, platform::numeric::Currency::parse(length)});
  q::QueryInput in;
  // The order given here sets the table number: element 8 becomes table 0 and 7 becomes table 1,
  // so B1 comes before G1. Storey totals run across both: 1 + 3 = 4 on 2F.
  in.check.elements = {8, 7};
  in.filter = q::ReportFilter{1, 9};
  EXPECT_EQ(open("部位階記号別チェック表", "部位階記号別チェック_明細", {"テーブル番号", "階", "記号", "台数", "長さ／面積"}, {"長さ／面積"}, in),
            (Lines{"0|2F|B1|3|4.25", "1|PH|G1|2|12.5", "1|2F|G1|1|6"}));
  EXPECT_EQ(open("部位階記号別チェック表", "部位階記号別チェック_階合計", {"階", "台数"}, {}, in), (Lines{"PH|2", "2F|4"}));
  in.check.shownName = "大梁";
  in.check.elements = {7};
  EXPECT_EQ(open("部位階記号別チェック表", "部位階記号別チェック_部位合計", {"部位名称", "台数", "長さ／面積"}, {"長さ／面積"}, in), (Lines{"大梁|3|18.5"}));
  // All three check rows are in division 1, so asking for division 2 gives nothing.
  in.filter = q::ReportFilter{2, 9};
  EXPECT_EQ(open("部位階記号別チェック表", "部位階記号別チェック_記号合計", {"記号"}, {}, in), Lines{});
}

}  // namespace
