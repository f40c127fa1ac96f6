// The slab step of the check run, 床チェック, on a 30-storey project: 1,000 floor marks with a
// one-by-one take-off line and a slab take-off row each, 200 general floors, 200 haunch marks
// with two footing-slab rows each and 300 void marks, a fault in a tenth of the rows. The step
// under each floor method (one by one; data take-offs), against the bare SQLite cost of reading
// the tables that method checks row by row and inserting the same error rows, at the given scale
// and at twice the rows, measured as bench/support/check_step_bench.h describes. (Under either method
// the step reads only the first row of the tables the method does not use.)
//
// Usage: bench_floor_checks [scale] [runs] [folder]
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/check_step_bench.h"
#include "estimator/checks/floor_checks.h"

using bench::checks::padLeft;
using bench::checks::padRight;
using platform::db::Connection;
using Fields = bench::checks::RowAdder::Fields;

namespace {

void fillCommon(Connection& db) {
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1)");
  for (int code = 1; code <= 9; ++code)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{code}, code == 1 ? std::string("F") : code == 9 ? std::string("S") : "E" + std::to_string(code),
             std::int64_t{code == 9 ? 2 : 1}});
  for (int k = 1; k <= 30; ++k)
    db.exec("INSERT INTO 階基準 (キー, ＳＥＱ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (?1, ?2, 'A5', ?3, '  ', ' 3500')",
            {std::int64_t{k}, padLeft(std::to_string(k), 4), padLeft(std::to_string(k), 2)});
}

std::string storey(int k) { return padLeft(std::to_string(k), 2); }

// A floor-list record: slab <mark> (member " ", or "T" for a footing slab) over storeys
// first..first+5, the top middle bars given; a fault left-aligns the thickness.
Fields slab(const std::string& mark, int first, bool fault, const char* member = " ") {
  return {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}, {"部位", member}, {"記号", padRight(mark, 8)}, {"階１", storey(first)},
          {"階２", storey(first + 5)}, {"コンクリート強度", "A"}, {"ＳＷＥ", "S"}, {"床種別", " "}, {"短辺上中央材種１", "1"},
          {"短辺上中央径１", "13"}, {"短辺上中央ピッチ", "200"}, {"長辺上中央材種１", "1"}, {"長辺上中央径１", "13"},
          {"長辺上中央ピッチ", "200"}, {"厚", fault ? "150 " : " 150"}, {"型枠種別", "1"}};
}

