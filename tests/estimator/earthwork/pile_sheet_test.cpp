// The pile sheet's rows, worked by hand from the sheet's rules, and the whole run with its
// locks, slot and transactions.
#include <gtest/gtest.h>

#include "estimator/earthwork/piles/pile_check.h"
#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/earthwork/piles/pile_sheet.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/pile_fixture.h"

namespace piles = estimator::earthwork::piles;
using estimator::earthwork::sheets::SheetRow;

namespace {

// 直径１ 1000, 余盛 500, 主筋頭定着 35D, main bars S D25 × 12, hoops S D13 @150.
piles::PileRecord straightPile(const std::string& mark = "P1") {
  piles::PileRecord p;
  p.f[piles::Mark] = mark;
  p.f[piles::Dia1] = "1000";
  p.f[piles::Extra] = "500";
  p.f[piles::MainHeadAnchor] = "35D";
  p.f[piles::MainFootGrade] = "S";
  p.f[piles::MainFootDia] = "25";
  p.f[piles::MainFootCount] = "12";
  p.f[piles::HoopFootGrade] = "S";
  p.f[piles::HoopFootDia] = "13";
  p.f[piles::HoopFootPitch] = "150";
  p.f[piles::Lap] = "40D";
  return p;
}

piles::PileInput input(std::vector<piles::PileRecord> list, std::vector<piles::TakeoffRecord> lines) {
  piles::PileInput in;
  in.piles = std::move(list);
  in.lines = std::move(lines);
  in.grades = {"S", "T"};
  in.strengths = {"A", "B"};
  in.strengthNames = {{"A", "Fc21"}, {"B", "Fc24"}};
  in.gradeNames = {{"S", "SD345"}, {"T", "SD390"}};
  in.foundationConcrete = "A";
  for (const char* g : {"S", "T"})
    for (const char* d : {"10", "13", "16", "19", "22", "25", "29", "32"}) in.weights.push_back({g, d, "3.98"});
  for (auto& l : in.lines)
    for (std::size_t i = 0; i < in.piles.size(); ++i)
      if (in.piles[i][piles::Mark] == l.mark && l.listPosition == 0) l.listPosition = static_cast<int>(i) + 1;
  return in;
}

// The n-th row (from 0) whose memo, trimmed, begins with the text.
const SheetRow& rowOf(const std::vector<SheetRow>& rows, const std::string& memo, int n = 0) {
  for (const SheetRow& r : rows) {
    const auto at = r.memo.find_first_not_of(' ');
    if (at != std::string::npos && r.memo.compare(at, memo.size(), memo) == 0 && n-- == 0) return r;
  }
  static const SheetRow none = [] {
    SheetRow r;
    r.memo = "(none)";
    return r;
  }();
  ADD_FAILURE() << "no row " << memo;
  return none;
}

}  // namespace

TEST(PileSheet, StraightPileByHand) {
  const auto rows = piles::pileSheetRows(input({straightPile()}, {{"P1", "20000", "2000", "", "1"}}), {5, 3});
  EXPECT_EQ(rows[0].memo, "場所打ちコンクリート杭");
  EXPECT_EQ(rows[1].memo, "  PP1       φ1000～1000～1000");
  EXPECT_EQ(rows[2].memo, "    L=18.0");
  EXPECT_EQ(rows[2].formula, "1");
  EXPECT_EQ(rowOf(rows, "杭脚").formula, "1.0*1.0*0.785*18.0");
  EXPECT_EQ(rowOf(rows, "杭脚").attribute, "CONA");
  EXPECT_EQ(rowOf(rows, "余盛").formula, "1.0*1.0*0.785*0.5");
  const SheetRow& sum = rowOf(rows, "（計）");
  EXPECT_EQ(sum.from, "7");
  EXPECT_EQ(sum.to, "8");
  EXPECT_EQ(rowOf(rows, "掘削量").formula, "1.0*1.0*0.785*20.0");
  // 35D of D25 = 0.875 → 0.88, + 18.0 = 18.88; stock 7 m above D13: 2 laps of 40D = 1.0.
  const SheetRow& main = rowOf(rows, "(SD345) D25");
  EXPECT_EQ(main.formula, "20.88*12");
  EXPECT_EQ(main.attribute, "SD25");
  EXPECT_EQ(main.unit, "ｍ");
  // The hoop ring 3.14 m is below the 6 m stock: no lap; 18 / 0.15 = 120, + 1.
  EXPECT_EQ(rowOf(rows, "(SD345) D13").formula, "1.0*3.14*121");
  EXPECT_EQ(rowOf(rows, "コンクリートロス率").formula, "1.05");
  EXPECT_EQ(rowOf(rows, "鉄筋ロス率").formula, "1.03");
  EXPECT_EQ(rowOf(rows, "Fc21").formula, "CA*LC");
  EXPECT_EQ(rowOf(rows, "(SD345) D13", 1).formula, "TA*3.98/1000*LT");
  EXPECT_EQ(rowOf(rows, "(SD345) D25", 1).formula, "TB*3.98/1000*LT");
  for (const SheetRow& r : rows) EXPECT_EQ(r.formula.find("**"), std::string::npos) << r.formula;
}

