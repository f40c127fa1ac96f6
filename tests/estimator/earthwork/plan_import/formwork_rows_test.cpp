// The blinding formwork of the footings and continuous footings without an earthwork part and
// of the foundation beams, written by a whole import and read back from its sheet.
#include <gtest/gtest.h>

#include "estimator/earthwork/plan_import/member_rows.h"
#include "tests/estimator/earthwork/plan_import/import_run.h"

namespace formwork_rows_test {

using namespace estimator::earthwork::plan_import;
using platform::db::val;
using tests::earthwork_import::block;
using tests::earthwork_import::formulasOf;
using tests::earthwork_import::kSubtotal;
using tests::earthwork_import::memosOf;
using tests::earthwork_import::planRecord;
using tests::earthwork_import::tabs;
using Strings = std::vector<std::string>;

const std::string kTotal = std::string(9, ' ') + "（止め型枠合計）";

// The blinding formwork asked for with subtotals, every member kind with a standard blinding
// thickness.
struct Plan : tests::earthwork_import::ImportedPlan {
  Plan() {
    file("P1.ini", {"[SoilStandInf]", "SoilGlLine=100", "FndRtConcThk=50", "AFndRtConcThk=50", "BmLgRtConcThk=50",
                    "BmShRtConcThk=50"});
    db.exec("INSERT INTO 土工事オプション (キー, 止め型枠有無, 地業部位別) VALUES (1, 1, 1)");
  }
  void footingList(const std::string& mark, double a, double b) {
    db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１) VALUES (1, 1, ?1, '', ?2, ?3)",
            {val(mark), val(a), val(b)});
  }
  void beamList(int element, const std::string& mark, double width, double depth) {
    db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁成) VALUES (?1, 1, ?2, ?3, ?4)",
            {val(element), val(mark), val(width), val(depth)});
  }
  void beam(int key, Values v) {
    insert("土工事基礎梁ＣＳＶ", merged({{"キー", val(key)}, {"データ区分", val(0)}, {"階", val("1F")}, {"通り名", val("X1")},
                                        {"左端通り名", val("Y1")}, {"右端通り名", val("Y2")}, {"梁巾", val(0.4)}, {"梁成", val(0.9)}},
                                       v));
  }
  std::vector<SheetRow> formwork() {
    rows = tests::earthwork_import::importedSheet(*this);
    return block(rows, "捨コン止め型枠", kTotal);
  }
  std::string total() const { return formulaAt(kTotal); }
};

// A DK007 / DK008 / DK009 line: its id and its projection in millimetres at field `at` (from 1).
std::string deduction(std::size_t fields, const std::string& id, std::size_t at, const std::string& projection) {
  return planRecord(fields, {{0, id}, {at - 1, projection}});
}

TEST(EarthworkFormworkRows, FootingsAndContinuousFootingsWithoutAnEarthworkPart) {
  Plan t;
  t.footingList("F7", 1.2, 1.5);
  t.footingList("F9", 1.0, 1.0);
  t.footingList("N1", 0.6, 0);
  t.footingList("N2", 0.6, 0);
  auto footing = [](const std::string& id, const std::string& mark) {
    return planRecord(22, {{0, id}, {3, mark}, {4, "1"}, {6, "X2"}, {7, "Y2"}});
  };
  t.file("P1_基礎.CSV", {footing("12", "F7"), footing("13", "F8"), footing("15", "F9")});
  auto continuous = [](const std::string& id, const std::string& mark) {
    return planRecord(30, {{0, id}, {3, mark}, {4, "1"}, {7, "X3"}, {8, "Y3"}, {9, "5000"}});
  };
  t.file("P1_連続基礎.CSV", {continuous("21", "N1"), continuous("22", "N2")});
  t.file("DK007.CSV", {deduction(28, "12", 14, "100"), deduction(28, "13", 14, "100"), deduction(28, "14", 14, "100"),
                       deduction(28, "15", 14, "100")});
  t.file("DK008.CSV", {deduction(26, "21", 12, "100"), deduction(26, "22", 12, "100")});
  // F9 and N2 stand on rubble.
  t.file("ラップル.CSV", {tabs({"F", "F9", "1500", ""}), tabs({"N", "N2", "1000", ""})});
  const auto rows = t.formwork();
  EXPECT_EQ(formulasOf(rows), (Strings{"", "(1.40+1.70)*2", "0", "(0.80+5.20)*2", "0", "", "", ""}));
  const std::string x2 = "    X2 Y2" + std::string(7, ' ') + "  ", x3 = "    X3 Y3" + std::string(7, ' ') + "  ";
  EXPECT_EQ(memosOf(rows),
            (Strings{"  基礎", x2 + "FF7", x2 + "FF9", x3 + "FN1", x3 + "FN2", kSubtotal, "  基礎大梁", "  基礎小梁"}));
  EXPECT_EQ(rows[5].symbol, "=KA");
  EXPECT_EQ(std::stoi(rows[5].to) - std::stoi(rows[5].from), 3);
  EXPECT_EQ(t.total(), "KA");
  // A record missing from the plan, a mark missing from the list: told, no row.
  EXPECT_TRUE(t.prompt.showedText("ＲＣ基礎データが見つかりません"));
  EXPECT_TRUE(t.prompt.showedText("基礎リストがありません。 階ｺｰﾄﾞ：1 記号：F8"));
}

// A beam record of the plan's beam file: id, kind, mark, storey 1F, grids X3/Y3/Y4, sizes in mm.
std::string beamRecord(const std::string& id, const std::string& kind, const std::string& mark,
                       std::vector<std::pair<std::size_t, std::string>> more = {}) {
  more.insert(more.end(), {{0, id}, {2, kind}, {3, mark}, {5, "1F"}, {9, "X3"}, {10, "Y3"}, {11, "Y4"}, {14, "5000"}});
  return planRecord(182, more);
}

