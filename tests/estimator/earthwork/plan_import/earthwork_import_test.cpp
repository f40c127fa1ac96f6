/*
 * Checks the earthwork import against small tab-separated plan files and a database: the sheet
 * rows it makes, the totals and symbols that tie them together, the work tables it fills and the
 * messages it shows. Some tests call run(), which reads the files and writes the sheet in one go;
 * others call single steps and look at rows() directly. In those the readers go before the row
 * writers, because a run keeps settings, finished totals and written groups that later steps turn
 * into formulas. The from and to of a row count from 1 while rows() is indexed from 0, so rows[7]
 * is row 8.
 */
#include "estimator/earthwork/plan_import/earthwork_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/support/set_writer_states.h"

namespace {

using estimator::earthwork::sheets::SheetKey;
using estimator::earthwork::sheets::SheetRow;
using namespace estimator::earthwork::plan_import;
using tests::earthwork_import::ImportDb;
using tests::earthwork_import::tabs;

// A DK010 line: id, storey, area, X, Y, depth mm, -, perimeter, retaining, name, void, shape, -.
std::string overall(const std::string& area, const std::string& x, const std::string& y, const std::string& depthMm,
                    const std::string& perimeter = "0", const std::string& retaining = "0", const std::string& name = "",
                    const std::string& isVoid = "0", const std::string& shape = "0") {
  // Gives the thirteen fields the DK010 reader accepts; a line of another length is reported and
  // left out. Id and storey are fixed at 1, so a test that needs another storey builds its own
  // line.
  return tabs({"1", "1", area, x, y, depthMm, "", perimeter, retaining, name, isVoid, shape, ""});
}

// Returns the first row whose formula is exactly f, or nullptr. The pointer points into the vector
// passed in, so a result taken from a temporary such as t.sheet(1) may be compared within the same
// expression but not kept.
const SheetRow* rowWithFormula(const std::vector<SheetRow>& rows, const std::string& f) {
  for (const auto& r : rows)
    if (r.formula == f) return &r;
  return nullptr;
}

// Checks the text forms that rows are built from. Two decimals are rounded, so 2.456 gives 2.46;
// the three-decimal form still shows at least two, so 1.5 gives 1.50 and 1.234 stays whole. A
// value that rounds to zero loses its sign: -0.0001 gives 0.00 and not -0.00.
TEST(EarthworkImportTexts, NumbersMemosAndFormulas) {
  struct Case { double v; const char* two; const char* three; };
  for (const Case& c : {Case{1.5, "1.50", "1.50"}, Case{2, "2.00", "2.00"}, Case{1.234, "1.23", "1.234"},
                        Case{-0.25, "-0.25", "-0.25"}, Case{2.456, "2.46", "2.456"}, Case{-0.0001, "0.00", "0.00"}}) {
    EXPECT_EQ(twoDecimals(c.v), c.two) << c.v;
    EXPECT_EQ(threeDecimals(c.v), c.three) << c.v;
  }
  // The memo limit is 30 bytes, not characters. A longer text is cut at the limit, and a character
  // that would be split goes as a whole, so that no half of a double-byte character reaches the
  // sheet.
  EXPECT_EQ(importMemo(std::string(30, 'a')), std::string(30, 'a'));
  EXPECT_EQ(importMemo(std::string(31, 'a')), std::string(30, 'a'));
  // 29 single bytes and a double-byte character across byte 30: the character goes.
  EXPECT_EQ(importMemo(std::string(29, 'a') + "基"), std::string(29, 'a'));
  // A formula of 70 characters is kept, and one of 71 is replaced as a whole by kFormulaOverflow.
  // Cutting it as a memo is cut would leave a shorter formula that still looks valid but gives
  // another amount.
  EXPECT_EQ(importFormula(std::string(70, '1')), std::string(70, '1'));
  EXPECT_EQ(importFormula(std::string(71, '1')), std::string(kFormulaOverflow));
}

// Runs a whole import over four excavation records with a blank line among them, which is skipped
// without a message. The record flagged as void goes to the 空ｍ３ block and not to the excavation
// rows, and the three flagged as retaining also feed the 山留め block as perimeter times depth, for
// example 10.00*1.85.
TEST(EarthworkImportRun, OverallExcavationTotalsAndClosingRows) {
  ImportDb t;
  t.quietPlan();
  t.options(0, 0);
  t.file("DK010.CSV", {overall("20", "5", "4", "0", "24.5", "1", "A"), "", overall("6", "3", "2", "1850", "10", "1", "A"),
                       overall("1", "1", "1", "500", "8", "1", "B"), overall("6", "3", "2", "500", "0", "0", "空", "1")});
  // The flag is the first row's in key order, whatever order the rows went in.
  t.db.exec("INSERT INTO 計算情報 (キー, 基礎梁ハンチ長フラグ) VALUES (2, 2)");
  t.db.exec("INSERT INTO 計算情報 (キー, 基礎梁ハンチ長フラグ) VALUES (1, 1)");
  auto run = t.makeRun();
  ASSERT_TRUE(run.run(SheetKey(7)));
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const auto rows = t.sheet();
  struct Expect { const char* memo; const char* formula; const char* symbol; const char* unit; const char* from; const char* to; int element, account; };
  // The position in this list is the row number that from and to refer to, so a row added or taken
  // out moves the numbers of the blocks after it. The void row is the 35th, hence 35 to 35 in its
  // total; the two retaining rows of A are the 45th and 46th. A name is written on the first row
  // of its group, and a zero depth stands in brackets.
  const std::vector<Expect> want = {
      {"根切り", "", "", "", "", "", 0, 0},
      {"  総掘", "", "", "", "", "", 0, 0},
      {" ", "5.00*4.00*(0.00)", "", "m3", "", "", 0, 0},
      {" ", "3.00*2.00*1.85", "", "m3", "", "", 0, 0},
      {" ", "1.00*1.00*0.50", "", "m3", "", "", 0, 0},
      {"           （根切り合計）", "", "=NZ", "m3", "3", "5", 0, 20},
      {"", "", "", "", "", "", 0, 0},  // the skimming block: no skimmings
      {"", "", "", "", "", "", 0, 0},
      {"捨コンクリート", "", "", "", "", "", 0, 0},
      {"  基礎", "", "", "", "", "", 0, 0},  // the group headings, also without members
      {"  基礎大梁", "", "", "", "", "", 0, 0},
      {"  基礎小梁", "", "", "", "", "", 0, 0},
      {"  礎版", "", "", "", "", "", 0, 0},
      {"  土間", "", "", "", "", "", 0, 0},
      {"", "", "", "", "", "", 0, 0},
      {"    （捨コンクリート合計）", "", "=SZ", "m3", "", "", 0, 30},
      {"", "", "", "", "", "", 0, 0},
      {"砂利地業", "", "", "", "", "", 0, 0},
      {"    （基礎下合計）", "", "=JF", "m3", "", "", 0, 30},
      {"    （土間下合計）", "", "=JD", "m3", "", "", 0, 30},
      {"", "", "", "", "", "", 0, 0},
      {"床下防湿", "", "", "", "", "", 0, 0},
      {"    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15", "", "", "㎡", "", "", 5, 30},
      {"", "", "", "", "", "", 0, 0},
      {"床下断熱", "", "", "", "", "", 0, 0},
      {"    ｽﾀｲﾛﾌｫｰﾑ 厚30", "", "", "㎡", "", "", 5, 30},
      {"", "", "", "", "", "", 0, 0},
      {"床付け", "", "", "", "", "", 0, 0},
      {"    基礎下の地業面積より", "", "", "㎡", "", "", 6, 20},
      {"", "", "", "", "", "", 0, 0},
      {"ＧＬ下コンクリート", "", "", "", "", "", 0, 0},
      {"                 （合計）", "", "=GZ", "m3", "", "", 0, 0},
      {"", "", "", "", "", "", 0, 0},
      {"空ｍ３", "", "", "", "", "", 0, 0},
      {"    空", "3.00*2.00*0.50", "", "m3", "", "", 0, 0},
      {"                  （計）", "", "=KM", "m3", "35", "35", 0, 0},
      {"", "", "", "", "", "", 0, 0},
      {"埋戻し", "", "", "", "", "", 0, 0},
      {"    (根切り-地下構築物他)", "NZ-SZ-JF-JD-GZ-KM", "=U", "m3", "", "", 6, 20},
      {"", "", "", "", "", "", 0, 0},
      {"建設発生土", "", "", "", "", "", 0, 0},
      {"", "NZ-U", "", "m3", "", "", 6, 20},
      {"", "", "", "", "", "", 0, 0},
      {"山留め", "", "", "", "", "", 0, 0},
      {"    A", "24.50*0.00", "", "㎡", "", "", 0, 0},
      {"    ", "10.00*1.85", "", "㎡", "", "", 0, 0},
      {"    （計）A", "", "", "㎡", "45", "46", 6, 20},
      {"    B", "8.00*0.50", "", "㎡", "", "", 0, 0},
      {"    （計）B", "", "", "㎡", "48", "48", 6, 20},
      {"", "", "", "", "", "", 0, 0},  // the additional block's blank row (no master given)
  };
  // The sizes are compared with ASSERT because the loop indexes rows by the length of want; with
  // fewer rows it would read past the end.
  ASSERT_EQ(rows.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].memo, want[i].memo);
    EXPECT_EQ(rows[i].formula, want[i].formula);
    EXPECT_EQ(rows[i].symbol, want[i].symbol);
    EXPECT_EQ(rows[i].unit, want[i].unit);
    EXPECT_EQ(rows[i].from, want[i].from);
    EXPECT_EQ(rows[i].to, want[i].to);
    EXPECT_EQ(rows[i].element, want[i].element);
    EXPECT_EQ(rows[i].account, want[i].account);
  }
  EXPECT_EQ(run.haunchFlag(), 1);
  // This test writes no settings of its own: the 0.1 and the 0.05 come from the plan that
  // quietPlan sets up, already turned into metres.
  EXPECT_DOUBLE_EQ(run.glSlDifference(), 0.1);
  EXPECT_DOUBLE_EQ(run.standardConcrete(kFootings), 0.05);

  // A second import gives the same rows (nothing of the first one stays).
  t.db.exec("DELETE FROM 手拾い０７");
  auto again = t.makeRun();
  ASSERT_TRUE(again.run(SheetKey(7)));
  EXPECT_EQ(t.sheet().size(), rows.size());
  // The sheet rows were deleted by hand before this second run, but the work table was not. It
  // still holds four records and not eight, so the import empties the table itself before filling
  // it.
  EXPECT_EQ(t.db.query("SELECT COUNT(*) FROM 土工事総掘ＣＳＶ")[0][0], platform::db::Value(std::int64_t{4}));
}