// The mark stands left-aligned in eight characters in the pile's heading and in its section,
// a half-width kana as one character, so the diameters of every pile start in one column.
TEST(PileSheet, TheMarkTakesEightCharactersInTheMemos) {
  struct Case {
    const char* mark;
    const char* heading;
    const char* section;
  } cases[] = {
      {"P1", "  PP1       φ1000～1000～1000", "  PP1      "},
      {"ｸｲ1", "  Pｸｲ1      φ1000～1000～1000", "  Pｸｲ1     "},
      {"ｸｲｸｲｸｲｸｲ", "  Pｸｲｸｲｸｲｸｲ φ1000～1000～1000", "  Pｸｲｸｲｸｲｸｲ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    const auto rows = piles::pileSheetRows(input({straightPile(c.mark)}, {{c.mark, "20000", "2000", "", "1"}}), {5, 3});
    EXPECT_EQ(rows[1].memo, c.heading);
    EXPECT_EQ(rowOf(rows, std::string("P") + c.mark, 1).memo, c.section);  // after the heading
  }
}

TEST(PileSheet, CountsPitchesAndShapes) {
  // H 1.1 at 0.1: 11.000000000000002 is taken as 11.0, so 12 hoops (not 13).
  piles::PileRecord p = straightPile();
  p.f[piles::HoopExtraGrade] = "S";
  p.f[piles::HoopExtraDia] = "13";
  p.f[piles::HoopExtraPitch] = "100";
  auto rows = piles::pileSheetRows(input({p}, {{"P1", "3100", "2000", "1", "1"}}), {0, 0});
  EXPECT_EQ(rowOf(rows, "(SD345) D13", 1).formula, "1.0*3.14*12");
  EXPECT_EQ(rowOf(rows, "コンクリートロス率").formula, "1.00");

  // Shape C with 3 piles: the three excavation terms in parentheses, then the count.
  piles::PileRecord c = straightPile("C1");
  c.f[piles::Shape] = "C";
  c.f[piles::Dia2] = "800";
  c.f[piles::Dia3] = "1500";
  c.f[piles::HeadHeight] = "2000";
  c.f[piles::Bottom1] = "600";
  c.f[piles::Bottom2] = "400";
  c.f[piles::MainFootAnchor] = "35D";
  rows = piles::pileSheetRows(input({c}, {{"C1", "20000", "2000", "3", "1"}}), {0, 0});
  EXPECT_EQ(rows[1].memo, "  PC1       φ1000～800～1500");
  EXPECT_EQ(rowOf(rows, "杭頭").formula, "1.0*1.0*0.785*2.0*3");
  EXPECT_EQ(rowOf(rows, "杭脚").formula, "0.8*0.8*0.785*16.0*3");
  // 1.5² − 0.8² = 1.61; 600 / 2000 + 400 / 1000 = 0.7.
  EXPECT_EQ(rowOf(rows, "杭底").formula, "1.61*0.785*0.7*3");
  EXPECT_EQ(rowOf(rows, "掘削量").formula, "(1.0*1.0*0.785*4.0+0.8*0.8*0.785*16.0+1.61*0.785*0.7)*3");
}

TEST(PileSheet, KindsAreLetteredAfterSorting) {
  piles::PileRecord b = straightPile("P1"), a = straightPile("P2"), a2 = straightPile("P3");
  b.f[piles::Strength] = "B";
  a.f[piles::Strength] = "A";
  a2.f[piles::Strength] = "";  // the foundation storey's A
  const auto rows = piles::pileSheetRows(
      input({b, a, a2}, {{"P1", "20000", "2000", "1", "1"}, {"P2", "20000", "2000", "1", "1"}, {"P3", "20000", "2000", "1", "1"}}), {0, 0});
  EXPECT_EQ(rowOf(rows, "Fc21").formula, "CA*LC");
  EXPECT_EQ(rowOf(rows, "Fc24").formula, "CB*LC");
  int kinds = 0;
  for (const SheetRow& r : rows) kinds += r.symbol.rfind("=C", 0) == 0;
  EXPECT_EQ(kinds, 2);
}

TEST(PileSheet, StopsBeforeAnyRowOnWhatItCannotWrite) {
  piles::PileRecord p = straightPile();
  p.f[piles::HoopFootPitch] = "4";  // rounds to 0.0 m
  EXPECT_THROW(piles::pileSheetRows(input({p}, {{"P1", "20000", "2000", "1", "1"}}), {0, 0}), piles::PileSheetStop);
  p = straightPile();
  p.f[piles::MainFootGrade] = "T";
  auto in = input({p}, {{"P1", "20000", "2000", "1", "1"}});
  std::erase_if(in.weights, [](const piles::UnitWeight& w) { return w.grade == "T"; });
  try {
    piles::pileSheetRows(in, {0, 0});
    ADD_FAILURE() << "no stop";
  } catch (const piles::PileSheetStop& e) {
    EXPECT_NE(std::string(e.what()).find("P1"), std::string::npos);
  }
  // 27 strengths cannot be lettered.
  std::vector<piles::PileRecord> list;
  std::vector<piles::TakeoffRecord> lines;
  for (int i = 0; i < 27; ++i) {
    list.push_back(straightPile("P" + std::to_string(i)));
    list.back().f[piles::Strength] = std::string(1, static_cast<char>('a' + i % 26)) + (i >= 26 ? "x" : "");
    lines.push_back({"P" + std::to_string(i), "20000", "2000", "1", "1"});
  }
  EXPECT_THROW(piles::pileSheetRows(input(list, lines), {0, 0}), piles::PileSheetStop);
}

namespace {

struct RunDb : tests::PileDb {
  RunDb() {
    pile(1, {{"記号", "P1"}, {"直径１", "1000"}, {"余盛り高さ", "500"}, {"主筋頭定着", "35D"}, {"主筋脚材種", "S"},
             {"主筋脚径", "25"}, {"主筋脚本数", "12"}, {"フープ脚材種", "S"}, {"フープ脚径", "13"}, {"フープ脚ピッチ", "150"}});
    line(1, "P1", "20000", "2000", "2");
  }
  piles::PileRunResult run(estimator::project::ScreenLocks& l) {
    return piles::Kui_Create(db, l, defs, "杭工事", {5, 3}, prompt);
  }
  std::string lock(int n) {
    return platform::db::asText(
        db.query("SELECT \"" + std::string(estimator::project::Haita_ColumnName(n)) + "\" FROM 物件排他")[0][0]);
  }
  int usedSheets() { return static_cast<int>(db.query("SELECT キー FROM 手拾い一覧 WHERE 使用 = 1").size()); }
  estimator::checks::ErrorDefinitions defs;
  estimator::project::ScreenLocks locks{db, "u1", prompt};
  estimator::project::ScreenLocks other{db, "u2", prompt};
};

}  // namespace

TEST(PileRun, WritesTheSheetWithItsLock) {
  RunDb d;
  const auto r = d.run(d.locks);
  ASSERT_EQ(r.outcome, piles::PileRunOutcome::Created) << r.message << (d.prompt.shown.empty() ? "" : d.prompt.shown.back().text);
  EXPECT_EQ(r.key, 1);
  EXPECT_EQ(d.usedSheets(), 1);
  const auto rows = estimator::earthwork::sheets::readSheet(d.db, estimator::earthwork::sheets::SheetKey(1));
  EXPECT_EQ(rowOf(rows, "杭脚").formula, "1.0*1.0*0.785*18.0*2");
  EXPECT_EQ(platform::db::asText(d.db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = 1")[0][0]), "u1");
  EXPECT_EQ(d.lock(57), "");
  EXPECT_EQ(d.lock(58), "");
}

TEST(PileRun, RefusalsAndFindingsLeaveNoSheet) {
  {  // Twenty sheets in use.
    RunDb d;
    d.db.exec("UPDATE 手拾い一覧 SET 使用 = 1");
    EXPECT_EQ(d.run(d.locks).outcome, piles::PileRunOutcome::NoSlot);
  }
  {  // Another user's open take-off blocks; the run takes nothing.
    RunDb d;
    ASSERT_TRUE(d.other.Haita_Set(58));
    const auto r = d.run(d.locks);
    EXPECT_EQ(r.outcome, piles::PileRunOutcome::Refused);
    EXPECT_NE(r.message.find("杭拾い"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("u2"), std::string::npos) << r.message;
    EXPECT_EQ(d.lock(57), "");
    EXPECT_EQ(d.usedSheets(), 0);
  }
  {  // The user's own open take-off does not block, and stays his.
    RunDb d;
    ASSERT_TRUE(d.locks.Haita_Set(58));
    EXPECT_EQ(d.run(d.locks).outcome, piles::PileRunOutcome::Created);
    EXPECT_EQ(d.lock(58), "u1");
    EXPECT_EQ(d.lock(57), "");
  }
  {  // Findings: rows kept, no slot used, locks free.
    RunDb d;
    d.db.exec("UPDATE 杭拾い SET 杭天端 = '21000'");
    const auto r = d.run(d.locks);
    EXPECT_EQ(r.outcome, piles::PileRunOutcome::Findings);
    EXPECT_EQ(r.message, piles::kInputErrorsText);
    EXPECT_EQ(platform::db::asText(d.db.query("SELECT エラーNO FROM 杭エラーリスト")[0][0]), "P90090");
    EXPECT_EQ(d.usedSheets(), 0);
    EXPECT_EQ(platform::db::asText(d.db.query("SELECT 名称 FROM 手拾い一覧 WHERE キー = 1")[0][0]), "");
    EXPECT_EQ(d.lock(57), "");
    EXPECT_EQ(d.lock(58), "");
  }
  {  // A statement failing at row 30: no sheet, no slot, locks free; the check's rows stay.
    RunDb d;
    d.db.exec("CREATE TRIGGER fail30 BEFORE INSERT ON 手拾い０１ WHEN NEW.キー = 30 BEGIN SELECT RAISE(ABORT, 'disk'); END");
    EXPECT_THROW(d.run(d.locks), std::exception);
    EXPECT_EQ(d.usedSheets(), 0);
    EXPECT_TRUE(d.db.query("SELECT * FROM 手拾い０１").empty());
    EXPECT_EQ(d.lock(57), "");
    EXPECT_EQ(d.lock(58), "");
    EXPECT_EQ(platform::db::asText(d.db.query("SELECT ＳＥＱ FROM 杭拾い")[0][0]), "1");
  }
}

// A refusal names the holder and what he is doing: a pile screen as a screen being edited, a job
// as a job under way, and the plan exchange by the name the user knows it by.
TEST(PileRun, ARefusalNamesTheHolderAndWhatHeIsDoing) {
  const std::pair<int, const char*> cases[] = {
      {57, "ユーザー名： ｢u2｣ が ｢杭リスト｣ 画面を編集中です。"},
      {58, "ユーザー名： ｢u2｣ が ｢杭拾い｣ 画面を編集中です。"},
      {36, "ユーザー名： ｢u2｣ が ｢計算｣ 処理中です。"},
      {38, "ユーザー名： ｢u2｣ が ｢印刷｣ 処理中です。"},
      {40, "ユーザー名： ｢u2｣ が ｢仕上建具取込｣ 処理中です。"},
      {43, "物件データ： ｢u2｣ が ｢伏図取込｣ 処理中です。"},
  };
  for (const auto& [held, text] : cases) {
    RunDb d;
    ASSERT_TRUE(d.other.Haita_Set(held));
    const auto r = d.run(d.locks);
    EXPECT_EQ(r.outcome, piles::PileRunOutcome::Refused) << held;
    EXPECT_EQ(r.message, text) << held;
  }
}
