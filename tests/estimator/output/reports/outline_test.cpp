// 物件概要 on a small project: the kinds of sub-page a table each (a kind without rows left out),
// the texts of the header, rules, material, diameter and anchorage pages, and every value placed
// under its own material, diameter and strength when a table lacks rows.
#include <gtest/gtest.h>

#include "estimator/output/reports/article_outline.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using platform::db::val;
namespace outline = estimator::output::reports::outline;

class Outline : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    emptyOutlineTables(db);
  }
  void weight(const char* material, int diameter, const char* kg, const char* hook = "0.25", const char* loss = "3") {
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES (?, ?, ?)", {val(material), val(diameter), val(kg)});
    db.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES (?, ?, ?)", {val(material), val(diameter), val(hook)});
    db.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES (?, ?, ?)", {val(material), val(diameter), val(loss)});
  }
  // every kind but the anchorage table, with international rebar: eleven pages
  void internationalProject() {
    db.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
    rebar("1", "SD295");
    weight("1", 10, "0.56");
    weight("1", 30, "5.5");
    db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('1', 10, '1'), ('1', 30, '1')");
    db.exec("INSERT INTO 物件概要６ (キー, 径小) VALUES (1, 13)");
  }
  void rebar(const char* code, const char* changed, int kind = 1, int chosen = 1) {
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, 選択区分) VALUES (?, 'SD295', ?, ?, ?)",
            {val(code), val(changed), val(kind), val(chosen)});
  }
  void anchor(const char* strength, const char* material, int type, int multiple, const char* length, int andMultiple = 0,
              const char* andLength = "0") {
    db.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {val(strength), val(material), val(type), val(multiple), val(length), val(andMultiple), val(andLength)});
  }
  std::vector<int> kinds() {
    auto b = std::make_unique<estimator::output::reports::ArticleOutlineReport>();
    print::PrintJob job{db, state, names};
    std::vector<int> out;
    if (b->prepare(job))
      for (const auto& p : b->pages()) out.push_back(p.kind);
    return out;
  }
};

struct KindsCase {
  const char* name;
  bool international, anchorage, rest;
  std::vector<int> kinds;
};

class OutlineKinds : public Outline, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(OutlineKinds, AKindAPageRunOnlyWithData) {
  const auto& c = GetParam();
  if (c.rest) internationalProject();
  db.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = ?", {val(c.international ? 1 : 0)});
  if (c.anchorage) anchor("1", "1", 2, 40, "0");
  EXPECT_EQ(kinds(), c.kinds);
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), c.kinds.size());
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages.back().text("ActPage"), "PAGE-" + std::string(4 - std::to_string(c.kinds.size()).size(), ' ') +
                                                  std::to_string(c.kinds.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OutlineKinds,
    ::testing::Values(KindsCase{"Intl", true, false, true, {1, 2, 3, 3, 3, 3, 3, 3, 5, 5, 6}},
                      KindsCase{"HeaderOnly", false, false, false, {1}},
                      KindsCase{"Domestic", false, true, true,
                                {1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 6}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Outline, LayoutFitsAPageASubPage) {
  estimator::output::reports::ArticleOutlineReport b;
  EXPECT_EQ(core::fitProblems(b.layout(), 1), std::vector<std::string>{});
}

TEST_F(Outline, NoTablePrintsNothing) {
  db.exec("DELETE FROM 物件概要１");
  EXPECT_FALSE(run(0).prepared);
}

TEST_F(Outline, HeaderAndRulesTexts) {
  db.exec("UPDATE 物件概要１ SET 工事ＮＯ年 = '2026', 工事ＮＯ月 = ' 6', 工事ＮＯ日 = NULL, 工事ＮＯ棟 = 'X'");
  db.exec("UPDATE 物件概要１ SET 階構成地下 = 0, 階構成一般 = 12, 階構成ペント = 1, 建築面積 = NULL, 延床面積 = 1234.5");
  db.exec("INSERT INTO 物件概要２ (キー, 計算基準コード, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 0, 1, 1)");
  db.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (0, '標準'), (1, '公共建築')");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 径大, 鉄筋大, 減分コンクリート２) VALUES (1, 13, 6, 16, 7, 0.5)");
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 2u);
  const auto& p = out.pages[0];
  EXPECT_EQ(p.text("fld_工事NO"), "2026年  6月 日 X棟");
  EXPECT_EQ(p.text("fld_階構成"), "B0-12-P1");
  EXPECT_EQ(p.text("fld_建築面積"), " ㎡");
  EXPECT_EQ(p.text("fld_床延面積"), "1234.50 ㎡");
  EXPECT_EQ(p.text("fld_計算基準"), "公共建築");
  EXPECT_EQ(p.text("fld_計測部材1"), "○ ｺﾝｸﾘｰﾄ");
  EXPECT_EQ(p.text("fld_計測部材3"), "◎ 鉄筋");
  EXPECT_EQ(p.find("fld_鉄筋継手"), nullptr);  // the rules page's controls are not on the header page
  EXPECT_EQ(out.pages[1].text("fld_鉄筋継手"),
            "計測した鉄筋の長さについて､径13㎜以下の鉄筋は6.0ｍごとに､径16㎜以上の鉄筋は7.0ｍごとに継手があるものとみなす｡");
  EXPECT_EQ(out.pages[1].text("fld_コンクリート"), "開口部面積0.5㎡以下の欠除はないものとみなす｡");
  EXPECT_EQ(out.pages[1].find("fld_階構成"), nullptr);
}

