#pragma once
// The project of the stair, parapet and misc check tests: storeys F and 1 to 4, formwork kinds
// 1 (chosen) and 3, structure divisions 1 (chosen) and 2, the shipped element names (letters
// without blanks; vertical 0, horizontal 1) and everything measured; and the table of cases
// they share.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "estimator/checks/initial_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace tests {

class ElementCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"F ", " 1", " 2", " 3", " 4"}) p.storey(s);
    p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1), ('3', 0)");
    p.conn().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1), (2, 0)");
    const char* letters[] = {"F", "FS", "FG", "FB", "BW", "C", "G", "B", "S", "W", "K", "Z", "D", "P", "ZZ"};
    const int horizontal[] = {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
    for (int code = 1; code <= 15; ++code)
      p.conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                    {std::int64_t{code}, std::string(letters[code - 1]), std::int64_t{horizontal[code - 1]}});
    measured(1);
  }
  // Concrete and formwork measured; bars as given.
  void measured(int bars) {
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars}});
  }
  // The rows the check writes in the mode, after the initial steps.
  Findings runCheck(void (*check)(estimator::checks::CheckContext&), int mode) {
    runner = std::make_unique<CheckRunner>(p, mode);
    estimator::checks::Syoki_Main(runner->ctx, false);
    p.conn().exec("DELETE FROM エラーリスト");
    check(runner->ctx);
    return p.findings();
  }

  CheckProject p;
  std::unique_ptr<CheckRunner> runner;
};

// A case of a table: what it changes in the clean row, the rows it gives, whether bars are
// measured.
struct Case {
  const char* name;
  Fields changes;
  Findings rows;
  int bars = 1;
};
inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }
inline std::string caseName(const testing::TestParamInfo<Case>& i) { return i.param.name; }

}  // namespace tests