// The excavation total is made in three ways. By part, its formula names the part's symbol NS. By
// depth, it spans the collection rows, which start at row 4, after two headings and the one
// excavation row. With neither option it starts at row 3, the excavation row itself.
TEST(EarthworkImportRun, ExcavationTotalByPartAndByDepth) {
  ImportDb t;
  t.quietPlan();
  t.file("DK010.CSV", {overall("20", "5", "4", "1200")});
  struct Case { int byDepth, byPart; std::vector<std::string> attributes; const char* total; const char* from; };
  for (const Case& c : {Case{0, 1, {}, "NS", ""}, Case{1, 0, {"SOUBORI", "SOUBORI", "H0.80", "H1.20", "R1.50"}, "", "4"},
                        Case{0, 0, {}, "", "3"}}) {
    t.options(c.byDepth, c.byPart);
    auto run = t.makeRun();
    run.readOptions();
    run.readOverallExcavations();
    run.headingRow("根切り");
    run.overallExcavation();
    // Depths come in unsorted and with 1.2 given twice, yet the collection rows are H0.80, H1.20
    // and R1.50: sorted, each depth once. A rubble depth is stored as metres times 10000, so 15000
    // is R1.50; this keeps it apart from an ordinary depth of 1.5 and puts it last.
    run.addDepth(1.2);
    run.addDepth(0.8);
    run.addDepth(1.2);
    run.addDepth(15000);
    run.excavationTotal();
    std::vector<std::string> attributes;
    for (const auto& r : run.rows())
      if (!r.attribute.empty()) attributes.push_back(r.attribute);
    SCOPED_TRACE(std::to_string(c.byDepth) + "/" + std::to_string(c.byPart));
    // The attributes are compared just for the by-depth case; the empty lists in the other two
    // cases are not an expectation.
    if (c.byDepth) {
      EXPECT_EQ(attributes, c.attributes);
    }
    const SheetRow& total = run.rows().back();
    EXPECT_EQ(total.symbol, "=NZ");
    EXPECT_EQ(total.formula, c.total);
    EXPECT_EQ(total.from, c.from);
  }
}

