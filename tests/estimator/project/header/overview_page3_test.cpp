// Overview page 3 without its screen: codes, the lists read by code, the new-project ticks, the
// checks in their order with page 5's warnings, the save by code in one transaction, and the
// Enter moves through the five grids.
#include <gtest/gtest.h>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
using G = h::MaterialGrid;

// Slots 1 to 9 take their digit and 10 to 35 the letters A to Z, so slot n above 9 has the letter
// n - 10 places after A: 21 gives L. A number past 35 has no code and gives an empty text.
TEST(MaterialCodes, SlotsAndCodesGoBothWays) {
  EXPECT_EQ(h::Num_Chr(1), "1");
  EXPECT_EQ(h::Num_Chr(9), "9");
  EXPECT_EQ(h::Num_Chr(10), "A");
  EXPECT_EQ(h::Num_Chr(35), "Z");
  EXPECT_EQ(h::Num_Chr(36), "");
  // Going through all 35 slots also proves that no two of them share a code.
  for (int n = 1; n <= 35; ++n) EXPECT_EQ(h::Chr_Num(h::Num_Chr(n)), n);
  // A small letter is read as its capital, and text that names no slot gives 0, which cannot be
  // mistaken for a slot because they start at 1.
  EXPECT_EQ(h::Chr_Num("a"), 10);
  EXPECT_EQ(h::Chr_Num("0"), 0);
  EXPECT_EQ(h::Chr_Num(""), 0);
}