// A void-list record with bars at every position; a fault gives a second diameter that is no size.
Fields voidRow(const std::string& mark, int first, bool fault) {
  Fields f{{"部位", "V"}, {"記号", padRight(mark, 8)}, {"階１", storey(first)}, {"階２", storey(first + 5)}, {"ボイド厚", " 250"}};
  for (const char* face : {"短辺上端", "短辺下端", "長辺上端", "長辺下端"})
    for (const char* p : {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"})
      for (const auto& [n, v] : {std::pair{"材種１", "1"}, {"径１", "13"}, {"本数１", "2"}, {"ピッチ", "200"}})
        f.emplace_back(std::string(face) + p + n, v);
  f.emplace_back("短辺上端Ａ径２", fault ? "14" : "  ");
  f.emplace_back("短辺上端Ａ本数２", fault ? "1" : " ");
  return f;
}

// An S7 line header for the slab on its first storey, its edges given by dimensions; a fault
// right-aligns an edge member.
Fields s7Line(const std::string& mark, int first, bool fault) {
  Fields f{{"区分Ｓ７", "S7"}, {"部位", " "}, {"記号", padRight(mark, 8)}, {"階１", storey(first)}, {"符号", " "},
           {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}};
  for (const char* e : {"Ｘ１", "Ｘ２", "Ｙ１", "Ｙ２"}) {
    f.emplace_back(std::string(e) + "定着指示", " ");
    f.emplace_back(std::string(e) + "部位", fault && std::string(e) == "Ｘ１" ? " G" : "  ");
    f.emplace_back(std::string(e) + "寸法記号", "     200");
  }
  return f;
}

void fillFloors(Connection& db, int scale) {
  bench::checks::RowAdder rows(db);
  const int floors = 1000 * scale, generals = 200 * scale, haunches = 200 * scale, voids = 300 * scale;
  int key = 0;
  auto keyed = [&](Fields f) {
    ++key;
    f.emplace_back("キー", std::to_string(key));
    f.emplace_back("ＳＥＱ", padLeft(std::to_string(key % 10000), 4));
    return f;
  };
  for (int i = 1; i <= floors; ++i) rows.add("床一般リスト", keyed(slab("S" + std::to_string(i), 1 + i % 20, i % 10 == 0)));
  for (int i = 1; i <= haunches; ++i)
    rows.add("床一般リスト", keyed(slab("FS" + std::to_string(i), 1 + i % 20, false, "T")));
  for (int i = 1; i <= generals; ++i)
    rows.add("床汎用リスト", keyed({{"区分Ｓ３", "S3"}, {"記号", padRight("H" + std::to_string(i), 8)}, {"階１", storey(1 + i % 20)},
                                   {"厚", i % 10 == 0 ? "150 " : " 150"}, {"資料面積", "   100"}}));
  for (int i = 1; i <= haunches; ++i)
    rows.add("礎版ハンチリスト", keyed({{"区分Ｓ４", "S4"}, {"記号", padRight("FS" + std::to_string(i), 8)}, {"階１", storey(1 + i % 20)},
                                       {"底辺", "300"}, {"高さ", i % 10 == 0 ? "30 " : "300"}}));
  for (int i = 1; i <= voids; ++i) rows.add("ボイドリスト", keyed(voidRow("V" + std::to_string(i), 1 + i % 20, i % 10 == 0)));
  // Take-offs: an S7 line with a deduction row per slab, an S9 row per slab, two S8 rows per
  // footing slab.
  for (int i = 1; i <= floors; ++i) {
    rows.add("床１本拾い", keyed(s7Line("S" + std::to_string(i), 1 + i % 20, i % 10 == 0)));
    rows.add("床１本拾い", keyed({{"区分Ｓ７", "S7"}, {"符号", "-"}, {"Ｘ方向", "  1000"}, {"Ｙ方向", "  1000"}}));
    rows.add("スラブ拾い", keyed({{"区分Ｓ９", "S9"}, {"記号", padRight("S" + std::to_string(i), 8)}, {"階１", storey(1 + i % 20)},
                                  {"階２", storey(3 + i % 20)}, {"レベルコード", i % 10 == 0 ? "2" : "1"}, {"Ｘ方向", "  6000"},
                                  {"Ｙ方向", "  5000"}}));
  }
  for (int i = 1; i <= haunches; ++i) {
    const std::string mark = padRight("FS" + std::to_string(i), 8);
    rows.add("礎版拾い", keyed({{"区分Ｓ８", "S8"}, {"記号", mark}, {"階", storey(1 + i % 20)}, {"レベルコード", "1"},
                               {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}}));
    rows.add("礎版拾い", keyed({{"区分Ｓ８", "S8"}, {"記号", mark}, {"階", "  "}, {"レベルコード", i % 10 == 0 ? "1" : "2"},
                               {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}}));
  }
}

// The floor method of the run, 計算情報.床計算.
std::function<void(Connection&)> method(int m) {
  return [m](Connection& db) {
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, オムニア厚５) VALUES (1, 0, ?1, 0)", {std::int64_t{m}});
  };
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench::checks::Step> steps{
      {"one by one", {"床一般リスト", "礎版ハンチリスト", "床１本拾い", "ボイドリスト"}, estimator::checks::Yuka_Check, method(3)},
      {"data", {"床一般リスト", "床汎用リスト", "礎版ハンチリスト", "礎版拾い", "スラブ拾い", "ボイドリスト"}, estimator::checks::Yuka_Check,
       method(2)},
  };
  return bench::checks::runCheckBench(argc, argv, "floor_checks",
                                      [](Connection& db, int size) {
                                        fillCommon(db);
                                        fillFloors(db, size);
                                      },
                                      steps);
}