// The backfill formula names the totals marked as done, besides NZ and GZ, which are there even
// when none is marked. JU is bedding above ground level, which takes up no room in the pit, so it
// is taken off the deductions inside a bracket: NZ-(SZ+JD-JU)-GZ-RP. Without JU the deductions are
// written flat, with no bracket.
TEST(EarthworkImportRun, BackfillAndSurplusFormulas) {
  ImportDb t;
  struct Case { std::vector<Total> totals; bool rubble; const char* backfill; };
  for (const Case& c : {Case{{Total::ND, Total::SZ, Total::JF, Total::KM}, false, "NZ+ND-SZ-JF-GZ-KM"},
                        Case{{}, false, "NZ-GZ"}, Case{{Total::JU}, false, "NZ-(-JU)-GZ"},
                        Case{{Total::SZ, Total::JD, Total::JU}, true, "NZ-(SZ+JD-JU)-GZ-RP"}}) {
    // A fresh run for each case, because the done marks stay in a run and would carry over into
    // the next formula.
    auto run = t.makeRun();
    for (Total x : c.totals) run.setTotalDone(x);
    run.setWritten(Written::RP, c.rubble);
    run.backfill();
    EXPECT_EQ(run.rows().back().formula, c.backfill);
  }
  // The third option sends the whole excavation off site, so the surplus is NZ+ND with no backfill
  // U taken off, and the memo says so. It takes effect through readOptions, which must come before
  // surplus.
  t.options(0, 0, 1);
  auto run = t.makeRun();
  run.readOptions();
  run.setTotalDone(Total::ND);
  run.surplus();
  EXPECT_EQ(run.rows().back().formula, "NZ+ND");
  EXPECT_EQ(run.rows().back().memo, "      全量場外処分");
  // This run does not read the options, so the usual surplus applies: the excavation less the
  // backfill U, and less the fill M because that group is marked as written.
  auto fill = t.makeRun();
  fill.setWritten(Written::M);
  fill.surplus();
  EXPECT_EQ(fill.rows().back().formula, "NZ-U-M");
}

// A DK004 line must have exactly six fields: the lines with five and seven are each reported and
// dropped, while the line of blanks is passed over in silence. The remaining lines are still read,
// so one bad line does not lose the file.
TEST(EarthworkImportFiles, FieldCountsConversionsAndMissingFiles) {
  ImportDb t;
  t.file("DK004.CSV", {tabs({"1", "a", "1234", "50", "-500", ""}), tabs({"2", "a", "1", "2", "3"}), "   ",
                       tabs({"3", "a", "1", "2", "3", "", ""})});
  t.file("DK005.CSV", {tabs({"1", "F", "-500", "50", "100", "0", "3000", "2000", "500", "0", "0", "1", "0", "9"}),
                       tabs({"2", "F", "0", "50", "100", "0", "0", "0", "0", "0", "0", "0", "0", "7", "x"})});
  auto run = t.makeRun();
  run.readSlabsOnGround();
  ASSERT_EQ(run.slabsOnGround().size(), 1u);
  // field() counts from 1. Sizes are turned from millimetres into metres as the line is read, so
  // 1234 becomes 1.234 and -500 becomes -0.5, and later steps can put them into formulas without
  // converting again.
  EXPECT_EQ(run.slabsOnGround()[0].field(3), "1.234");
  EXPECT_EQ(run.slabsOnGround()[0].field(5), "-0.5");
  EXPECT_EQ(t.prompt.shown.size(), 2u);
  EXPECT_EQ(t.prompt.shown[0].text, "DK004.CSV TAB数不正");
  EXPECT_EQ(t.prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
  run.readFootingSlabs();
  ASSERT_EQ(run.footingSlabs().size(), 2u);
  EXPECT_EQ(run.footingSlabs()[0].field(14), "0");  // a 14-field line keeps "0"
  EXPECT_EQ(run.footingSlabs()[1].field(14), "7");
  // DK005 lines may have 14 or 15 fields. The fifteenth is dropped, so both kinds end up as 14
  // fields and later steps need not tell them apart.
  EXPECT_EQ(run.footingSlabs()[1].fields.size(), 14u);

  // The void row of a footing slab below ground.
  run.voidVolume();
  // The void row is built from fields 7 to 9 of the first slab, 3000, 2000 and 500 mm. No plan
  // record gives grid names here, so the memo is twelve blanks.
  ASSERT_NE(rowWithFormula(run.rows(), "3.00*2.00*0.50"), nullptr);
  EXPECT_EQ(rowWithFormula(run.rows(), "3.00*2.00*0.50")->unit, "");
  EXPECT_EQ(rowWithFormula(run.rows(), "3.00*2.00*0.50")->memo, std::string(12, ' '));

  t.prompt.shown.clear();
  run.readFootingDeductions();
  // A missing file does two things: it shows its own message at once and raises saveNotice, which
  // makes run() close with the request to save the plan drawing.
  EXPECT_TRUE(run.saveNotice());
  ASSERT_EQ(t.prompt.shown.size(), 1u);
  EXPECT_EQ(t.prompt.shown[0].text, "土工事伏図ﾌｧｲﾙ [DK007.CSV] が見つかりません．");
  EXPECT_EQ(t.prompt.shown[0].icon, estimator::shell::PromptIcon::Exclamation);

  // A line that is not Shift-JIS is reported like a wrong field count, the others read.
  {
    // The file is written in lower case and still found as DK008.CSV. The inner block closes the
    // stream, so that the bytes are on disk before the reader opens the file. Its first line has
    // 26 empty fields and is taken as a record, because tabs alone do not make a line blank; the
    // second is the first half of a double-byte character with nothing after it.
    std::ofstream out(t.folder / "dk008.csv", std::ios::binary);
    out << std::string(26 - 1, '\t') << "\r\n" << "\x82\r\n";
  }
  t.prompt.shown.clear();
  run.readContinuousDeductions();
  EXPECT_EQ(run.continuousDeductions().size(), 1u);
  ASSERT_EQ(t.prompt.shown.size(), 1u);
  EXPECT_NE(t.prompt.shown[0].text.find("DK008.CSV TAB数不正"), std::string::npos);
}

// One of three lines reaches the table: the second has too few fields, and the third is refused,
// and told, because its storey 123 is longer than the two characters the column holds. In the
// stored record the storey is padded to "1 " and the name of 50 characters is cut to 40.
TEST(EarthworkImportFiles, OverallExcavationTable) {
  ImportDb t;
  const std::string longName(50, 'n');
  t.file("DK010.CSV", {overall("12.345", "3", "2", "1500", "10", "0", longName, "0", "1"), "1\t2\t3",
                       tabs({"2", "123", "1", "1", "1", "1", "", "1", "0", "x", "0", "0", ""})});
  auto run = t.makeRun();
  run.readOverallExcavations();
  const auto rows = t.db.query("SELECT 面積, 根切り数量, 名称, 階 FROM 土工事総掘ＣＳＶ ORDER BY キー");
  ASSERT_EQ(rows.size(), 1u);
  // Shape 1 discards the area 12.345 given in the file, but the volume is still worked out from
  // the depth and the two sides.
  EXPECT_DOUBLE_EQ(platform::db::asDouble(rows[0][0]), 0);  // shape 1: no area
  EXPECT_DOUBLE_EQ(platform::db::asDouble(rows[0][1]), 9);  // 1.5 × 2 × 3
  EXPECT_EQ(platform::db::asText(rows[0][2]), std::string(40, 'n'));
  EXPECT_EQ(platform::db::asText(rows[0][3]), "1 ");
  EXPECT_TRUE(t.prompt.showedText("DK010.CSV TAB数不正"));
  EXPECT_TRUE(t.prompt.showedText("階：123"));
}

TEST(EarthworkImportInputs, ThicknessCountsStandardsAndLookups) {
  ImportDb t;
  // The standards by their own numbers: 1 footings, 5 slabs on ground, 6 continuous footings
  // (the groups number these two the other way round).
  t.file("P1.ini", {"[SoilStandInf]", "FndRtConcThk= 50 ", "EFlrRtConcThk=x", "AFndRtConcThk=70", "[SoilRup]", "RupDEHABA=300"});
  for (double c : {0.05, 0.05, 0.06, 0.075})
    t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 捨コンクリート厚, 砂利地業厚) VALUES (?1, 0, ?2, 0.1)",
              {platform::db::val(static_cast<int>(c * 1000)), platform::db::Value(platform::numeric::Currency::fromDouble(c))});
  t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 捨コンクリート厚, 砂利地業厚) VALUES (1, 0, 0, 0)");
  t.file("ラップル.CSV", {tabs({"F", "F1", "300"}), tabs({"F", "F2", "0"}), tabs({"N", "F2", "200"})});
  auto run = t.makeRun();
  run.readStandards();
  // Settings are in millimetres and may have blanks around them, so " 50 " gives 0.05. A value
  // that is not a number counts as 0, as does a rubble key that is not in the file.
  EXPECT_DOUBLE_EQ(run.standardConcrete(1), 0.05);
  EXPECT_DOUBLE_EQ(run.standardConcrete(5), 0);  // not a number
  EXPECT_DOUBLE_EQ(run.standardConcrete(6), 0.07);
  EXPECT_DOUBLE_EQ(run.rubbleSetting(0), 0.3);
  EXPECT_DOUBLE_EQ(run.rubbleSetting(1), 0);
  run.countThicknessGroups();
  // Counts the thicknesses that differ from the standard of their part. The 0.05 records match the
  // footing standard and the record of thickness 0 has no bedding, so neither counts; 0.075 counts
  // in its rounded form. The standards must therefore be read first.
  EXPECT_EQ(run.concreteCount(kFootings), 2);  // 0.06 and 0.08
  EXPECT_DOUBLE_EQ(run.rubbleValue("F", "F1"), 0.3);
  // A height of 0 in the list means no rubble, so F2 does not exist for kind F. For kind X, which
  // has no line of its own, F2 is found through the N line with 200.
  EXPECT_FALSE(run.rubbleExists("F", "F2"));
  EXPECT_TRUE(run.rubbleExists("X", "F2"));

  // A symbol is a letter for the material and part followed by a letter for the index, A for 0 up
  // to Z for 25. Gravel and blinding concrete of the same part have different first letters, so
  // their symbols cannot clash within a sheet.
  EXPECT_EQ(EarthworkImport::concreteSymbol(0, kFootings), "FA");
  EXPECT_EQ(EarthworkImport::gravelSymbol(0, kSlabsOnGround), "YA");
  EXPECT_EQ(EarthworkImport::concreteSymbol(25, kSlabsOnGround), "PZ");
}

