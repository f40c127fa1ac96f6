// The storey-table check: field, required-field, order and last-row rules, and the storey
// heights and girder depths it leaves for the take-off checks.
#include <gtest/gtest.h>

#include "estimator/checks/initial_check.h"
#include "estimator/checks/storey_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

// Each test writes the rows of the storey table in order, then run() takes a fresh runner through
// the initial step and the storey check and hands back the codes for comparison. Rows must be
// added before run(), since their sequence is itself judged. The runner outlives run(), so a test
// can go on to read the heights, depths and cancel flag that the check left behind.
class Storeys : public testing::Test {
 protected:
  // Runs the initial steps and the storey check; returns the codes of the storey check alone.
  std::vector<std::string> run() {
    runner = std::make_unique<tests::CheckRunner>(p);
    Syoki_Main(runner->ctx, false);
    // Findings of the initial step are cut off by position: only codes added after this count are
    // returned.
    const auto before = p.codes().size();
    KaiKijun_Check(runner->ctx);
    auto all = p.codes();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  // A full storey row: F or a storey with a height, area and concretes.
  void full(const std::string& name, tests::Fields more = {}) {
    tests::Fields f{{"階高", " 3000"}, {"面積", "  100"}, {"コンクリート垂直", "A"}, {"コンクリート水平", "A"},
                    {"大梁記号寸法", "       0"}, {"小梁記号寸法", "       0"}, {"スラブ記号", "       0"}};
    // An override replaces the default of the same name, so a field stands only once in the row:
    // 階高 " 5000" takes the place of " 3000", while 大梁部位 has no default and is appended.
    for (auto& m : more) {
      bool replaced = false;
      for (auto& x : f)
        if (x.first == m.first) x.second = m.second, replaced = true;
      if (!replaced) f.push_back(m);
    }
    p.storey(name, "  ", f);
  }
  // The closing row has a horizontal name but no vertical one. With a vertical name it would have
  // to fill the storey fields as well.
  void roof() { p.storey("  ", "R ", {{"コンクリート水平", "A"}}); }
  tests::CheckProject p;
  std::unique_ptr<tests::CheckRunner> runner;
};

TEST_F(Storeys, ACleanTableHasNoFinding) {
  p.cleanStoreys(3);
  EXPECT_TRUE(run().empty());
  // One entry per table row, F at index 0. The closing row has no height or girder depth and holds
  // 99999 and 9999 instead.
  EXPECT_EQ(runner->state.KaiDaka_Tbl, (std::vector<std::int32_t>{500, 3500, 3500, 3500, 99999}));
  EXPECT_EQ(runner->state.HariSei_Tbl, (std::vector<std::int16_t>{0, 700, 700, 700, 9999}));
}

TEST_F(Storeys, AnEmptyTableGivesOneFindingAndStopsTheRun) {
  EXPECT_EQ(run(), (std::vector<std::string>{"A50010"}));
  // With no row to point at, the letters and sequence number stay blank.
  EXPECT_EQ(p.findings(), (tests::Findings{"  |    |A50010"}));
  EXPECT_EQ(runner->progress.cancelFlag(), 2);
}

struct OrderCase {
  std::vector<const char*> storeys;
  std::vector<std::string> codes;
};

class StoreyOrder : public Storeys, public testing::WithParamInterface<OrderCase> {};

TEST_P(StoreyOrder, FindsGapsRepeatsAndAWrongStart) {
  for (const char* s : GetParam().storeys) full(s);
  roof();
  EXPECT_EQ(run(), GetParam().codes);
}

// F, 1, 3 lacks 2 and F, B3, B1 lacks B2, but B2 straight to 1 passes. An unknown name gives its
// own code only: the 2 after X1 is not reported as a gap.
INSTANTIATE_TEST_SUITE_P(Cases, StoreyOrder,
                         testing::Values(OrderCase{{"F ", " 1", " 3"}, {"A50460"}}, OrderCase{{"F ", "B2", " 1"}, {}},
                                         OrderCase{{"F ", "B3", "B1"}, {"A50460"}},
                                         OrderCase{{"F ", "F "}, {"A50460"}},
                                         OrderCase{{" 1", " 2"}, {"A50450"}},
                                         OrderCase{{"F ", " 1", "X1", " 2"}, {"A50020"}}));

struct StoreyFieldCase {
  const char* field;
  const char* value;
  std::vector<std::string> codes;
  std::int32_t height;
  std::int16_t depth;
};

class StoreyField : public Storeys, public testing::WithParamInterface<StoreyFieldCase> {};

// The case's value on storey 1 of F, 1, 2 and a roof.
TEST_P(StoreyField, GivesItsCodesHeightAndDepth) {
  full("F ");
  full(" 1", {{GetParam().field, GetParam().value}});
  full(" 2");
  roof();
  EXPECT_EQ(run(), GetParam().codes);
  // Index 1 is storey 1, because F takes index 0.
  EXPECT_EQ(runner->state.KaiDaka_Tbl.at(1), GetParam().height);
  EXPECT_EQ(runner->state.HariSei_Tbl.at(1), GetParam().depth);
}

// A finding does not always discard the value: 5000 is reported yet kept, and "    0" is stored as
// 0, whereas "3 000" with its inner blank becomes 99999. For girders, "     650" is read directly
// as a depth of 650, and a size or kind that is rejected leaves 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreyField,
    testing::Values(StoreyFieldCase{"階高", " 5000", {"A50150"}, 5000, 0}, StoreyFieldCase{"階高", " 4999", {}, 4999, 0},
                    StoreyFieldCase{"階高", "    0", {"A50040"}, 0, 0}, StoreyFieldCase{"階高", "3 000", {"A50040"}, 99999, 0},
                    StoreyFieldCase{"大梁記号寸法", "     650", {}, 3000, 650},
                    StoreyFieldCase{"大梁記号寸法", "   12345", {"A50520"}, 3000, 9999},
                    StoreyFieldCase{"大梁記号寸法", "       0", {}, 3000, 0},
                    StoreyFieldCase{"大梁部位", "GG", {"A50100"}, 3000, 9999},
                    StoreyFieldCase{"大梁部位", "FG", {"A50160"}, 3000, 9999},
                    StoreyFieldCase{"小梁部位", "XB", {"A50120"}, 3000, 0},
                    StoreyFieldCase{"面積", "    0", {}, 3000, 0}, StoreyFieldCase{"面積", "  1 0", {"A50050"}, 3000, 0},
                    StoreyFieldCase{"コンクリート垂直", "D", {"A50060"}, 3000, 0},
                    StoreyFieldCase{"基礎台数", "  0", {"A50080"}, 3000, 0},
                    StoreyFieldCase{"スラブ記号", "S1      ", {"A50180"}, 3000, 0},
                    // No slab is seven blanks and "0"; a "0" at the left is a mark named 0, as
                    // the calculation reads it too.
                    StoreyFieldCase{"スラブ記号", "       0", {}, 3000, 0},
                    StoreyFieldCase{"スラブ記号", "0       ", {"A50180"}, 3000, 0}));