TEST(EarthworkFormworkRows, FoundationBeamsOfBothSources) {
  Plan t;
  t.beamList(4, "B2", 0.3, 0.6);
  // A girder with both ends on footings: the end term n·(width + 2·projection).
  t.beam(1, {{"部位", val("FG")}, {"記号", val("G1")}, {"スパン長", val(6.0)}, {"左芯ずれ寸法", val(0.2)}, {"右芯ずれ寸法", val(0.2)},
             {"左接続タイプ", val("F")}, {"右接続タイプ", val("F")}, {"出幅", val(0.1)}, {"左基礎取合寸法", val(0.5)},
             {"右基礎取合寸法", val(0.5)}});
  t.beam(2, {{"部位", val("B ")}, {"記号", val("B1")}, {"スパン長", val(4.0)}});
  t.beam(3, {{"部位", val("G ")}, {"記号", val("G2")}, {"スパン長", val(3.0)}, {"右基礎取合寸法", val(0.25)}});
  t.beam(4, {{"部位", val("FG")}, {"記号", val("G3")}, {"スパン長", val(3.0)}, {"データ区分", val(1)}});
  t.file("P1_梁.CSV", {beamRecord("41", "FB", "B2", {{30, "F"}, {33, "300"}}), beamRecord("42", "FG", "G9")});
  t.file("DK009.CSV", {deduction(40, "41", 28, "100"), deduction(40, "42", 28, "100"), deduction(40, "43", 28, "100")});
  const auto rows = t.formwork();
  const std::string g1 = "    X1 Y1-Y2      ", g3 = "    X3 Y3-Y4      ";
  EXPECT_EQ(formulasOf(rows), (Strings{"", "", "(5.80-0.50-0.50)*2+1.20", "(3.00-0.25)*2", "", "", "4.00*2",
                                       "(5.10-0.30)*2+0.50", ""}));
  EXPECT_EQ(memosOf(rows), (Strings{"  基礎", "  基礎大梁", g1 + "FGG1", g1 + "GG2", kSubtotal, "  基礎小梁", g1 + "BB1",
                                    g3 + "FBB2", kSubtotal}));
  EXPECT_EQ(rows[4].symbol, "=KB");
  EXPECT_EQ(rows[4].element, 2);
  EXPECT_EQ(rows[8].symbol, "=KC");
  EXPECT_EQ(rows[8].element, 3);
  EXPECT_EQ(t.total(), "KB+KC");
  // The beam without a list entry and the line without a record are told in each kind's pass.
  std::size_t list = 0, record = 0;
  for (const auto& p : t.prompt.shown) {
    list += p.text == "梁リストがありません。 階ｺｰﾄﾞ：1F 記号：G9";
    record += p.text == "ＲＣ梁データが見つかりません";
  }
  // The bedding and below-GL passes tell them too; the formwork's share is two of each.
  EXPECT_EQ(list % 2, 0u);
  EXPECT_GE(list, 2u);
  EXPECT_GE(record, 2u);
}

TEST(EarthworkFormworkRows, SidesAlongAFlushFootingSlab) {
  struct Case {
    const char* name;
    std::string leftLevel, rightLevel, slabLevel, run;  // mm; run: the slab's length along the beam
    double depth, concrete;                             // beam depth, slab's floor-data thickness
    std::string formula;
  };
  // Beam 6 m between centres, no junctions, on the left the footing slab 31.
  const std::vector<Case> cases = {
      {"flush", "-100", "-100", "-700", "2000", 0.9, 0.3, "6.00*2-2.00"},
      // -0.1 - 0.2 and -0.15 - 0.15 are the same bottom, though not as doubles.
      {"flush in exact decimals", "-150", "-150", "-100", "2000", 0.15, 0.2, "6.00*2-2.00"},
      {"capped at the length", "-100", "-100", "-700", "7000", 0.9, 0.3, "6.00*2-6.00"},
      {"slab bottom higher", "-100", "-100", "-600", "2000", 0.9, 0.3, "6.00*2"},
      {"ends at two levels", "-100", "-200", "-700", "2000", 0.9, 0.3, "6.00*2"},
      {"no run", "-100", "-100", "-700", "0", 0.9, 0.3, "6.00*2"},
  };
  for (const Case& c : cases) {
    Plan t;
    t.beam(1, {{"部位", val("FG")}, {"記号", val("G1")}, {"スパン長", val(6.0)}, {"梁成", val(c.depth)}, {"ＩＤコード", val(21)}});
    t.file("P1_梁.CSV", {beamRecord("21", "FG", "G1", {{28, c.leftLevel}, {29, c.rightLevel}, {151, "31"}, {179, c.run}})});
    t.file("P1_礎版.CSV", {planRecord(75, {{0, "31"}, {1, "0"}, {3, "1"}, {5, "1F"}, {33, c.slabLevel}})});
    t.db.exec("INSERT INTO 床資料計算 (部位コード, 階コード１, 階コード２, 記号, コンクリート面積比) VALUES (2, 1, 1, '1', ?1)",
              {val(c.concrete)});
    const auto rows = block(t.formwork(), "  基礎大梁", kSubtotal);
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0].formula, c.formula) << c.name;
  }
}

TEST(EarthworkFormworkRows, NoStandardThicknessGivesOnlyTheTotal) {
  Plan t;
  t.file("P1.ini", {"[SoilStandInf]", "SoilGlLine=100"});
  t.beam(1, {{"部位", val("FG")}, {"記号", val("G1")}, {"スパン長", val(6.0)}});
  EXPECT_TRUE(t.formwork().empty());
  EXPECT_EQ(t.total(), "");
}

}  // namespace formwork_rows_test