// The import is all or nothing. A row that already has key 1 makes the writing of the sheet fail,
// and the message names that table. The record called old must then be back in the excavation
// table as well, so the work tables and the sheet have to stay in the same transaction.
TEST(EarthworkImportRun, AFailedWriteLeavesSheetAndTablesAsTheyWere) {
  ImportDb t;
  t.quietPlan();
  t.file("DK010.CSV", {overall("20", "5", "4", "1000")});
  t.db.exec("INSERT INTO 土工事総掘ＣＳＶ (キー, 名称) VALUES (9, 'old')");
  t.db.exec("INSERT INTO 手拾い０７ (キー, メモ) VALUES (1, 'kept')");  // the import's first key is taken
  auto run = t.makeRun();
  EXPECT_FALSE(run.run(SheetKey(7)));
  ASSERT_FALSE(t.prompt.shown.empty());
  EXPECT_NE(t.prompt.shown.back().text.find("手拾い０７"), std::string::npos);
  const auto sheet = t.sheet();
  ASSERT_EQ(sheet.size(), 1u);
  EXPECT_EQ(sheet[0].memo, "kept");
  EXPECT_EQ(platform::db::asText(t.db.query("SELECT 名称 FROM 土工事総掘ＣＳＶ")[0][0]), "old");
}

