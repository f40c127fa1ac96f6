// Two records worked by hand through the whole misc step. 雑拾い: a girder record G1 over storeys 1
// and 2 (codes 2 and 3), multiple 2, with a concrete and formwork line, a bar, a gas-pressure
// joint, a wire tie (past a comment row), a slit, a plate and a mechanical joint. 雑拾いＡ: an
// exterior-works record under 部位 80 with concrete, a slit and a plate. Every row of every table
// is checked; a rerun and the take-off stored in reverse give the same tables.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/misc/misc_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::s;

void takeoff(tests::MiscProject& p) {
  p.addMisc({{"部位", s("G ")}, {"記号", s("G1")}, {"階１", s(" 1")}, {"階２", s(" 2")}, {"場所名", s("X1")}, {"倍数", s(" 2")},
             {"ＩＤ", s("    7")}, {"コンクリートＨ", s(" 200")}, {"コンクリートＷ", s("  300")}, {"コンクリートＬ", s(" 5000")},
             {"型枠Ｗ", s("  300")}, {"型枠Ｌ", s(" 5000")}, {"型枠倍数", s(" 2")}});
  p.addMisc({{"名称", s("CB ")}, {"径１", s("13")}, {"鉄筋長さ", s(" 3000")}, {"定着長さ", s(" 40D")}, {"継手長さ", s("40D2")},
             {"継手箇所", s(" 15")}, {"真数", s("  4")}});
  p.addMisc({{"部材種別", s("G")}, {"径１", s("25")}, {"径２", s("22")}, {"継手箇所", s(" 15")}, {"真数", s("  4")}});
  p.addMisc({{"部位", s("**")}, {"記号", s("comment")}});
  p.addMisc({{"部材種別", s("5")}, {"鉄筋長さ", s(" 2400")}, {"個所", s(" 3")}});
  p.addMisc({{"部材種別", s("S")}, {"鉄筋長さ", s(" 3000")}, {"定着長さ", s(" 150")}});
  p.addMisc({{"部材種別", s("P")}, {"径１", s("13")}, {"真数", s("  4")}, {"個所", s(" 2")}});
  p.addMisc({{"部材種別", s("K")}, {"スパイラル指示", s("N")}, {"径１", s("19")}, {"鉄筋符号", s("-")}});
  p.addMisc({{"部位", s("80")}, {"記号", s("E1")}, {"階１", s(" F")}, {"場所名", s("GATE")}, {"コンクリートＨ", s(" 100")},
             {"コンクリートＷ", s(" 1000")}, {"コンクリートＬ", s(" 2000")}},
            "雑拾いＡ");
  p.addMisc({{"部材種別", s("H")}, {"鉄筋長さ", s(" 1500")}, {"定着長さ", s(" 120")}, {"継手長さ", s("  15")}}, "雑拾いＡ");
  p.addMisc({{"部材種別", s("P")}, {"径１", s("13")}, {"鉄筋符号", s("-")}}, "雑拾いＡ");
}

const char* kRows =
    "SELECT 連番, 部位コード, 集計元部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 通り倍数, 部材コード, 資料拾い, "
    "拾い用紙番号, ＩＤコード, 躯体区分コード, PC区分コード, "
    "CASE 部材コード WHEN 1 THEN コンクリート強度 || ':' || コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || '×' || "
    "コンクリート個所 || '×' || コンクリート倍数 || '=' || コンクリート数量 "
    "WHEN 2 THEN 型枠種別 || ':' || 型枠巾 || '×' || 型枠長さ || '×' || 型枠個所 || '×' || 型枠倍数 || '=' || 型枠数量 "
    "WHEN 3 THEN 鉄筋名称 || ':' || 鉄筋タイプ || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || '(' || 定着長さ左 || '/' || "
    "定着長さ右 || ') ' || 継手箇所 || '×' || 継手長さ || ' T' || 鉄筋合計長さ || ' S' || 定尺換算長さ || ' ×' || 鉄筋本数 || '×' || "
    "鉄筋個所 || '×' || 鉄筋倍数 || '=' || 鉄筋数量 "
    "WHEN 4 THEN ガス圧径小 || '/' || ガス圧径大 || ' ' || ガス圧本数１ || '×' || ガス圧本数２ || '×' || ガス圧個所 || '×' || ガス圧倍数 || "
    "'=' || ガス圧数量 "
    "WHEN 6 THEN ワイヤーコード || ' ' || ワイヤー本数１ || '×' || ワイヤー本数２ || '×' || ワイヤー個所 || '×' || ワイヤー倍数 || '=' || "
    "ワイヤー数量 "
    "WHEN 7 THEN 機械式鉄筋タイプ || 機械式材種コード || 機械式径小 || '/' || 機械式径大 || ' ' || 機械式本数１ || '×' || 機械式本数２ || "
    "'×' || 機械式個所 || '×' || 機械式倍数 || '=' || 機械式数量 END, 構造土間フラグ FROM ";

const char* kSlits = "SELECT * FROM ";
const char* kPlates = "SELECT * FROM ";

struct Tables {
  Lines building, exterior, slits, exteriorSlits, plates, exteriorPlates, skipped;
  bool operator==(const Tables&) const = default;
};

