/*
 * Checks the import of miscellaneous take-off lines, from a tab-separated file to rows of 雑拾いＡ.
 * The fixture supplies a project database, an ImportRun and a scripted prompt; import() writes the
 * text as CP932 and runs Ins_ZatsuCSV, and column() reads one stored value back by key. Run
 * options, rows already in the table and the set's column file must be in place before import() is
 * called. Rejected lines show in the returned result and in the recorded prompts.
 */
#include "estimator/plan_link/import/misc_import.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::plan_link::import {
namespace {

// A misc line: field k set by {k, text}, n fields in all.
std::string misc(std::initializer_list<std::pair<int, const char*>> fields, int n = 34) {
  std::vector<std::string> f(static_cast<std::size_t>(n));
  // k counts from 1 and must stay within 1..n, as the index is not checked.
  for (const auto& [k, v] : fields) f[static_cast<std::size_t>(k - 1)] = v;
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
  return s + "\r\n";
}

class MiscInput : public testing::Test {
 protected:
  void SetUp() override {
    run.setFolder = p.dir().path() / "P";
    std::filesystem::create_directories(run.setFolder);
    run.setName = "P";
    run.floors.V = {"F ", " 1", " 2", "R "};
  }
  ZatsuResult import(const std::string& text) {
    platform::text::writeCp932File(run.setFolder / "雑入力.csv", text);
    return Ins_ZatsuCSV(p.conn(), run, prompt);
  }
  std::string column(const char* name, std::int64_t key) {
    // Takes the first result row unchecked, so the key must exist.
    return platform::db::asText(p.conn().query(std::string("SELECT ") + name + " FROM 雑拾いＡ WHERE キー = " + std::to_string(key))[0][0]);
  }
  tests::ExportProject p;
  ImportRun run;
  tests::ScriptedPrompt prompt;
};

TEST_F(MiscInput, EveryGoodLineAfterTheRowsThere) {
  p.row("雑拾いＡ", {{"キー", "7"}});
  const auto out = import(misc({{1, "12"}, {2, "1"}, {3, "2"}, {4, "G"}, {5, "G1"}, {6, "X1"}, {10, "300"}, {29, "1"}, {30, "5"},
                                {33, "1"}, {34, "P"}}) +
                          misc({}) + misc({{20, "D13"}, {31, "4"}, {29, "1"}}));
  EXPECT_EQ(out.written, 2);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(column("区分Ｚ９", 8), "Z9");
  EXPECT_EQ(column("記号", 8), "G1      ");
  EXPECT_EQ(column("階１", 8), " 2");  // a beam on its plan floor
  EXPECT_EQ(column("コンクリートＨ", 8), " 300");
  // Two source fields share this column: 29 fills the first two places and 30 the third, so "1"
  // and "5" give " 15". In the further line below, 29 alone gives " 1 ".
  EXPECT_EQ(column("継手箇所", 8), " 15");
  EXPECT_EQ(column("ＩＤ", 8), "   12");
  EXPECT_EQ(column("PC区分", 8), "P");
  EXPECT_EQ(column("躯体区分", 8), "  ");
  // the item's further line: no storey, ID or divisions; the empty line took no key
  EXPECT_EQ(column("部位", 9), "  ");
  EXPECT_EQ(column("階１", 9), "  ");
  EXPECT_EQ(column("ＩＤ", 9), "     ");
  EXPECT_EQ(column("名称", 9), "D13");
  EXPECT_EQ(column("継手箇所", 9), " 1 ");
}

struct StoreyCase {
  const char* name;
  bool foundationsOnF;
  const char* bui;
  const char* vertical;
  const char* horizontal;
  const char* summary;
  const char* expected;
};
class MiscStorey : public MiscInput, public testing::WithParamInterface<StoreyCase> {};

TEST_P(MiscStorey, ByTheItemsKind) {
  const auto& c = GetParam();
  run.options.foundationsOnF = c.foundationsOnF;
  import(misc({{1, "3"}, {2, c.vertical}, {3, c.horizontal}, {4, c.bui}, {5, "M1"}, {7, c.summary}}));
  EXPECT_EQ(column("階１", 1), c.expected);
}
// The footing pair differs in the option alone: on, the item goes to F; off, to its vertical
// storey 1. Summary shows field 7 overriding the beam's horizontal storey 2, and SlabOnF a slab
// given on F coming out on 1, the next floor in the run's list.
INSTANTIATE_TEST_SUITE_P(Cases, MiscStorey,
                         testing::Values(StoreyCase{"FootingOnF", true, "F", "1", "1", "", "F "},
                                         StoreyCase{"FootingOwn", false, "F", "1", "1", "", " 1"},
                                         StoreyCase{"SlabOnF", false, "S", "F", "F", "", " 1"},
                                         StoreyCase{"FootingBeamOnF", true, "FB", "1", "2", "", "F "},
                                         StoreyCase{"Summary", false, "G", "1", "2", "R", "R "},
                                         StoreyCase{"Other", false, "D", "1", "2", "", " 2"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(MiscInput, ColumnOnItsFootingFromTheSetsColumns) {
  run.options.foundationsOnF = true;
  // The two items below differ in their ID alone. ID 3 finds this column line, whose field 19
  // holds F1, and goes to F; ID 4 finds none and keeps storey 1.
  std::string col = "3\t\tC\tC1\t1\t1";
  for (int k = 7; k <= 101; ++k) col += k == 19 ? "\tF1" : "\t";
  platform::text::writeCp932File(run.setFolder / "P_柱.csv", col + "\n");
  import(misc({{1, "3"}, {2, "1"}, {4, "C"}, {5, "C1"}}) + misc({{1, "4"}, {2, "1"}, {4, "C"}, {5, "C1"}}));
  EXPECT_EQ(column("階１", 1), "F ");
  EXPECT_EQ(column("階１", 2), " 1");
}

TEST_F(MiscInput, BadLinesNamedTogetherTheOthersWritten) {
  // The second line is bare: it is not reported, yet it counts in the numbering, so the lines of
  // 33 and 20 fields are numbers 3 and 5. Bad lines take no key, which is why G3 ends up under key
  // 2.
  const auto out = import(misc({{4, "G"}, {5, "G1"}}) + "\r\n" + misc({{4, "G"}, {5, "G2"}}, 33) + misc({{4, "G"}, {5, "G3"}}) +
                          misc({{4, "G"}, {5, "G4"}}, 20));
  EXPECT_EQ(out.written, 2);
  EXPECT_EQ(out.badLines, (std::vector<int>{3, 5}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "雑入力CSV 3 行目のデータが不正です。\r雑入力CSV 5 行目のデータが不正です。");
  EXPECT_EQ(column("記号", 2), "G3      ");
}

TEST_F(MiscInput, MissingFileIsTold) {
  EXPECT_EQ(Ins_ZatsuCSV(p.conn(), run, prompt).written, 0);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // The tail alone is compared, because the project folder's path varies.
  EXPECT_NE(prompt.shown[0].text.find("P\\雑入力.CSV"), std::string::npos);
}

}  // namespace
}  // namespace estimator::plan_link::import
