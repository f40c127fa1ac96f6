#pragma once
// The settings of 0 used as a divisor that fail the beam step through the program's run, as the
// column and foundation steps do: the run's outcome is failed (code 4, the beam stage named), the
// text names the setting, the mark and the storey, and no result row is left. Each case starts
// from the beam project with bars of the golden dumps; the embedded and the server tests check
// the same outcome.
#include <gtest/gtest.h>

#include <vector>

#include "bench/calc_projects.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"

namespace tests::zero_divisor {

struct ZeroCase {
  const char* name;
  std::vector<const char*> sql;  // what makes the setting 0
  const char* setting;           // the setting the failure names
};

inline const ZeroCase kZeroCases[] = {
    {"StockLength", {"UPDATE 物件概要６ SET 鉄筋大 = 0"}, "物件概要６の鉄筋大（定尺長さ）が 0 です"},
    {"SpiralWeight",
     {"UPDATE 梁リスト索引 SET スター中央形式 = 4, スター外端形式 = 4, スター内端形式 = 4",
      "UPDATE 梁基準 SET スパイラル継手タイプ = 1, スパイラル重量 = 0", "INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 10, 0.56)"},
     "梁基準のスパイラル重量が 0 です"},
    {"LengthStepOfBand1", {"UPDATE 計算情報 SET 定尺計算有無 = 1, 鉄筋実長１ = 99, 鉄筋きざみ１ = 0"}, "計算情報の鉄筋きざみ１が 0 です"},
    {"LengthStepOfBand3",
     {"UPDATE 計算情報 SET 定尺計算有無 = 1, 鉄筋実長１ = 1, 鉄筋きざみ１ = 0.1, 鉄筋実長２ = 2, 鉄筋きざみ２ = 0.1, 鉄筋実長３ = 99, 鉄筋きざみ３ = 0"},
     "計算情報の鉄筋きざみ３が 0 です"},
};

// The beam project with the case's setting of 0.
inline void fill(platform::db::Connection& project, const ZeroCase& c) {
  bench::fillBeamProject(project, 1, true);
  project.exec("UPDATE 階基準 SET コンクリート垂直 = 'A', コンクリート水平 = 'B'");
  for (const char* sql : c.sql) project.exec(sql);
}

// Runs the project and checks the outcome.
inline void runAndCheck(platform::db::Connection& project, const ZeroCase& c) {
  const tests::CalcDump d = tests::runAndDump(project);
  EXPECT_EQ(d.outcome.rfind("4 梁計算: ", 0), 0u) << d.outcome;
  EXPECT_NE(d.outcome.find(c.setting), std::string::npos) << d.outcome;
  EXPECT_NE(d.outcome.find("記号 "), std::string::npos) << d.outcome;
  EXPECT_NE(d.outcome.find("  階コード "), std::string::npos) << d.outcome;
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 計算")[0][0]), 0);
}

}  // namespace tests::zero_divisor