// The plan editor's calculation stopped while it put its files in place, by the state of its
// record: a writer still at work, one of another computer (whose end cannot be told here) and a
// record that is not a whole one (a damaged record, which is named) leave a set that may be mixed
// from two calculations, so nothing is read or written; the set of a writer that has ended (or of an earlier version, which named none)
// is finished as its record says and read whole, the new calculation's.
TEST(EarthworkImportRun, AnUnfinishedFileSetIsFinishedOnceItsWriterEndedElseRefused) {
  for (const tests::SetWriterState& c : tests::setWriterStates()) {
    SCOPED_TRACE(c.what);
    ImportDb t;
    t.quietPlan();
    // The two depths show which calculation was read: 1.00 in the formula would come from the file
    // in place, 1.85 from the .new file still waiting to replace it.
    t.file("DK010.CSV", {overall("20", "5", "4", "1000")});
    t.file("DK010.CSV.new", {overall("20", "5", "4", "1850")});
    std::ofstream(t.folder / estimator::earthwork::plan_import::kEarthworkSetRecord, std::ios::binary) << c.firstLine << "\nDK010.CSV\t1\n";
    t.db.exec("INSERT INTO 土工事総掘ＣＳＶ (キー, 名称) VALUES (9, 'old')");
    auto run = t.makeRun();
    EXPECT_EQ(run.run(SheetKey(1)), c.read);
    if (!c.read) {
      ASSERT_EQ(t.prompt.shown.size(), 1u);
      const std::string said = c.damaged ? "土工事ファイルを読み込めません。" + tests::damagedRecordWords(t.folder)
                                         : "書き込みが終わってから、もう一度実行してください";
      EXPECT_NE(t.prompt.shown[0].text.find(said), std::string::npos) << t.prompt.shown[0].text;
      EXPECT_TRUE(t.sheet(1).empty());
      EXPECT_EQ(platform::db::asText(t.db.query("SELECT 名称 FROM 土工事総掘ＣＳＶ")[0][0]), "old");
      // After a refusal both the record and the waiting file must still be there. They are what a
      // later import needs to finish the set once the writer has ended; removing either would
      // leave a mixed folder that nothing marks as such.
      EXPECT_TRUE(std::filesystem::exists(t.folder / estimator::earthwork::plan_import::kEarthworkSetRecord));
      EXPECT_TRUE(std::filesystem::exists(t.folder / "DK010.CSV.new"));
      continue;
    }
    EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
    EXPECT_NE(rowWithFormula(t.sheet(1), "5.00*4.00*1.85"), nullptr);
    // Once the set is finished its record must go, or the next import would take the folder for an
    // unfinished one again.
    EXPECT_FALSE(std::filesystem::exists(t.folder / estimator::earthwork::plan_import::kEarthworkSetRecord));
    EXPECT_FALSE(std::filesystem::exists(t.folder / "DK010.CSV.new"));
  }
}

TEST(EarthworkImportRun, MissingFilesCloseWithTheSaveNotice) {
  ImportDb t;
  auto run = t.makeRun();
  // Missing files do not stop the import: run() still succeeds and makes its sheet. Each one is
  // told by name as it is met, and the request to save the plan drawing comes last. DK010 is the
  // exception, since its absence is not reported.
  ASSERT_TRUE(run.run(SheetKey(1)));
  EXPECT_TRUE(t.prompt.showedText("[DK004.CSV] が見つかりません"));
  EXPECT_TRUE(t.prompt.showedText("[P1.ini] が見つかりません"));
  EXPECT_TRUE(t.prompt.showedText("[断面ﾘｽﾄ.csv]"));
  EXPECT_FALSE(t.prompt.showedText("DK010"));
  EXPECT_EQ(t.prompt.shown.back().text, "土工事伏図画面で、図面保存をしてください。");

  // Only DK010 missing: no message at all.
  ImportDb q;
  q.quietPlan();
  std::filesystem::remove(q.folder / "DK010.CSV");
  auto quiet = q.makeRun();
  ASSERT_TRUE(quiet.run(SheetKey(1)));
  EXPECT_TRUE(q.prompt.shown.empty());
}

TEST(EarthworkImportInputs, PlanFolderRefusesNamesThatClimb) {
  // A plan name must be one plain folder name. With .. the path would lead above the given folder,
  // and with a/b to a folder deeper down, so both throw before a path is returned.
  EXPECT_THROW(planFolder("/srv", ".."), std::invalid_argument);
  EXPECT_THROW(planFolder("/srv", "a/b"), std::invalid_argument);
  EXPECT_EQ(planFolder("/srv", "P1").filename(), "P1");
}

}  // namespace

namespace {

TEST(EarthworkImportExcavation, SkimmingAndRubbleRows) {
  ImportDb t;
  t.options(1, 1);
  t.db.exec("INSERT INTO 土工事すきとりＣＳＶ (キー, 礎版記号, 記号, Ｘ左通り名, Ｘ右通り名, Ｙ下通り名, Ｙ上通り名, すきとり長さＸ,"
            " すきとり長さＹ, 床厚, 仕上厚, 捨コンクリート厚, 砂利地業厚, ＧＬ床天端, 礎版厚, 根切り形状, 調整３Ｘ, 調整３Ｙ, 調整３Ｚ)"
            " VALUES (1, '', '', 'X1', 'X2', 'Y1', 'Y2', 2.5, 4, 0.15, 0.05, 0.05, 0.05, 0, 0, 1, 1, -0.5, 0.3)");
  t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, ラップル計算, 階, 記号, Ｘ方向通り名, Ｙ方向通り名, Ｘ方向基礎断面寸法,"
            " Ｙ方向基礎断面寸法, ラップル高さ, ラップル出幅, ラップル余幅, ラップルＸ, ラップルＹ)"
            " VALUES (1, 0, 1, '1', 'F1', 'X1', 'Y1', 2.0, 2.0, 1.5, 0.1, 0.3, 0, 0)");
  // The excavation depth is floor, finish, concrete and gravel together: 0.15+0.05+0.05+0.05 gives
  // 0.30. With shape 1 the sides 2.5 and 4 are written as one area, 10.00*1.00. The adjustment
  // gets a row of its own with its own sizes, and its negative side is put in brackets.
  auto run = t.makeRun();
  run.readOptions();
  run.skimmingRows(true);   // no footing-slab record: the heading only
  run.skimmingRows(false);
  run.skimmingTotal();
  run.rubbleExcavation();
  const auto& rows = run.rows();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].memo, "  礎版");
  EXPECT_EQ(rows[1].memo, "すきとり");
  // A record without a mark gets a question mark after the S, so that the row still shows that a
  // mark is absent.
  EXPECT_EQ(rows[2].memo, "    X1-X2 Y1-Y2   S?");
  EXPECT_EQ(rows[2].formula, "10.00*1.00*0.30");
  EXPECT_EQ(rows[2].attribute, "");  // skimming rows carry no depth
  EXPECT_EQ(rows[3].formula, "1.00*(-0.50)*0.30");
  EXPECT_EQ(rows[4].symbol, "=ND");
  EXPECT_EQ(rows[4].element, 5);
  EXPECT_EQ(rows[5].memo, "          (すきとり合計)");
  EXPECT_EQ(rows[5].formula, "ND");
  EXPECT_TRUE(run.totalDone(Total::ND));
  EXPECT_EQ(rows[6].memo, "  ラップル");
  // Each side of the rubble pit is the footing side plus both margins on both sides: 2.0 + 2*0.1 +
  // 2*0.3 = 2.80, and the height is 1.50. Unlike the skimming rows it carries its depth as an
  // attribute, because the by-depth option is on.
  EXPECT_EQ(rows[7].formula, "2.80*2.80*1.50");
  EXPECT_EQ(rows[7].attribute, "R1.50");
  EXPECT_EQ(rows[7].memo, "    X1 Y1         FF1");
  EXPECT_EQ(rows[8].symbol, "=NR");
  EXPECT_EQ(rows[8].from, "8");
  EXPECT_EQ(rows[8].element, 1);
  ASSERT_EQ(run.depths().size(), 1u);
  EXPECT_DOUBLE_EQ(run.depths()[0], 15000);
  EXPECT_EQ(run.excavationFirst(), 8);
}

}  // namespace