Tables tablesOf(tests::MiscProject& p) {
  return {p.dump(std::string(kRows) + "計算 ORDER BY 連番"),
          p.dump(std::string(kRows) + "外構計算 ORDER BY 連番"),
          p.dump(std::string(kSlits) + "壁スリット ORDER BY ＮＯ"),
          p.dump(std::string(kSlits) + "外構壁スリット ORDER BY ＮＯ"),
          p.dump(std::string(kPlates) + "定着プレート計算 ORDER BY 連番"),
          p.dump(std::string(kPlates) + "外構定着プレート計算 ORDER BY 連番"),
          p.skipped()};
}

TEST(MiscStepFixture, EveryRowAsWorkedByHand) {
  tests::MiscProject p;
  takeoff(p);
  p.runMisc();
  const Tables t = tablesOf(p);
  // 部位 "G " is element 7, a horizontal one (the stored letters' blank does not count), so
  // 垂直水平指示 1 and a blank strength is the storey's horizontal one, "B". 通り倍数 2, 資料拾い 2
  // (a beam), ＩＤ 7. Per storey (2, then 3) the writers run in their order.
  const Lines storey2{
      // 0.2 × 0.3 × 5.0 × 1 × 2 = 0.60.
      "1|7|7|2|1|'G1'|'   1'|'X1'|2|1|2|11|7|1|0|'B:0.2×0.3×5×1×2=0.6'|NULL",
      // 0.3 × 5.0 × 2 × 2 = 6.00; a blank kind is "1".
      "2|7|7|2|1|'G1'|'   1'|'X1'|2|2|2|11|7|1|0|'1:0.3×5×2×2=6'|NULL",
      // D13 of "B" is "E" (物件概要５); 40D = 13 × 40 = 0.52; 40D2 = 2 × 0.52 = 1.04; 継手箇所 " 15"
      // = 1.5; T = 3.00 + 0.52 + 1.04 × 1.5 = 5.08; × 4 bars × 1 × 2 = 40.64.
      "3|7|7|2|1|'G1'|'   1'|'X1'|2|3|2|11|7|1|0|'CB:0E13 3+0.52(0.52/0) 1.5×1.04 T5.08 S0 ×4×1×2=40.64'|NULL",
      // 25 and 22: 22/25, 1.5 joints a bar × 4 bars × 1 × 2 = 12.
      "4|7|7|2|1|'G1'|'   1'|'X1'|2|4|2|11|7|1|0|'22/25 1.5×4×1×2=12'|NULL",
      // Wire "5" past the comment row: its length 2.4 × 1 × 3 places × 2 = 14.40.
      "5|7|7|2|1|'G1'|'   1'|'X1'|2|6|2|11|7|1|0|'5 2.4×1×3×2=14.4'|NULL",
      // D19 "-": −1 joint × 1 × 1 × 2 = −2; "N" is type 3; no 物件概要５ row for D19: " ".
      "6|7|7|2|1|'G1'|'   1'|'X1'|2|7|2|11|7|1|0|'3 19/19 -1×1×1×2=-2'|NULL",
  };
  Lines building = storey2;
  for (std::size_t k = 0; k < storey2.size(); ++k) {
    std::string line = storey2[k];
    line.replace(0, line.find('|'), std::to_string(k + 7));
    line.replace(line.find("|2|1|"), 5, "|3|1|");
    building.push_back(line);
  }
  EXPECT_EQ(t.building, building);
  // 部位 80: 外構計算 under code 80; 0.1 × 1.0 × 2.0 = 0.20; 通り倍数 1, 資料拾い 3, no ID.
  EXPECT_EQ(t.exterior, (Lines{"1|80|80|1|0|'E1'|'   1'|'GATE'|1|1|3|11|NULL|1|0|'A:0.1×1×2×1×1=0.2'|NULL"}));
  // The slit: 3.0 long, 1 place × 2, wall " 150", the fixed thickness 20; one a storey.
  EXPECT_EQ(t.slits, (Lines{"1|7|2|'G1'|'X1'|0|3|2|' 150'|' '|20|7|1|0|0", "2|7|3|'G1'|'X1'|0|3|2|' 150'|' '|20|7|1|0|0"}));
  // Horizontal, its own thickness 15.
  EXPECT_EQ(t.exteriorSlits, (Lines{"1|80|1|'E1'|'GATE'|1|1.5|1|' 120'|' '|15|NULL|1|0|0"}));
  // Under "G" the plate is a beam's (1): the horizontal strength "B", D13 "E"; 4 × (2 × 2) = 16.
  EXPECT_EQ(t.plates, (Lines{"1|7|2|1|'G1'|'   1'|'X1'|8|0|'E'|13|4|4|16|1|0|0", "2|7|3|1|'G1'|'   1'|'X1'|8|0|'E'|13|4|4|16|1|0|0"}));
  // "-" and no count: −1 × 1 = −1; not a beam: "A", D13 "D".
  EXPECT_EQ(t.exteriorPlates, (Lines{"1|80|1|0|'E1'|'   1'|'GATE'|8|0|'D'|13|-1|1|-1|1|0|0"}));
  EXPECT_EQ(t.skipped, Lines{});
}

TEST(MiscStepFixture, RerunAndReversedInputGiveTheSameTables) {
  tests::MiscProject a, b, c;
  for (auto* p : {&a, &b, &c}) takeoff(*p);
  a.runMisc();
  b.runMisc();
  c.runMisc(true);
  EXPECT_EQ(tablesOf(a), tablesOf(b));
  EXPECT_EQ(tablesOf(a), tablesOf(c));
}

}  // namespace