TEST_F(Outline, ABatchFromPage5NumbersRunOnWithoutGaps) {
  internationalProject();
  for (int i = 1; i <= 36; ++i) db.exec("INSERT INTO 階構成表 (キー, 階垂直) VALUES (?, ?)", {val(i), val(std::to_string(i))});
  db.exec("INSERT INTO エラーリスト (区分, SEQ, レベル, ソート) VALUES ('C9', '1', 'E', '01')");
  platform::progress::NullProgress progress;
  print::PrintEnv env{db, names, guide, prompt, progress, builders};
  for (int code : {0, 2, 3}) state.settings.flags[static_cast<std::size_t>(code)] = true;
  state.printOrder = print::defaultBatchOrder();
  state.firstPageNo = 5;
  state.batch = 1;
  BatchOutput output;
  ASSERT_TRUE(print::Prt_Batch(env, output, state));
  ASSERT_EQ(output.pages.pages.size(), 14u);  // the outline's 11, the error list's 1, the storeys' 2
  for (std::size_t i = 0; i < output.pages.pages.size(); ++i) {
    const std::string n = std::to_string(5 + i);
    EXPECT_EQ(output.pages.pages[i].text("ActPage"), "PAGE-" + std::string(4 - n.size(), ' ') + n);
  }
  EXPECT_TRUE(prompt.shown.empty());
}

// A read that fails is the report's failure (the run names it), not an empty kind.
TEST_F(Outline, AFailingReadIsAnException) {
  db.exec("DROP TABLE 物件概要６");
  EXPECT_THROW(run(0), std::exception);
}

TEST_F(Outline, StandardCodeOutsideItsRangeFails) {
  db.exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 7)");
  EXPECT_THROW(run(0), std::runtime_error);
}

TEST_F(Outline, MaterialNamesAndTheirSizes) {
  rebar("1", "ABCDEFGHIJKL");  // 12 bytes
  rebar("2", "ABCDEFGHIJKLMN", 2, 2);  // 14 bytes, neither kind, not chosen
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 選択区分) VALUES ('1', 'Fc21', 'Fc21', 2)");
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 2u);
  const auto& p = out.pages[1];
  EXPECT_EQ(p.text("fld_鉄_丸1"), "○");
  EXPECT_EQ(p.text("fld_鉄_丸2"), "");
  EXPECT_EQ(p.text("fld_コンク_丸1"), "○");
  EXPECT_EQ(p.text("fld_鉄_区分1"), "異形");
  EXPECT_EQ(p.text("fld_鉄_区分2"), "");
  EXPECT_EQ(p.find("fld_鉄_変更名称1")->size, 7);
  EXPECT_EQ(p.find("fld_鉄_変更名称2")->size, 5.5);
}

// The material page's block and column captions, each drawn: the rebar block's "材種" over its
// columns and "区分" beside them, the others' code and name columns.
TEST_F(Outline, MaterialPageCaptions) {
  rebar("1", "SD295");
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 2u);
  std::vector<std::string> drawn;
  for (const auto& op : out.pages[1].ops) drawn.push_back(op.text);
  const auto count = [&](const std::string& t) { return std::count(drawn.begin(), drawn.end(), t); };
  for (const char* block : {"鉄筋設定", "ｺﾝｸﾘｰﾄ設定", "型枠設定", "溶接設定", "ﾜｲﾔｰﾒｯｼｭ設定", "材種", "区分", "部位", "壁", "床"})
    EXPECT_EQ(count(block), 1) << block;
  for (const char* column : {"ｺｰﾄﾞ", "標準名称", "変更名称"}) EXPECT_EQ(count(column), 5) << column;
}