namespace {

// Collects the formulas that are not empty, so headings and blank rows do not disturb the
// comparison. The from given here is an index into rows(), counted from 0, not a sheet row number.
std::vector<std::string> formulas(const EarthworkImport& run, std::size_t from = 0) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < run.rows().size(); ++i)
    if (!run.rows()[i].formula.empty()) out.push_back(run.rows()[i].formula);
  return out;
}

// Where the standards of a material are all equal, the groups are gathered into one bracket times
// that thickness, as in (A+E)*0.05. Where one differs, each group gets its own product. Gravel is
// split into foundations and slabs on ground, so E goes to JD and not to JF.
TEST(EarthworkImportBedding, SummaryTotals) {
  struct Case {
    std::vector<std::string> ini;
    std::vector<Written> groups;
    const char* concrete;
    const char* foundations;
    const char* slabs;
  };
  const std::vector<std::string> all = {"FndRtConcThk=50", "AFndRtConcThk=50", "BmLgRtConcThk=50", "BmShRtConcThk=50",
                                        "BFlrRtConcThk=50", "EFlrRtConcThk=50", "FndRtGrvThk=100", "AFndRtGrvThk=100",
                                        "BmLgRtGrvThk=100", "BmShRtGrvThk=100", "BFlrRtGrvThk=100", "EFlrRtGrvThk=100"};
  std::vector<std::string> mixed = all;
  // Element 2 is the concrete of B and element 11 the gravel of E. E is not among the groups
  // written in the mixed case, yet its 150 is enough to turn the gravel formula into
  // A*0.10+B*0.10: the comparison covers the standards of unwritten groups too.
  mixed[2] = "BmLgRtConcThk=100";
  mixed[11] = "EFlrRtGrvThk=150";
  for (const Case& c : {Case{all, {Written::A, Written::E}, "(A+E)*0.05", "(A)*0.10", "E*0.10"},
                        Case{all, {Written::A, Written::D}, "(A+D)*0.05", "(A+D)*0.10", ""},
                        Case{mixed, {Written::A, Written::B}, "A*0.05+B*0.10", "A*0.10+B*0.10", ""},
                        Case{all, {}, "", "", ""}}) {
    ImportDb t;
    std::vector<std::string> ini = {"[SoilStandInf]"};
    ini.insert(ini.end(), c.ini.begin(), c.ini.end());
    t.file("P1.ini", ini);
    auto run = t.makeRun();
    run.readStandards();
    for (Written w : c.groups) run.setWritten(w);
    run.concreteTotals();
    run.gravelTotals();
    const auto& rows = run.rows();
    ASSERT_EQ(rows.size(), 6u);  // blank, SZ, blank, heading, JF, JD
    EXPECT_EQ(rows[1].symbol, "=SZ");
    EXPECT_EQ(rows[1].formula, c.concrete);
    EXPECT_EQ(rows[1].account, 30);
    EXPECT_EQ(rows[3].memo, "砂利地業");
    EXPECT_EQ(rows[4].symbol, "=JF");
    EXPECT_EQ(rows[4].formula, c.foundations);
    EXPECT_EQ(rows[5].symbol, "=JD");
    EXPECT_EQ(rows[5].formula, c.slabs);
    // The totals count as done even when their formula is empty. Their rows and symbols are in the
    // sheet, so the backfill formula may name them and finds an amount of nothing.
    EXPECT_TRUE(run.totalDone(Total::SZ) && run.totalDone(Total::JF) && run.totalDone(Total::JD));
  }
}

TEST(EarthworkImportBedding, PerThicknessRowsAndDetailedTotal) {
  ImportDb t;
  t.file("P1.ini", {"[SoilStandInf]", "FndRtConcThk=50", "AFndRtConcThk=60"});
  t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 捨コンクリート厚, 砂利地業厚) VALUES (1, 0, 0.05, 0), (2, 0, 0.1, 0)");
  t.db.exec("INSERT INTO 土工事オプション (キー, 地業部位別) VALUES (1, 1)");
  auto run = t.makeRun();
  run.readStandards();
  run.readOptions();
  run.countThicknessGroups();
  ASSERT_EQ(run.concreteCount(kFootings), 1);
  ASSERT_TRUE(run.hasConcreteGroups());
  // The keys join the group letter and the thickness. Each gets a collection row that gathers the
  // volume rows with the same attribute, and then a symbol row pointing at that collection row, so
  // FA covers row 1 and FB row 2.
  run.addThicknessKey("A0.05", "0.05");
  run.addThicknessKey("A0.10", "0.10");
  run.thicknessGroupRows(kFootings);
  // Two collection rows first, then the two symbol rows over them.
  ASSERT_EQ(run.rows().size(), 4u);
  EXPECT_EQ(run.rows()[0].attribute, "A0.05");
  EXPECT_EQ(run.rows()[0].symbol, "->");
  EXPECT_EQ(run.rows()[2].symbol, "=FA");
  EXPECT_EQ(run.rows()[2].from, "1");
  EXPECT_EQ(run.rows()[3].symbol, "=FB");
  EXPECT_EQ(run.rows()[3].to, "2");
  run.setWritten(Written::A);
  run.setWritten(Written::AR);
  run.concreteTotals();
  // The footings have a thickness besides their standard, so they are priced per thickness through
  // FA and FB. The continuous footings have none and keep the plain AR times their standard of
  // 0.06.
  EXPECT_EQ(formulas(run, 4), (std::vector<std::string>{"FA*0.05", "FB*0.10", "AR*0.06"}));
  EXPECT_EQ(run.rows()[5].memo, "    (捨ｺﾝ)独立基礎");
  EXPECT_EQ(run.rows()[7].memo, "    (捨ｺﾝ)連続基礎");
  // 地業部位別 1: the per-class rows over each group's volume rows.
  EXPECT_EQ(run.rows()[9].memo, "    （基礎計）");
  EXPECT_EQ(run.rows()[9].from, "6");
  EXPECT_EQ(run.rows()[9].to, "7");
  EXPECT_EQ(run.rows()[10].memo, "    （連続基礎計）");
  EXPECT_EQ(run.rows()[10].element, 1);
  const SheetRow& total = run.rows().back();
  EXPECT_EQ(total.symbol, "=SZ");
  EXPECT_EQ(total.from, "6");
  EXPECT_EQ(total.to, "8");
  // The concrete total uses up the collected symbols. If they stayed, the next total made from the
  // same list would name them again.
  EXPECT_TRUE(run.thicknessSymbols().empty());
}

}  // namespace

