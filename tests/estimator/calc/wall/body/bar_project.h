#pragma once
// The wall project of the body-bar tests (tests/estimator/calc/wall/body/body_bars_test.cpp
// describes it): bars measured only, the seeded bar names, anchorage 40d and laps 45d.
#include <string>

#include "estimator/calc/wall/body/body_bars.h"
#include "estimator/data/seed.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"

namespace tests {

// Vertical rows: 径, 長さ, 定着左 (top), 定着右 (bottom), 継手箇所, 継手長さ, 合計長さ, 本数, 個所, 倍数, 数量.
inline const char* kBarColumns =
    "鉄筋径, 鉄筋長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋数量";

struct BarProject : WallProject {
  BarProject() {
    setMeasuring(0, 0, 1);
    conn().exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(conn(), *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
    conn().exec("UPDATE 壁基準 SET 普通主定着タイプ = 2, 普通主定着径倍 = 40, 普通主継手タイプ = 2, 普通主継手径倍 = 45, "
                "縦主筋計算タイプ = 0, 本数算出タイプ = 0, 本数割付タイプ = 0");
  }
  void wall(const Fields& list = {}) {
    Fields f{{"ＳＷＴ", s("S")},       {"縦筋外径１", n(13)}, {"縦筋外材種１", s("A")}, {"縦筋外ピッチ", n(200)},
             {"横筋外径１", n(10)},    {"横筋外材種１", s("A")}, {"横筋外ピッチ", n(200)}};
    for (const auto& x : list) f.push_back(x);
    addWall(4, "W1", f);
  }
  void line(const Fields& takeoff = {}) {
    Fields f{{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}};
    for (const auto& x : takeoff) f.push_back(x);
    addLine("W1", "3 ", "  3600", f);
  }
  void runBars() {
    const estimator::shell::KizamiBand band;
    band_ = band;
    run(false, estimator::calc::wall::body::wallBodyBars(caches().tekkinMeisyo, band_));
  }
  std::vector<std::string> bars(const char* names) {
    return dump(std::string("SELECT ") + kBarColumns + " FROM 計算 WHERE 部材コード = 3 AND 鉄筋名称 IN (" + names + ") ORDER BY 連番");
  }
  std::vector<std::string> vertical() { return bars("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 IN (1, 2, 3)"); }
  std::vector<std::string> horizontal() { return bars("SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 IN (4, 5, 6)"); }
  // The rows of a bar item of the wall: 材種コード, then the bar columns.
  std::vector<std::string> item(int k) {
    return dump(std::string("SELECT 材種コード, ") + kBarColumns +
                " FROM 計算 WHERE 部材コード = 3 AND 鉄筋名称 = (SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = " +
                std::to_string(k) + ") ORDER BY 連番");
  }
  estimator::shell::KizamiBand band_;
};

}  // namespace tests
