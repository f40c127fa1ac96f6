// A report of the one-by-one print run that cannot be made, through the program's own builders:
// it is said by name and the run goes on with the next report ticked; the standards list alone,
// whose pages are checked together, ends the run.
#include <gtest/gtest.h>

#include "estimator/output/print/print_run.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

struct FailureCase {
  const char* name;
  int code;
  const char* flag;  // its tick box's column of 印刷情報
  int formulas;      // 鉄筋明細式: the formula variants of the sheets and lists
  const char* breaking;
  bool goesOn;
  const char* cause;  // the second line of the message ("" where the database words it)
};

class OneByOneFailure : public ReportProject, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OneByOneFailure, IsSaid) {
  const FailureCase& c = GetParam();
  guide.Guide_Write("画面", "ズーム", "85");
  constexpr int kLater = 23;  // 定尺集計表, the last report of the run
  builders.add(kLater, [](int) { return std::make_unique<tests::print::FakeBuilder>(40, false, true); });
  db.exec(std::string("INSERT INTO 印刷情報 (キー, 日付有無, 鉄筋明細式, ") + c.flag + ", 定尺集計表) VALUES (1, 0, ?, 1, 1)",
          {platform::db::val(c.formulas)});
  for (const char* t : {"梁基準", "梁基準２"}) db.exec(std::string("DELETE FROM ") + t);
  db.exec(c.breaking);
  platform::progress::NullProgress progress;
  print::PrintEnv env{db, names, guide, prompt, progress, builders};
  CollectingOutput output;
  EXPECT_EQ(print::Prt_Main(env, output, state), c.goesOn);
  EXPECT_EQ(output.shown, c.goesOn ? std::vector<int>{kLater} : std::vector<int>{});
  EXPECT_EQ(state.leftOut, std::vector<int>{c.code});
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  const std::string head = "「" + print::reportName(c.code) + "」を作成できませんでした。\n";
  EXPECT_EQ(prompt.shown[0].text.rfind(head, 0), 0u) << prompt.shown[0].text;
  if (*c.cause) {
    EXPECT_EQ(prompt.shown[0].text, head + c.cause);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, OneByOneFailure,
    ::testing::Values(FailureCase{"CalcSheet", 19, "計算書", 0, "DROP TABLE 計算", true, ""},
                      FailureCase{"CalcSheetWithFormulas", 19, "計算書", 1, "DROP TABLE 計算", true, ""},
                      FailureCase{"ExteriorSheet", 37, "外構計算書", 0, "DROP TABLE 外構計算", true, ""},
                      FailureCase{"ExteriorSheetWithFormulas", 37, "外構計算書", 1, "DROP TABLE 外構計算", true, ""},
                      FailureCase{"FloorData", 11, "床資料リスト", 0, "DROP TABLE 床資料計算", true, ""},
                      FailureCase{"FloorDataWithFormulas", 11, "床資料リスト", 1, "DROP TABLE 床資料計算", true, ""},
                      FailureCase{"MiscData", 12, "雑資料リスト", 0, "DROP TABLE 雑資料計算", true, ""},
                      FailureCase{"MiscDataWithFormulas", 12, "雑資料リスト", 1, "DROP TABLE 雑資料計算", true, ""},
                      FailureCase{"StandardsList", 1, "部位別基準", 0, "INSERT INTO 梁基準 (キー) VALUES (1)", false,
                                  "「梁基準２」に行がありません。"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tests::reports