// One press of Enter: the cell it starts from, whether Shift is held, and the cell where the
// cursor must land. Rows and columns count from 1.
struct Move {
  h::MaterialCell from;
  bool shift;
  h::MaterialCell to;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Move;
// a failing case then prints its grid, row and column instead of raw bytes.
void PrintTo(const Move& m, std::ostream* os) {
  *os << int(m.from.grid) << ":" << m.from.row << "," << m.from.col << (m.shift ? " shift" : "");
}
class EnterMove : public ::testing::TestWithParam<Move> {};
TEST_P(EnterMove, GoesToTheCellOfTheTable) { EXPECT_EQ(h::materialEnterMove(GetParam().from, GetParam().shift), GetParam().to); }
// The grids form a ring: rebar, concrete, formwork, wire, welding and back to rebar, with Shift
// going the other way round. Rebar stops twice in a row, at columns 4 and 5, the others once. So
// {Rebar, 35, 5} leads on to {Concrete, 1, 4}, and Shift from {Rebar, 1, 4} wraps to the last
// welding row. Shift from column 1 of a rebar row goes to column 4 of the same row, not to the row
// above.
INSTANTIATE_TEST_SUITE_P(
    Cells, EnterMove,
    ::testing::Values(Move{{G::Rebar, 3, 4}, false, {G::Rebar, 3, 5}}, Move{{G::Rebar, 3, 5}, false, {G::Rebar, 4, 4}},
                      Move{{G::Rebar, 35, 5}, false, {G::Concrete, 1, 4}}, Move{{G::Rebar, 1, 4}, true, {G::Welding, 4, 3}},
                      Move{{G::Rebar, 5, 4}, true, {G::Rebar, 4, 5}}, Move{{G::Rebar, 5, 1}, true, {G::Rebar, 5, 4}},
                      Move{{G::Concrete, 35, 4}, false, {G::Formwork, 1, 4}}, Move{{G::Concrete, 1, 4}, true, {G::Rebar, 35, 5}},
                      Move{{G::Formwork, 35, 4}, false, {G::Wire, 1, 2}}, Move{{G::Formwork, 1, 4}, true, {G::Concrete, 35, 4}},
                      Move{{G::Wire, 6, 2}, false, {G::Welding, 1, 3}}, Move{{G::Wire, 1, 2}, true, {G::Formwork, 35, 4}},
                      Move{{G::Welding, 4, 3}, false, {G::Rebar, 1, 4}}, Move{{G::Welding, 1, 3}, true, {G::Wire, 6, 2}},
                      Move{{G::Welding, 2, 3}, false, {G::Welding, 3, 3}}));

// Gives each test a project with freshly written material lists and a form that passes the checks,
// so that a refusal comes from the test's own change.
class Overview3 : public ::testing::Test {
 protected:
  Overview3() : project(f.project()) {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    form = h::readOverview3(project);
    h::tickNewProjectDefaults(form);
    for (auto* rows : {&form.rebar, &form.concrete, &form.formwork, &form.welding, &form.wire})
      for (auto& r : *rows)
        if (h::storedMaterialName(r.changed) == std::string(16, ' ')) r.changed = "名" + r.code;
  }
  std::string text(const std::string& sql) {
    const auto r = project.query(sql);
    return r.empty() ? "<none>" : platform::db::asText(r[0][0]);
  }
  // The server fixture stands before the connection because members are built in this order and
  // destroyed in reverse: the connection is opened from it and closed before it goes.
  tests::ServerFixture f;
  platform::db::Connection project;
  h::Overview3Form form;
};

// Reads the tables again instead of using the fixture's form, whose ticks are only in memory. That
// is why rebar slot 3 is unticked here. An index is the slot less one, so rebar[9] is slot 10 with
// code A.
TEST_F(Overview3, ReadsEveryListByCode) {
  const h::Overview3Form fresh = h::readOverview3(project);
  ASSERT_EQ(fresh.rebar.size(), 35u);
  ASSERT_EQ(fresh.welding.size(), 4u);
  ASSERT_EQ(fresh.wire.size(), 6u);
  EXPECT_EQ(fresh.rebar[9].code, "A");
  EXPECT_EQ(fresh.welding[3].code, "D");
  EXPECT_EQ(fresh.wire[5].code, "6");
  EXPECT_FALSE(fresh.rebar[2].ticked);
  EXPECT_TRUE(fresh.welding[0].ticked);
  EXPECT_TRUE(fresh.rebar[0].stored);
}

TEST_F(Overview3, TheNewProjectDefaultsTickRebar3To5Concrete12AndFormwork1) {
  h::Overview3Form fresh = h::readOverview3(project);
  h::tickNewProjectDefaults(fresh);
  std::vector<std::string> rebar;
  for (const auto& r : fresh.rebar)
    if (r.ticked) rebar.push_back(r.code);
  // Comparing the whole list also fails on a tick too many, which looking at three rows alone
  // would miss.
  EXPECT_EQ(rebar, (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_TRUE(fresh.concrete[11].ticked);
  EXPECT_TRUE(fresh.formwork[0].ticked);
}

// One way to spoil a good form, with the cell and message the check must answer with. The change
// is a plain function pointer, so the lambdas in the table may not capture anything.
struct Refusal {
  const char* name;
  void (*change)(h::Overview3Form&);
  G grid;
  int row, col;
  const char* message;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
// The parameter comes through WithParamInterface because Overview3 is already a Test;
// TestWithParam would bring in that base a second time.
class Overview3Refusal : public Overview3, public ::testing::WithParamInterface<Refusal> {};
TEST_P(Overview3Refusal, NamesTheCell) {
  GetParam().change(form);
  const auto check = h::checkOverview3(project, form);
  ASSERT_TRUE(check.refusal);
  EXPECT_EQ(check.refusal->grid, GetParam().grid);
  EXPECT_EQ(check.refusal->row, GetParam().row);
  EXPECT_EQ(check.refusal->col, GetParam().col);
  EXPECT_EQ(check.refusal->message, GetParam().message);
}
// A missing name points at the name column, which is 4 for rebar, concrete and formwork, 3 for
// welding and 2 for wire. A list without a single tick points at row 1, column 1. Grid rows count
// from 1 and the vectors from 0, so rebar[9] is expected as row 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview3Refusal,
    ::testing::Values(
        Refusal{"TickedRebarRowAWithoutName",
                [](h::Overview3Form& f) {
                  f.rebar[9].ticked = true;
                  f.rebar[9].changed = "   ";
                },
                G::Rebar, 10, 4, "鉄筋設定 変更名称 ｺｰﾄﾞ Aが入力不正です"},
        Refusal{"FormworkBeforeLaterRebar",
                [](h::Overview3Form& f) {
                  // Rebar row 10 and formwork row 2 are both wrong, and the formwork cell is the
                  // one named: the check does not finish the rebar list before it looks at
                  // formwork.
                  f.rebar[9].ticked = true;
                  f.rebar[9].changed = "";
                  f.formwork[1].ticked = true;
                  f.formwork[1].changed = "";
                },
                G::Formwork, 2, 4, "型枠設定 変更名称 ｺｰﾄﾞ 2が入力不正です"},
        Refusal{"NoRebar", [](h::Overview3Form& f) { for (auto& r : f.rebar) r.ticked = false; }, G::Rebar, 1, 1,
                "鉄筋選択区分を１つ以上チェックしてください"},
        Refusal{"NoFormwork", [](h::Overview3Form& f) { for (auto& r : f.formwork) r.ticked = false; }, G::Formwork, 1, 1,
                "型枠選択区分を１つ以上チェックしてください"},
        Refusal{"TickedConcreteWithoutName",
                [](h::Overview3Form& f) {
                  f.concrete[0].ticked = true;
                  f.concrete[0].changed = "";
                },
                G::Concrete, 1, 4, "コンクリート設定 変更名称 ｺｰﾄﾞ 1が入力不正です"},
        Refusal{"NoConcrete", [](h::Overview3Form& f) { for (auto& r : f.concrete) r.ticked = false; }, G::Concrete, 1, 1,
                "コンクリート選択区分を１つ以上チェックしてください"},
        Refusal{"WeldingWithoutName", [](h::Overview3Form& f) { f.welding[2].changed = " "; }, G::Welding, 3, 3,
                "溶接設定 変更名称 ｺｰﾄﾞ Cが入力不正です"},
        Refusal{"WireWithoutName", [](h::Overview3Form& f) { f.wire[5].changed = ""; }, G::Wire, 6, 2,
                "ﾜｲﾔｰﾒｯｼｭ設定 変更名称 ｺｰﾄﾞ 6が入力不正です"}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 20 is slot 21, code L. Without a tick its empty name is no reason to refuse, and the save
// pads it to sixteen blanks.
TEST_F(Overview3, AnUntickedRowWithoutANameIsStoredAsSixteenBlanks) {
  form.rebar[20].ticked = false;
  form.rebar[20].changed = "";
  const auto check = h::checkOverview3(project, form);
  EXPECT_FALSE(check.refusal);
  h::saveOverview3(project, form);
  EXPECT_EQ(text("SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = 'L'"), std::string(16, ' '));
  // These two ticks were set by the fixture in the form only, so finding them here shows that the
  // save carried them to the tables.
  EXPECT_EQ(text("SELECT 選択区分 FROM 物件概要３鉄筋 WHERE 材種コード = '3'"), "1");
  EXPECT_EQ(text("SELECT 選択区分 FROM 物件概要３コンクリート WHERE コンクリート強度 = 'C'"), "1");
}

// Only slot codes warn: a code that is no material ("0", "*") is passed over, as blanks are.
TEST_F(Overview3, AGradePageFiveUsesButNotTickedOnlyWarns) {
  // Code 7 is unticked and used with the ticked strength C, so it warns; 3 is ticked and stays
  // silent. Code 8 is unticked too, but its row belongs to strength 1, which is not ticked, and
  // gives no warning.
  project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', 13, '7'), ('C', 16, '3'), ('1', 13, '8'), "
               "('C', 19, '0'), ('C', 22, '*'), ('C', 25, ' ')");
  const auto check = h::checkOverview3(project, form);
  EXPECT_FALSE(check.refusal);
  EXPECT_EQ(check.warnings, (std::vector<std::string>{
                                "鉄筋材種コード = 7 は、概要５で設定されています。\n概要３および概要５の内容を確認してください。"}));
}

TEST_F(Overview3, SavesByCodeAndAddsMissingRows) {
  // The form was read before these rows were deleted, so nothing in it tells the save that they
  // are gone.
  project.exec("DELETE FROM 物件概要３鉄筋 WHERE 材種コード = 'B'");
  project.exec("DELETE FROM 物件概要３型枠 WHERE 型枠種別 = '2'");
  // The quote must reach the table unchanged, the blanks around the name are cut off, and class 0
  // is a real choice, unlike the -1 below.
  form.rebar[10].standard = "SD'X";
  form.rebar[10].changed = "  新材種 ";
  form.rebar[10].rebarClass = 0;
  form.formwork[1].changed = "型枠２";
  form.rebar[0].rebarClass = -1;  // nothing chosen: the stored class stays
  const std::string before = text("SELECT 鉄筋区分 FROM 物件概要３鉄筋 WHERE 材種コード = '1'");
  h::saveOverview3(project, form);
  EXPECT_EQ(text("SELECT 変更名称 || '|' || 標準名称 || '|' || 鉄筋区分 || '|' || ロス率 FROM 物件概要３鉄筋 WHERE 材種コード = 'B'"),
            "新材種|SD'X|0|0");
  EXPECT_EQ(text("SELECT 変更名称 FROM 物件概要３型枠 WHERE 型枠種別 = '2'"), "型枠２");
  EXPECT_EQ(text("SELECT 鉄筋区分 FROM 物件概要３鉄筋 WHERE 材種コード = '1'"), before);
  // Still 35 rows: the missing one was added once and the others were updated in place.
  EXPECT_EQ(text("SELECT count(*) FROM 物件概要３鉄筋"), "35");
}

// The trigger makes only the update of the wire list fail. Whatever the save had already written
// to the other lists must be rolled back with it.
TEST_F(Overview3, AFailedSaveLeavesEveryList) {
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 物件概要３ワイヤー BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  form.rebar[0].ticked = true;
  EXPECT_THROW(h::saveOverview3(project, form), std::exception);
  EXPECT_EQ(text("SELECT ifnull(選択区分, 0) FROM 物件概要３鉄筋 WHERE 材種コード = '1'"), "0");
  // Counts every tick, so those of 3, 4 and 5, which the form also carried, must be gone as well.
  EXPECT_EQ(text("SELECT count(*) FROM 物件概要３鉄筋 WHERE 選択区分 = 1"), "0");
}

// The form holds ticks for concrete slots 1 and 12, and neither may reach the table, while the
// three rebar ticks do.
TEST_F(Overview3, TheRebarSaveWritesOnlyTheRebarList) {
  form.concrete[0].ticked = true;
  h::saveRebarSelection(project, form);
  EXPECT_EQ(text("SELECT group_concat(材種コード, '') FROM 物件概要３鉄筋 WHERE 選択区分 = 1"), "345");
  EXPECT_EQ(text("SELECT count(*) FROM 物件概要３コンクリート WHERE 選択区分 = 1"), "0");
}

// The ticked concrete row without a name would be refused by the check of the whole page; here it
// must go unnoticed until the rebar ticks themselves are cleared.
TEST_F(Overview3, TheRebarCheckLooksAtRebarOnly) {
  form.concrete[0].ticked = true;
  form.concrete[0].changed = "";
  EXPECT_FALSE(h::checkRebar(form));
  for (auto& r : form.rebar) r.ticked = false;
  ASSERT_TRUE(h::checkRebar(form));
  EXPECT_EQ(h::checkRebar(form)->message, "鉄筋選択区分を１つ以上チェックしてください");
}

}  // namespace