TEST_F(Storeys, GirderMarksAreLookedUpAtTheLevelAbove) {
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"部位", "FG"}, {"記号", "FG1"}, {"階１", "F "}, {"梁成", "1200"}});
  p.add("梁リスト", {{"区分Ｇ１", "G1"}, {"部位", "G "}, {"記号", "G1"}, {"階１", " 2"}, {"梁成", " 750"}});
  p.add("床一般リスト", {{"区分Ｓ１", "S1"}, {"部位", " "}, {"記号", "S1"}, {"階１", " 1"}});
  // F finds its slab S1 listed at 1, and storey 1 finds G1 listed only at 2, hence depth 750. FG1
  // is found at F itself, giving 1200. On storey 2 the kind FG is refused, so its depth is 9999
  // although the mark is listed.
  full("F ", {{"大梁部位", "FG"}, {"大梁記号寸法", "FG1     "}, {"スラブ記号", "S1      "}});
  full(" 1", {{"大梁部位", "G "}, {"大梁記号寸法", "G1      "}});
  full(" 2", {{"大梁部位", "FG"}, {"大梁記号寸法", "FG1     "}});
  roof();
  EXPECT_EQ(run(), (std::vector<std::string>{"A50160"}));
  EXPECT_EQ(runner->state.HariSei_Tbl, (std::vector<std::int16_t>{1200, 750, 9999, 9999}));
}