TEST_F(Outline, DiameterTablesPlacedByKey) {
  rebar("1", "SD295");
  rebar("2", "SD345");
  weight("1", 6, "0.249");
  weight("1", 10, "0.89", "0.3", "3");  // material 1 has no D9
  weight("2", 9, "0.56");
  db.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('1', 6, '1'), ('1', 13, '2')");
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 6u);  // header, names, three diameter pages, the base materials
  const auto& w = out.pages[2];
  EXPECT_EQ(w.text("fld_Title"), "単位重量設定");
  EXPECT_EQ(w.text("Label_単位_径1"), "D6");
  EXPECT_EQ(w.text("fld_単位_材種_1"), "SD295");
  EXPECT_EQ(w.text("fld_単位_D9_1"), "");
  EXPECT_EQ(w.text("fld_単位_D10_1"), " 0.890");
  EXPECT_EQ(w.text("fld_単位_D6_2"), "");
  EXPECT_EQ(w.text("fld_単位_D9_2"), " 0.560");
  EXPECT_EQ(out.pages[3].text("fld_単位_D10_1"), "0.30");
  EXPECT_EQ(out.pages[4].text("fld_単位_D10_1"), " 3.0");
  const auto& b = out.pages[5];
  EXPECT_EQ(b.text("fld_D6_1"), "SD295");
  EXPECT_EQ(b.text("fld_D10_1"), "");
  EXPECT_EQ(b.text("fld_D13_1"), "SD345");
}

// The fields carry the domestic keys by position; the international pages alternate the two sets.
TEST_F(Outline, InternationalHeadingsAlternate) {
  internationalProject();
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 11u);
  EXPECT_EQ(out.pages[2].text("Label_単位_径1"), "T6");
  EXPECT_EQ(out.pages[2].text("fld_単位_D13_1"), " 0.560");  // T10
  EXPECT_EQ(out.pages[3].text("Label_単位_径1"), "T30");
  EXPECT_EQ(out.pages[3].text("Label_単位_径12"), "");
  EXPECT_EQ(out.pages[3].text("fld_単位_D6_1"), " 5.500");
  EXPECT_EQ(out.pages[4].text("fld_Title"), "ﾌｯｸ設定　　180°曲");
  EXPECT_EQ(out.pages[8].text("fld_D13_1"), "SD295");
  EXPECT_EQ(out.pages[9].text("fld_D6_1"), "SD295");  // T30
}

TEST_F(Outline, AnchorageCellsByStrengthAndMaterial) {
  anchor("1", "1", 2, 40, "0");
  anchor("1", "3", 3, 0, "1.2");  // no row for material 2
  anchor("1", "4", 4, 0, "0", 40, "0");
  anchor("2", "V", 2, 35, "0");
  const auto out = run(0);
  ASSERT_EQ(out.pages.size(), 21u);
  const auto& p = out.pages[1];
  EXPECT_EQ(p.text("fld_ZCd10"), "A");
  EXPECT_EQ(p.text("fld_コード_1"), "1");
  EXPECT_EQ(p.text("fld_重ね_1_1"), "40d");
  EXPECT_EQ(p.text("fld_重ね_1_2"), "");
  EXPECT_EQ(p.text("fld_重ね_1_3"), "1.2m");
  EXPECT_EQ(p.text("fld_重ね_1_4"), "40dかつ m");
  EXPECT_EQ(p.text("fld_コード_2"), "");  // strength 2 has no row in this block
  const auto& last = out.pages[16];  // the first page of codes V to Z
  EXPECT_EQ(last.text("fld_ZCd1"), "V");
  EXPECT_EQ(last.find("fld_ZCd6"), nullptr);
  EXPECT_EQ(last.text("fld_コード_1"), "2");
  EXPECT_EQ(last.text("fld_重ね_1_1"), "35d");
}

struct AnchorCase {
  int type, multiple;
  double length;
  int andMultiple;
  double andLength;
  const char* text;
};

class AnchorTexts : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTexts, ByType) {
  const auto& c = GetParam();
  EXPECT_EQ(outline::anchorText(c.type, c.multiple, c.length, c.andMultiple, c.andLength), c.text);
}

INSTANTIATE_TEST_SUITE_P(Types, AnchorTexts,
                         ::testing::Values(AnchorCase{2, 40, 0, 0, 0, "40d"}, AnchorCase{2, 0, 0, 0, 0, ""}, AnchorCase{3, 0, 1.2, 0, 0, "1.2m"},
                                           AnchorCase{3, 0, 2, 0, 0, "2m"}, AnchorCase{3, 0, 0, 0, 0, ""},
                                           AnchorCase{4, 0, 0, 40, 0, "40dかつ m"}, AnchorCase{4, 0, 0, 0, 1.5, " dかつ1.5m"},
                                           AnchorCase{1, 40, 1, 40, 1, ""}));

}  // namespace
}  // namespace tests::reports