namespace {

// The margin p is added at both ends of each side: 1.2+0.2 and 1.5+0.2 give (1.40+1.70)*2. Shape A
// counts half of its first side, so 2.4 gives the same result. An unknown shape gives a row of
// asterisks, which shows in the sheet where an amount of 0 would go unnoticed.
TEST(EarthworkImportFormwork, FootingPerimetersAndTheItemsTotals) {
  struct Case { const char* shape; double a, b, c, d, p; const char* formula; };
  for (const Case& c : {Case{"", 1.2, 1.5, 0, 0, 0.1, "(1.40+1.70)*2"}, Case{"A", 2.4, 1.5, 0, 0, 0.1, "(1.40+1.70)*2"},
                        Case{"E", 2.0, 1.0, 0, 1.0, 0, "(2.00+1.00)*2"}, Case{"B", 2.0, 0, 1, 1, 0.1, "(0.00+0.20)*2"},
                        Case{"Z", 1, 1, 1, 1, 0, "****************************************"}}) {
    EXPECT_EQ(EarthworkImport::footingPerimeter(c.shape, c.a, c.b, c.c, c.d, c.p), c.formula) << c.shape;
  }
  ImportDb t;
  t.file("P1.ini", {"[SoilStandInf]", "FndRtConcThk=50"});
  t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  t.db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１) VALUES (1, 1, 'F1', '', 1.2, 1.5)");
  t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分, 階, 記号, Ｘ方向通り名, Ｙ方向通り名, 出幅, 捨コンクリート厚, 砂利地業厚)"
            " VALUES (1, 0, '1F', 'F1', 'X1', 'Y1', 0.1, 0.05, 0), (2, 0, '1', 'F9', 'X1', 'Y1', 0.1, 0.05, 0)");
  t.db.exec("INSERT INTO 土工事オプション (キー, 止め型枠有無, 地業部位別) VALUES (1, 1, 1)");
  auto run = t.makeRun();
  run.readFloors();
  run.readListIndexes();
  run.readStandards();
  run.readOptions();
  run.blindingFormwork();
  // F9 is not in the footing list, so it is told and gets no row, and the work goes on with the
  // others. F1 is found although its record says 1F and the list is keyed by storey code 1, which
  // is why the storeys are read before the lookup.
  EXPECT_TRUE(t.prompt.showedText("基礎リストがありません。 階ｺｰﾄﾞ：1 記号：F9"));
  EXPECT_EQ(t.prompt.shown.back().icon, estimator::shell::PromptIcon::Exclamation);
  const auto& rows = run.rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].memo, "捨コン止め型枠");
  EXPECT_EQ(rows[2].memo, "  基礎");
  EXPECT_EQ(rows[3].formula, "(1.40+1.70)*2");
  EXPECT_EQ(rows[3].memo, "    X1 Y1         FF1");
  EXPECT_EQ(rows[4].symbol, "=KA");
  EXPECT_EQ(rows[4].unit, "ｍ");
  EXPECT_EQ(rows[5].formula, "KA");
  EXPECT_EQ(rows[5].account, 30);

  // The below-GL total names the groups that were written.
  auto gl = t.makeRun();
  gl.belowGlConcrete();
  EXPECT_EQ(gl.rows().back().formula, "");
  Hooks hooks;
  // The hooks stand in for the member groups. The index given to belowGlRow picks the letter of
  // the subtotal, 0 for GA and 4 for GE, and a group without rows gets no subtotal and no place in
  // the GZ formula.
  hooks.belowGlFootings = [](EarthworkImport& r) { r.belowGlRow(0, SheetRow{}); };
  hooks.belowGlFootingSlabs = [](EarthworkImport& r) { r.belowGlRow(4, SheetRow{}); };
  EarthworkImport hooked(t.db, t.prompt, t.folder, "P1", hooks);
  hooked.belowGlConcrete();
  const auto& g = hooked.rows();
  EXPECT_EQ(g.back().formula, "GA+GE");
  EXPECT_EQ(g.back().symbol, "=GZ");
  EXPECT_EQ(g[3].symbol, "=GA");
  EXPECT_EQ(g[3].from, "3");
  EXPECT_EQ(g[3].to, "3");
}

}  // namespace

namespace {

// A floor record of the plan's floor file: id, 0, -, mark, -, storey, -, grid X, grid Y, …, X, Y.
std::string floorRecord(const std::string& id, const std::string& mark, const std::string& x, const std::string& y) {
  // The record has 86 fields, most of them empty, and the positions here count from 0. The sizes
  // at 14 and 15 are in millimetres.
  std::vector<std::string> f(86);
  f[0] = id;
  f[1] = "0";
  f[3] = mark;
  f[5] = "1F";
  f[7] = "X1";
  f[8] = "Y1";
  f[14] = x;
  f[15] = y;
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
  return s;
}

TEST(EarthworkImportSoil, FillAboveTheSlabsBedding) {
  ImportDb t;
  t.quietPlan();
  t.file("P1.ini", {"[SoilStandInf]", "EFlrRtESizeThk=30"});
  t.file("断面リスト.CSV", {tabs({"S", "S1", "1F", "150", ""})});
  t.file("P1_床.CSV", {floorRecord("7", "S1", "5000", "4000"), floorRecord("8", "S1", "5000", "4000")});
  t.file("DK004.CSV", {tabs({"7", "a", "800", "50", "100", ""}), tabs({"8", "a", "330", "50", "100", ""})});
  t.db.exec("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES ('S1', 1)");
  auto run = t.makeRun();
  run.readOptions();
  run.readSlabsOnGround();
  run.readPlanResults();
  run.fill();
  EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  const auto& rows = run.rows();
  ASSERT_EQ(rows.size(), 4u);  // blank, heading, one fill row (0.33 is no fill), subtotal
  EXPECT_EQ(rows[1].memo, "盛土");
  // The fill is what remains of the slab's height above ground after the slab and the layers below
  // it: 0.80-0.15-0.05-0.10-0.03 = 0.47. For slab 8 the same layers use up its 0.33 exactly, and a
  // remainder of 0 writes no row.
  EXPECT_EQ(rows[2].formula, "5.00*4.00*0.47");
  EXPECT_EQ(rows[2].memo, "    X1 Y1         SS1");  // "S" and the mark
  EXPECT_EQ(rows[3].symbol, "=M");
  EXPECT_EQ(rows[3].element, 5);
  EXPECT_EQ(rows[3].account, 20);
  EXPECT_TRUE(run.written(Written::M));

  // Without the settings file: its message and no rows.
  std::filesystem::remove(t.folder / "P1.ini");
  auto bare = t.makeRun();
  bare.fill();
  EXPECT_TRUE(bare.rows().empty());
  EXPECT_TRUE(t.prompt.showedText("[P1.ini] が見つかりません"));
}

}  // namespace