TEST_F(Storeys, AGirderKindWithoutMarkWantsBoth) {
  full("F ");
  // A50160 comes from using FG above F, as in the field cases; the blank mark accounts for the
  // other two codes.
  full(" 1", {{"大梁部位", "FG"}, {"大梁記号寸法", "        "}});
  roof();
  EXPECT_EQ(run(), (std::vector<std::string>{"A50160", "A50240", "A50380"}));
}

TEST_F(Storeys, RequiredFieldsOfAStoreyRow) {
  p.storey("F ");
  p.storey("  ", "  ", {{"階高", " 3000"}, {"壁延長", "  10"}});
  roof();
  // A50220 appears here because F lacks its horizontal concrete too; rows that fill just that
  // field give the other codes from A50190 to A50280 without it.
  EXPECT_EQ(run(), (std::vector<std::string>{"A50190", "A50200", "A50210", "A50220", "A50240", "A50260", "A50280", "A50310",
                                             "A50440"}));
}

TEST_F(Storeys, PenthouseAndRoofNames) {
  full("F ");
  full(" 1");
  p.storey("P1", "  ", {{"階高", " 3000"}, {"面積", "  100"}, {"コンクリート垂直", "A"}, {"コンクリート水平", "A"},
                        {"大梁記号寸法", "       0"}, {"小梁記号寸法", "       0"}, {"スラブ記号", "       0"}});
  // This row and the next fill only the horizontal concrete but carry a vertical name, so the run
  // from A50190 to A50280 comes twice, even for the last row.
  p.storey(" 5", "R ", {{"コンクリート水平", "A"}});
  p.storey("P2", "PR", {{"コンクリート水平", "A"}});
  EXPECT_EQ(run(), (std::vector<std::string>{"A50490", "A50190", "A50200", "A50210", "A50240", "A50260", "A50280",
                                             "A50540", "A50190", "A50200", "A50210", "A50240", "A50260", "A50280",
                                             "A50500"}));
}

TEST_F(Storeys, LastRowCarriesOnlyItsHorizontalNameAndConcrete) {
  full("F ");
  // The reverse of roof(): a height that does not belong here, and no horizontal concrete.
  p.storey("  ", "R ", {{"階高", " 3000"}});
  EXPECT_EQ(run(), (std::vector<std::string>{"A50300", "A50310", "A50550"}));
}

TEST_F(Storeys, CancellingSkipsTheRemainingRowsAndTheLastRowRule) {
  full("F ");
  full(" 1", {{"階高", "    0"}});
  p.storey("  ", "R ", {{"階高", " 3000"}});
  runner = std::make_unique<tests::CheckRunner>(p);
  Syoki_Main(runner->ctx, false);
  struct Cancel : tests::CheckProgress {
    void setPercent(int percent) override {
      // With three rows, 66 is the second one (2 * 100 / 3). The zero height of that row goes
      // unreported, so the cancel must take effect before its fields are judged.
      if (percent == 66) setCancelFlag(1);
    }
  } progress;
  // The context is built by hand to put in the cancelling progress; state and writer stay those
  // the initial step has already used.
  CheckContext ctx{p.conn(), progress, runner->state, runner->writer, 0};
  KaiKijun_Check(ctx);
  EXPECT_TRUE(p.codes().empty());
}

}  // namespace
}  // namespace estimator::checks
