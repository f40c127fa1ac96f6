// One deck slab record over two storeys followed into every table the step writes; a rerun and
// the take-off stored in reverse give the same bytes.
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using tests::OneByOneProject;
using V = std::vector<std::string>;
using tests::m;
using tests::s;

// Both storeys need their own girder row, since addBeam writes one storey at a time while the
// floor data spans 3 to 4. The two lines with a blank mark continue the first, so all three form
// one record.
void deckRecord(OneByOneProject& p) {
  p.setStripFlag(1);
  p.setThresholds("0.5", "0.5", "0.5");
  p.addBeam(7, 3, "G1", "0.3", 5);
  p.addBeam(7, 4, "G1", "0.3", 5);
  p.addFloorData("DS1", 3, 4, {{"床種別コード", std::int64_t{3}}, {"かかり代", m("0.05")}, {"減厚分", m("0.03")},
                               {"コンクリート面積比", m("0.14")}, {"メッシュ材種", std::int64_t{4}}, {"記号印刷", s("1")}});
  // Ｙ１ and Ｙ２ are free edges (X). Ｘ１ rests on girder G1, whose full 0.3 m lengthens the concrete
  // to 6.3 m.
  p.addLine("DS1", "3", "4", "6000", "4500",
            {{"場所名", s("X1-X2/Y1-Y2")}, {"Ｘ１部位", s("G")}, {"Ｘ１寸法記号", s("G1")}, {"Ｙ１定着指示", s("X")},
             {"Ｙ２定着指示", s("X")}, {"型枠上", s("2")}, {"ＩＤ", s("    7")}, {"高所分底Ｘ", s(" 6000")}, {"高所分底Ｙ", s(" 4500")}});
  // With Ｘ１隣接床有無 set, half the girder counts: 3 + 0.15 = 3.15 m, and the strip is 0.15 - 0.05 =
  // 0.1 m wide, against 0.3 - 0.05 = 0.25 m for the first piece.
  p.addLine("", "", "", "3000", "2000", {{"個所", s(" 2")}, {"Ｘ２定着指示", s("X")}, {"Ｘ１隣接床有無", s("1")},
                                         {"Ｘ１部位", s("G")}, {"Ｘ１寸法記号", s("G1")}});
  // At 1 m² the opening exceeds the 0.5 thresholds, so it is deducted.
  p.addLine("", "", "", "1000", "1000", {{"符号", s("-")}});
}

// SELECT * takes in 連番 too, so a comparison also fails when the numbering or the order of the rows
// differs.
V everything(OneByOneProject& p) {
  V out;
  for (const char* sql : {"SELECT * FROM 計算 ORDER BY 連番", "SELECT * FROM 止め型枠 ORDER BY 連番", "SELECT * FROM 高所 ORDER BY 連番"})
    for (auto& line : p.dump(sql)) out.push_back(line);
  return out;
}

TEST(OneByOneFixture, ADeckRecordIntoEveryTable) {
  OneByOneProject p;
  deckRecord(p);
  p.run();
  // Per storey: net concrete (0.14 less 0.03 over 39.95 m²), the pieces on their supports, the
  // strips over the girder, bottom formwork on the bearings, top formwork on the supports, side
  // formwork along the free edges, mesh.
  const V storey{"1|0|0.11|1|39.95|1|4.39",  "1|1|6.3|4.5|1|1|28.35",  "1|1|3.15|2|1|2|12.6", "1|1|-1|1|1|1|-1",
                 "1|0|0.03|1|1.53|1|0.05",   "1|1|0.25|4.5|1|1|1.13",  "1|1|0.1|2|1|2|0.4",   "2|0|6.1|4.5|0|1|27.45",
                 "2|0|3.05|2.1|0|2|12.81",   "2|0|-1|1|0|1|-1",        "2|0|6.3|4.5|0|1|28.35", "2|0|3.15|2|0|2|12.6",
                 "2|0|-1|1|0|1|-1",          "2|0|0.1|12|0|1|1.2",     "2|0|0.1|2|0|2|0.4",   "6|0|28.35|1|0|1|28.35",
                 "6|0|6.3|2|0|1|12.6",       "6|0|-1|1|0|1|-1"};
  V both = storey;
  both.insert(both.end(), storey.begin(), storey.end());
  EXPECT_EQ(p.rows(), both);
  // 通り倍数 is 3: one piece plus two, the opening left out.
  EXPECT_EQ(p.dump("SELECT DISTINCT 拾い用紙番号, 部位コード, 集計元部位コード, 階コード, 記号, プルーフＳＥＱ, 通り倍数, 記号印刷, "
                   "ＩＤコード, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ, 階コード元 FROM 計算 ORDER BY 連番"),
            (V{"4|9|9|3|'DS1'|'   1'|3|'1'|7|1|0|0|NULL|3", "4|9|9|3|'DS1'|'   1'|3|'1'|NULL|1|0|0|NULL|3",
               "4|9|9|3|'DS1'|'   1'|3|NULL|7|1|0|0|NULL|3", "4|9|9|4|'DS1'|'   1'|3|'1'|7|1|0|0|NULL|4",
               "4|9|9|4|'DS1'|'   1'|3|'1'|NULL|1|0|0|NULL|4", "4|9|9|4|'DS1'|'   1'|3|NULL|7|1|0|0|NULL|4"}));
  // 周長 is 2 × (6 + 4.5) = 21 and 小口長さ the two free 6 m edges. The second piece shows the place and
  // ＩＤ of the record's first line, and the opening gets no row.
  EXPECT_EQ(p.dump("SELECT * FROM 止め型枠 ORDER BY 連番"),
            (V{"1|1|9|3|'DS1'|'X1-X2/Y1-Y2'|6000|4500|21|12|1|150|7", "2|1|9|3|'DS1'|'X1-X2/Y1-Y2'|3000|2000|10|2|2|150|7",
               "3|1|9|4|'DS1'|'X1-X2/Y1-Y2'|6000|4500|21|12|1|150|7", "4|1|9|4|'DS1'|'X1-X2/Y1-Y2'|3000|2000|10|2|2|150|7"}));
  EXPECT_EQ(p.dump("SELECT * FROM 高所 ORDER BY 連番"),
            (V{"1|9|3|'DS1'|'X1-X2/Y1-Y2'|27|1|1|'6.00*4.50'", "2|9|4|'DS1'|'X1-X2/Y1-Y2'|27|1|1|'6.00*4.50'"}));
}

TEST(OneByOneFixture, RerunAndReversedStorageDumpTheSame) {
  OneByOneProject p;
  deckRecord(p);
  p.run();
  const V first = everything(p);
  p.clearResults();
  p.run();
  EXPECT_EQ(everything(p), first);

  OneByOneProject reversed;
  deckRecord(reversed);
  reversed.run({}, true);
  EXPECT_EQ(everything(reversed), first);
  // Without this, empty dumps would compare equal and the test would pass on nothing.
  EXPECT_FALSE(first.empty());
}

}  // namespace