namespace {

TEST(EarthworkImportSoil, AboveGlBeddingAndTheBackfillItFeeds) {
  ImportDb t;
  auto run = t.makeRun();
  run.aboveGlBedding();
  EXPECT_TRUE(run.rows().empty());  // no pairs: nothing, and no JU
  // A pair is a memo with its finished formula, kept in the run until aboveGlBedding writes the
  // block. Writing the block marks JU as done, and this is what makes the backfill below add the
  // volume back through -(-JU).
  run.addAboveGlPair("    X1 Y1         S1", "5.00*4.00*0.10");
  run.aboveGlBedding();
  ASSERT_EQ(run.rows().size(), 4u);
  EXPECT_EQ(run.rows()[1].memo, "ＧＬ上土間地業体積");
  EXPECT_EQ(run.rows()[2].formula, "5.00*4.00*0.10");
  EXPECT_EQ(run.rows()[3].symbol, "=JU");
  EXPECT_EQ(run.rows()[3].from, "3");
  run.backfill();
  EXPECT_EQ(run.rows().back().formula, "NZ-(-JU)-GZ");
}

}  // namespace

namespace {

TEST(EarthworkImportTexts, ApostrophesAndOverflowReadBack) {
  ImportDb t;
  t.quietPlan();
  // The retaining flag must be set, as the name is looked for in the memo of the 山留め block. The
  // apostrophe has to come through both the work table and the sheet, where it would end the text
  // early if it were put into an SQL statement as it is.
  t.file("DK010.CSV", {overall("6", "3", "2", "500", "8", "1", "O'Neil")});
  auto run = t.makeRun();
  ASSERT_TRUE(run.run(SheetKey(3)));
  bool found = false;
  for (const auto& r : t.sheet(3)) found = found || r.memo == "    O'Neil";
  EXPECT_TRUE(found);
}

}  // namespace

namespace {

// The plan settings file is one of the plan folder's files, whose names compare without regard
// to case: every reader of it finds it under any case of its name.
TEST(EarthworkImportInputs, TheSettingsFileIsFoundWhateverTheCaseOfItsName) {
  for (const char* name : {"P1.INI", "p1.ini", "P1.Ini"}) {
    ImportDb t;
    t.quietPlan();
    // The settings file that quietPlan wrote goes first; otherwise a file system that tells case
    // apart would hold two files matching the name, and the test could pass on the wrong one.
    std::filesystem::remove(t.folder / "P1.ini");
    t.file(name, {"[SoilStandInf]", "SoilGlLine=150", "FndRtConcThk=50", "EFlrRtOSizeThk=100"});
    auto run = t.makeRun();
    ASSERT_TRUE(run.run(SheetKey(1))) << name;
    EXPECT_TRUE(t.prompt.shown.empty()) << name << ": " << t.prompt.shown.front().text;
    EXPECT_DOUBLE_EQ(run.standardConcrete(1), 0.05) << name;
    EXPECT_DOUBLE_EQ(run.glSlDifference(), 0.15) << name;
  }
}

// The GL–SL difference of the plan settings: a key without a value is a key not found, and a
// value that is no number is told and counts as 0, never read in part or in silence.
TEST(EarthworkImportFiles, GroundLevelDifferenceEmptyOrNoNumberIsTold) {
  const std::string notFound = "[P1.ini] より GL－SL差 を取得できませんでした";
  struct Case {
    const char* line;
    double difference;
    std::string notice;  // "" none
  };
  // Blanks around the value are dropped and the sign is kept, so " -75 " gives -0.075. A value of
  // blanks alone is the same as a missing key. 12abc must not be read as 12, since a partly read
  // level would shift the heights without anyone noticing.
  const Case cases[] = {
      {"SoilGlLine=150", 0.15, ""},
      {"SoilGlLine= -75 ", -0.075, ""},
      {"SoilGlLine=", 0, notFound},
      {"SoilGlLine=   ", 0, notFound},
      {"OtherKey=1", 0, notFound},
      {"SoilGlLine=abc", 0, "[P1.ini] SoilGlLine の値が数値ではありません：abc"},
      {"SoilGlLine=12abc", 0, "[P1.ini] SoilGlLine の値が数値ではありません：12abc"},
  };
  for (const Case& c : cases) {
    ImportDb t;
    t.file("DK009.CSV", {});
    t.file("P1.ini", {"[SoilStandInf]", c.line});
    auto run = t.makeRun();
    // The ground level difference is read along with the beam deductions. The empty DK009.CSV
    // keeps the message about a missing file out of the way, so the one message counted below is
    // about the setting.
    run.readBeamDeductions();
    EXPECT_DOUBLE_EQ(run.glSlDifference(), c.difference) << c.line;
    if (c.notice.empty()) {
      EXPECT_TRUE(t.prompt.shown.empty()) << c.line << ": " << t.prompt.shown.front().text;
      continue;
    }
    ASSERT_EQ(t.prompt.shown.size(), 1u) << c.line;
    EXPECT_EQ(t.prompt.shown[0].text, c.notice) << c.line;
    EXPECT_EQ(t.prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ") << c.line;
    EXPECT_EQ(t.prompt.shown[0].icon, estimator::shell::PromptIcon::Critical) << c.line;
    // A faulty setting does not raise saveNotice, unlike a missing file such as DK007.CSV.
    EXPECT_FALSE(run.saveNotice()) << c.line;
  }
}

}  // namespace
