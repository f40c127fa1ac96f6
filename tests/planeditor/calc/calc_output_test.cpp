// The run over the kinds: files and their bodies, the miscellaneous take-off text, the failure
// list and its order.
#include "planeditor/calc/calc_output.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <stdexcept>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;
using planeditor::calc::KindCalculation;
using planeditor::calc::outputAllKinds;

std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

TEST(MiscBlock, TenLinesOf34TabEndedFields) {
  SpZatuInf z;
  z.CalSp = "基礎";
  z.Mark = "F1";
  z.Kutai = "1";
  z.ConFrm[2][0] = "Fc24";
  z.Tekkin[2][13] = "4";
  const std::string block = planeditor::calc::miscBlock(7, {"1", "1F", 20, 3000}, z, "1F");
  const auto lines = split(block, "\r\n");
  ASSERT_EQ(lines.size(), 10u);
  for (const auto& l : lines) {
    const auto fields = split(l, "\t");
    ASSERT_EQ(fields.size(), 35u) << l;  // 34 tab-ended fields and nothing after the last tab
    EXPECT_TRUE(fields.back().empty());
  }
  // The member's own fields only on the first line; row 3's cells on the third.
  EXPECT_EQ(split(lines[0], "\t")[0], "7");
  EXPECT_EQ(split(lines[0], "\t")[2], "1F");
  EXPECT_EQ(split(lines[0], "\t")[3], "基礎");
  EXPECT_EQ(split(lines[0], "\t")[32], "1");
  EXPECT_EQ(split(lines[2], "\t")[0], "");
  EXPECT_EQ(split(lines[2], "\t")[7], "Fc24");
  EXPECT_EQ(split(lines[2], "\t")[31], "4");
  EXPECT_EQ(split(lines[2], "\t")[32], "");
  // A grid of blanks gives no block.
  EXPECT_TRUE(planeditor::calc::miscBlock(7, {}, SpZatuInf{}, "1F").empty());
}

TEST(FailureList, InTheListOrderWhateverTheRunOrder) {
  std::vector<bool> failed(11, true);
  failed[0] = false;
  const auto lines = split(planeditor::calc::failureList(failed), "\r\n");
  std::vector<std::string> expected;
  for (const char* k : {"基礎", "連続基礎", "柱", "SB柱", "梁", "壁", "床", "礎版", "ﾊﾟﾗﾍﾟｯﾄ", "階段"})
    expected.push_back(std::string(k) + "　失敗しました。");
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(planeditor::calc::failureList(std::vector<bool>(11, false)).empty());
}

// A kind that writes one line naming itself, appends one misc block and fails when told.
struct FakeKind : KindCalculation {
  int kind;
  bool fail;
  std::vector<int>* order;
  FakeKind(int k, bool f, std::vector<int>* o) : kind(k), fail(f), order(o) {}
  bool run(planeditor::calc::CalcRun&, std::string& result, std::string& misc) override {
    order->push_back(kind);
    if (kind != 6) result.clear();
    if (fail) return false;
    result += "k" + std::to_string(kind) + "\t\r\n";
    misc = kind == 7 ? "m7" : "";
    return true;
  }
};

TEST(OutputAllKinds, FilesInRunOrderAndFailuresInListOrder) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  std::vector<int> order;
  std::vector<std::pair<int, std::string>> progress;
  const std::set<int> failing{3, 6, 7};
  const auto out = outputAllKinds(
      run, [&](int percent, const std::string& text) { progress.emplace_back(percent, text); },
      [&](int kind) { return std::make_unique<FakeKind>(kind, failing.count(kind) > 0, &order); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(progress[5], (std::pair<int, std::string>{60, "柱"}));
  EXPECT_EQ(progress[9], (std::pair<int, std::string>{100, "階段"}));
  std::map<std::string, std::string> files;
  for (const auto& f : out.files) files[f.suffix] = f.body;
  ASSERT_EQ(files.size(), 9u);
  EXPECT_EQ(files["_基礎.csv"], "k1\t\r\n\r\n");
  // A failed kind's file holds only CR LF; the columns keep their lines when the set-back
  // columns fail.
  EXPECT_EQ(files["_梁.csv"], "\r\n");
  EXPECT_EQ(files["_礎版.csv"], "\r\n");
  EXPECT_EQ(files["_柱.csv"], "k5\t\r\n\r\n");
  // Kind 5 always adds its line break between the two column texts.
  EXPECT_EQ(out.misc, "\r\n\r\n");
  EXPECT_EQ(out.failureText, "SB柱　失敗しました。\r\n梁　失敗しました。\r\n礎版　失敗しました。");
}

// A kind whose calculation breaks off on an internal error: the lines it gathered are dropped,
// the blocks it appended stay, and the run goes on with the other kinds.
struct BreakingKind : KindCalculation {
  int kind;
  std::vector<int>* order;
  BreakingKind(int k, std::vector<int>* o) : kind(k), order(o) {}
  bool run(planeditor::calc::CalcRun&, std::string& result, std::string& misc) override {
    order->push_back(kind);
    if (kind != 6) result.clear();
    result += "k" + std::to_string(kind) + "\t\r\n";
    misc = "m" + std::to_string(kind);
    if (kind == 7 || kind == 6) throw std::out_of_range("index");
    return true;
  }
};

TEST(OutputAllKinds, ABrokenKindFailsAlone) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  std::vector<int> order;
  const auto out =
      outputAllKinds(run, {}, [&](int kind) { return std::make_unique<BreakingKind>(kind, &order); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  std::map<std::string, std::string> files;
  for (const auto& f : out.files) files[f.suffix] = f.body;
  ASSERT_EQ(files.size(), 9u);
  // The beams' file holds only CR LF; the columns keep theirs when the set-back columns break off.
  EXPECT_EQ(files["_梁.csv"], "\r\n");
  EXPECT_EQ(files["_柱.csv"], "k5\t\r\n\r\n");
  EXPECT_EQ(files["_壁.csv"], "k8\t\r\n\r\n");
  EXPECT_EQ(out.misc, "m1\r\nm2\r\nm3\r\nm4\r\nm5\r\nm6\r\nm7\r\nm8\r\nm9\r\nm10\r\n");
  EXPECT_EQ(out.failureText, "SB柱　失敗しました。\r\n梁　失敗しました。");
}

TEST(OutputAllKinds, AnEmptyPlanGivesEveryFileCrLfOnly) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  const auto out = outputAllKinds(run);
  std::vector<std::string> suffixes;
  for (const auto& f : out.files) {
    suffixes.push_back(f.suffix);
    EXPECT_EQ(f.body, "\r\n") << f.suffix;  // no members: CR LF only
  }
  EXPECT_EQ(suffixes, (std::vector<std::string>{"_基礎.csv", "_連続基礎.csv", "_礎版.csv", "_床.csv", "_柱.csv", "_梁.csv", "_壁.csv", "_ﾊﾟﾗﾍﾟｯﾄ.csv", "_階段.csv"}));
  // No member has miscellaneous input: only the columns' break between their two texts and the
  // break after them.
  EXPECT_EQ(out.misc, "\r\n\r\n");
}

TEST(OutputAllKinds, AMemberWithoutItsLineIsNamedAndFailsItsKind) {
  CalcPlan p;
  p.place(kFoundation, 2, 1);
  p.place(kPillar, 2, 0);
  ASSERT_TRUE(p.prepare());
  p.tables.floors[0].pillars.at(0).h.sectionIndex = 9;
  auto run = p.run();
  const auto out = outputAllKinds(run);
  EXPECT_TRUE(out.failed[1]);
  EXPECT_EQ(out.files.at(0).body, "\r\n\r\n");
  // The column without its section loses its own line as well.
  EXPECT_TRUE(out.failed[5]);
  const auto columns = std::find_if(out.files.begin(), out.files.end(), [](const auto& f) { return f.suffix == "_柱.csv"; });
  ASSERT_NE(columns, out.files.end());
  EXPECT_EQ(columns->body, "\r\n\r\n");
  EXPECT_EQ(out.failureText,
            "基礎　失敗しました。\r\n柱　失敗しました。\r\n基礎　1層目　通り名 X : X2　通り名 Y : Y1　ID : 1\r\n"
            "柱　1層目　通り名 X : X2　通り名 Y : Y1　ID : 1");
}

}  // namespace
