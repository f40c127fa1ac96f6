// The slab step: the tables it checks by mode, progress, cancel and a failing write; then per
// table a clean row and the cases that change one thing, with the codes they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "estimator/checks/check_run.h"
#include "estimator/checks/declared_widths.h"
#include "estimator/checks/floor_checks.h"
#include "estimator/checks/initial_check.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

using tests::Fields;
using tests::with;
using Codes = std::vector<std::string>;

// Records every percentage and can cancel at the first one.
class PercentProgress : public platform::progress::NullProgress {
 public:
  // The cancel flag is raised from inside the check's own progress call, so the cancel arrives in
  // the middle of a table and not before the step begins.
  void setPercent(int percent) override {
    percents.push_back(percent);
    if (cancelAtFirst) setCancelFlag(1);
  }
  std::vector<int> percents;
  bool cancelAtFirst = false;
};

// Each test stores its settings and rows first and then calls step() or table(), which both go
// through start(). Settings changed after that call do not belong to the run just made.
class Floor : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"F ", " 1", " 2", " 3"}) p.storey(s);
    // Kind 3 and division 2 exist but are not selected, so a case can tell a value that is unknown
    // from one the project has not chosen.
    p.conn().exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1), ('2', 1), ('3', 0)");
    p.conn().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1), (2, 0)");
    // Only codes 1 and 9 carry real letters, F and S; those between get E2 to E8. Code 9 alone has
    // the direction 2, the others have 1.
    for (int code = 1; code <= 9; ++code)
      p.conn().exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
                    {std::int64_t{code}, code == 1 ? std::string("F") : code == 9 ? std::string("S") : "E" + std::to_string(code),
                     std::int64_t{code == 9 ? 2 : 1}});
    measured(1);
    method(3);
  }
  // The old row is deleted first, so a test can call this again after SetUp. Concrete and formwork
  // stay measured, and only the bars vary.
  void measured(int bars) {
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, ?1)", {std::int64_t{bars}});
  }
  // Replaces the single settings row. Calling it without the second argument sets the flag オムニア厚５
  // back to 0.
  void method(int m, int omnia5 = 0) {
    p.conn().exec("DELETE FROM 計算情報");
    p.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, オムニア厚５) VALUES (1, 0, ?1, ?2)",
                  {std::int64_t{m}, std::int64_t{omnia5}});
  }
  // The initial steps of a run, then the error list emptied for the step's own rows.
  CheckContext& start(int mode = 0) {
    // Each start builds new state, so nothing remembered by one run reaches the next. The context
    // is made last because it is built from the state and the writer. A second call replaces all
    // three, so a context returned earlier must not be used again.
    state = std::make_unique<CheckState>();
    writer = std::make_unique<ErrorListWriter>(p.conn(), tests::seedDefinitions(), false);
    ctx = std::make_unique<CheckContext>(CheckContext{p.conn(), progress, *state, *writer, mode});
    Syoki_Main(*ctx, false);
    p.conn().exec("DELETE FROM エラーリスト");
    // Drops whatever percentages were recorded before this point, so the list holds only those of
    // the check under test.
    progress.percents.clear();
    return *ctx;
  }
  Codes step(int mode = 0) {
    Yuka_Check(start(mode));
    return p.codes();
  }
  // Runs one table's check alone with a new FloorRun. What one table hands on to another is
  // therefore not seen here; a test of that builds its own FloorRun and calls both checks.
  Codes table(void (*check)(FloorRun&)) {
    FloorRun run{start()};
    check(run);
    return p.codes();
  }

  // A clean floor-list record: slab S1 on storey 1 with the top middle bars of type S.
  static Fields slab() {
    // Fields not named here are left out of the record, and the cases rely on that. A case lays
    // its changes over this row, so any code it gets comes from those changes.
    return {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}, {"部位", " "}, {"記号", "S1"}, {"階１", " 1"}, {"階２", "  "},
            {"コンクリート強度", "A"}, {"ＳＷＥ", "S"}, {"床種別", " "}, {"短辺上中央材種１", "1"}, {"短辺上中央径１", "13"},
            {"短辺上中央ピッチ", "200"}, {"長辺上中央材種１", "1"}, {"長辺上中央径１", "13"}, {"長辺上中央ピッチ", "200"},
            {"厚", " 150"}, {"型枠種別", "1"}};
  }

  tests::CheckProject p;
  PercentProgress progress;
  std::unique_ptr<CheckState> state;
  std::unique_ptr<ErrorListWriter> writer;
  std::unique_ptr<CheckContext> ctx;
};

// The cast avoids comparing signed with unsigned, as std::count returns a signed difference.
std::size_t countOf(const Codes& codes, const std::string& code) {
  return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
}

// ---------------------------------------------------------------------------------------------
// The step

// One faulty row in each table, each with a code of its own table.
class FloorStep : public Floor {
 protected:
  void SetUp() override {
    // The storeys, settings and element names must exist before the faulty rows are checked, or
    // further codes could appear.
    Floor::SetUp();
    p.add("床一般リスト", with(slab(), {{"記号", "        "}}));
    p.add("床汎用リスト", {{"区分Ｓ３", "S3"}, {"記号", "        "}});
    p.add("礎版ハンチリスト", {{"区分Ｓ４", "S4"}, {"記号", "        "}});
    p.add("床１本拾い", {{"区分Ｓ７", "S7"}, {"記号", "        "}});
    // This row and the next have a mark. They are reported because method 3 is in force, as the
    // one_by_one cases further down show, so these two codes depend on the method set in
    // Floor::SetUp.
    p.add("礎版拾い", {{"区分Ｓ８", "S8"}, {"記号", "FS1"}});
    p.add("スラブ拾い", {{"区分Ｓ９", "S9"}, {"記号", "S1"}});
    p.add("ボイドリスト", {{"部位", "V"}, {"記号", "        "}, {"階１", " 1"}, {"ボイド厚", " 250"}});
  }
  // Which of the tables' codes a run wrote, in order.
  Codes tables(const Codes& codes) {
    // The result follows the order of this fixed list and names a code once, however often it was
    // written; codes outside the list are dropped. It shows which tables were checked, not the
    // order of the rows.
    Codes out;
    for (const char* c : {"S10750", "S30390", "S40500", "S70480", "S80540", "S90650", "V10110"})
      if (countOf(codes, c)) out.emplace_back(c);
    return out;
  }
};

// Modes 2 and 4 check the three list tables and the voids but leave out the take-off tables. For
// mode 3 the unfiltered codes are compared, so not a single row may be written. One fixture serves
// all four runs because start() empties the error list.
TEST_F(FloorStep, ModesChooseTheTables) {
  measured(0);
  EXPECT_EQ(tables(step(0)), (Codes{"S10750", "S30390", "S40500", "S70480", "S80540", "S90650", "V10110"}));
  EXPECT_EQ(tables(step(2)), (Codes{"S10750", "S30390", "S40500", "V10110"}));
  EXPECT_EQ(tables(step(4)), (Codes{"S10750", "S30390", "S40500", "V10110"}));
  EXPECT_TRUE(step(3).empty());
}

TEST_F(FloorStep, ACancelEndsTheTableAfterTheRowAndSkipsTheRest) {
  // A second faulty row in the first table. With the cancel raised at the first percentage, S10750
  // is written once and not twice: the row in hand is finished and the next is not begun.
  p.add("床一般リスト", with(slab(), {{"記号", "        "}}));
  measured(0);
  CheckContext& c = start(0);
  // Set only after start(), so that no percentage from the initial steps can raise the cancel
  // before the slab step begins.
  progress.cancelAtFirst = true;
  Yuka_Check(c);
  const Codes codes = p.codes();
  EXPECT_EQ(countOf(codes, "S10750"), 1u);
  EXPECT_TRUE(tables(codes) == Codes{"S10750"});
}

TEST_F(FloorStep, AFailedWriteThrowsNamingTableAndSeq) {
  // The trigger refuses one code only, so the tables checked before it write their rows as usual
  // and the failure falls in 礎版ハンチリスト.
  p.conn().exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON エラーリスト WHEN NEW.エラーNO = 'S40500' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  try {
    step(0);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("礎版ハンチリスト"), std::string::npos) << what;
    // The SEQ appears in its stored form, four characters wide, which is why three further blanks
    // follow the separating one.
    EXPECT_NE(what.find("ＳＥＱ    1"), std::string::npos) << what;
  }
}

// Twelve rows share a sixth of 100, and the fraction is cut off: row 1 gives 1.39, so 1, row 3
// gives 4.17, so 4, and row 12 gives 16.67, so 16. The second table adds the whole number 16 to
// the same series and runs from 17 to 32, not from 18.
TEST_F(Floor, ProgressRunsBySixthsOfTheRowPosition) {
  for (int i = 0; i < 12; ++i) p.add("床一般リスト", slab());
  table(&YukaList_Check);
  EXPECT_EQ(progress.percents, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 11, 12, 13, 15, 16}));
  for (int i = 0; i < 12; ++i) p.add("床汎用リスト", {{"区分Ｓ３", "S3"}, {"記号", "H1"}});
  method(2);
  table(&YukaHanyou_Check);
  EXPECT_EQ(progress.percents, (std::vector<int>{17, 18, 20, 21, 22, 24, 25, 27, 28, 29, 31, 32}));
}

// Kind 5 with a blank thickness passes while the flag is 1. Setting the flag to Null brings S21341
// on the very next step, so no value is kept from the run before.
TEST_F(Floor, TheOmniaFlagIsReadEveryRunAndMissingMeansZero) {
  p.add("床一般リスト", with(slab(), {{"床種別", "5"}, {"オムニア厚", "   "}}));
  method(3, 1);
  EXPECT_TRUE(step(0).empty());
  p.conn().exec("UPDATE 計算情報 SET オムニア厚５ = NULL");
  EXPECT_EQ(step(0), (Codes{"S21341"}));
  // A stored Null thickness is as blank as the sheet's spaces.
  p.conn().exec("UPDATE 床一般リスト SET オムニア厚 = NULL");
  EXPECT_EQ(step(0), (Codes{"S21341"}));
}

// A Null field reads as the blanks its sheet would have stored: records of nothing but Nulls give
// the codes of records of blanks, and the same ones.
TEST_F(Floor, NullFieldsReadAsBlanks) {
  p.add("床一般リスト", {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}});
  p.add("床１本拾い", {{"区分Ｓ７", "S7"}});
  p.add("ボイドリスト", Fields{});
  measured(0);
  const Codes nulls = step(0);
  // Pinning the codes before the comparison matters: two runs that both wrote nothing would also
  // be equal.
  EXPECT_EQ(nulls, (Codes{"S10750", "S70480", "S70520", "S70530", "S70540", "S70550", "V10040", "V10060", "V10110"}));
  // Fills the fields that are still Null with as many blanks as their declared width. The IS NULL
  // condition leaves the 区分 values given above as they are, so the two runs differ only in Null
  // against blank.
  for (const char* table : {"床一般リスト", "床１本拾い", "ボイドリスト"})
    for (const auto& f : estimator::checks::declaredFields(table))
      p.conn().exec(std::string("UPDATE ") + table + " SET " + f.column + " = ?1 WHERE " + f.column + " IS NULL",
                    {std::string(static_cast<std::size_t>(f.width), ' ')});
  EXPECT_EQ(step(0), nulls);
}

// ---------------------------------------------------------------------------------------------
// Table cases

struct FloorCase {
  // A case without its own method and bars runs with method 3 and bars measured. Some cases exist
  // only to change one of these, so changing a default alters many expectations at once.
  const char* name;
  Fields changes;
  Codes codes;
  int method = 3;
  int bars = 1;
};
std::ostream& operator<<(std::ostream& os, const FloorCase& c) { return os << c.name; }
auto floorCaseName = [](const auto& info) { return std::string(info.param.name); };

class FloorList : public Floor, public testing::WithParamInterface<FloorCase> {};

// The codes are compared as a whole list, order included. An additional code, a missing one or a
// changed order of the checks all fail the case.
TEST_P(FloorList, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  measured(c.bars);
  p.add("床一般リスト", with(slab(), c.changes));
  EXPECT_EQ(table(&YukaList_Check), c.codes);
}

// Six bar groups with five fields each make 30 filled fields. The second diameter, 10, differs
// from the first, 13, because equal diameters would bring a code of their own.
Fields allBottomBars() {
  Fields f;
  for (const char* g : {"短辺下端部", "短辺下中央", "短辺下柱列", "長辺下端部", "長辺下中央", "長辺下柱列"})
    for (const auto& [n, v] : {std::pair{"材種１", "1"}, {"径１", "13"}, {"材種２", "1"}, {"径２", "10"}, {"ピッチ", "200"}})
      f.emplace_back(std::string(g) + n, v);
  return f;
}
// Two runs of 15 codes, 20700 to 20840 and 20880 to 21020, make 30, one for each field of
// allBottomBars(). The numbers from 20850 to 20870 are not expected.
Codes sweSBottom() {
  Codes c;
  for (int n = 20700; n <= 20840; n += 10) c.push_back("S" + std::to_string(n));
  for (int n = 20880; n <= 21020; n += 10) c.push_back("S" + std::to_string(n));
  return c;
}

// Several cases come in pairs that isolate one condition. Blank sizes give six codes under method
// 1, but only S10410 and S20370 under method 3. A thinning of 100 on a thickness of 80 gives
// S11187 for kind 3 and S11186 as well for kind 1. An omnia thickness of 60 in a slab of 60 is
// reported, so equal is not thin enough. The 30 bottom bar fields give nothing once bars are not
// measured.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorList,
    testing::Values(
        FloorCase{"clean", {}, {}},
        FloorCase{"storeys_down", {{"階１", " 3"}, {"階２", " 2"}}, {"S10760"}},
        FloorCase{"storey_p1_always", {{"階２", "P1"}}, {"S10050", "S10760"}},
        FloorCase{"swe_S_bottom_bars", allBottomBars(), sweSBottom()},
        FloorCase{"swe_X_one_bar", {{"ＳＷＥ", "X"}, {"短辺上中央材種１", "NULL"}, {"短辺上中央径１", "NULL"}, {"短辺上中央ピッチ", "NULL"},
                               {"長辺上中央材種１", "NULL"}, {"長辺上中央径１", "NULL"}, {"長辺上中央ピッチ", "NULL"}, {"長辺下柱列ピッチ", "200"},
                               {"長辺下柱列径１", "  "}},
             {"S20690", "S11110"}},
        FloorCase{"rule1_pickup", {{"階１", "  "}, {"厚", "    "}, {"芯寸法短辺", "     "}, {"芯寸法長辺", "     "},
                              {"内法寸法短辺", "     "}, {"内法寸法長辺", "     "}},
             {"S10410", "S10420", "S10430", "S20370", "S20380", "S20390"}, 1},
        FloorCase{"rule1_one_by_one", {{"階１", "  "}, {"厚", "    "}, {"芯寸法短辺", "     "}, {"内法寸法長辺", "     "}}, {"S10410", "S20370"}},
        FloorCase{"thinning_kind3", {{"減厚分", "100"}, {"厚", "  80"}, {"床種別", "3"}}, {"S11187"}},
        FloorCase{"thinning_kind1", {{"減厚分", "100"}, {"厚", "  80"}, {"床種別", "1"}}, {"S11186", "S11187"}},
        FloorCase{"omnia_not_thinner", {{"オムニア厚", " 60"}, {"厚", "  60"}, {"床種別", "5"}}, {"S21343"}},
        FloorCase{"thickness_leading_zero", {{"厚", "0120"}}, {}},
        FloorCase{"thickness_left_aligned", {{"厚", "120 "}}, {"S20010"}},
        FloorCase{"end_range_s0", {{"端部範囲", " S/0"}}, {"S11233"}},
        FloorCase{"anchorage_s5", {{"片持上端定着長さ", "  S5"}, {"片持指示", "1"}}, {"S21346"}},
        FloorCase{"anchorage_40d", {{"片持上端定着長さ", " 40D"}, {"片持指示", "1"}}, {}},
        FloorCase{"pickup_haunch_once", {{"短辺ハンチ成", "100"}, {"短辺ハンチ長さ", "300"}, {"長辺ハンチ形状", "1"}, {"長辺ハンチ成", "100"},
                                         {"芯寸法短辺", " 3000"}, {"芯寸法長辺", " 6000"}, {"内法寸法短辺", " 2800"}, {"内法寸法長辺", " 5800"}},
             {"S11236", "S21394"}, 1},
        FloorCase{"haunch_d2_alone", {{"部位", "T"}, {"記号", "        "}, {"短辺ハンチ斜め筋径２", "13"}, {"短辺ハンチ成", "   "},
                                 {"短辺ハンチ長さ", "   "}, {"短辺ハンチ斜め筋ピッチ", "   "}, {"短辺ハンチ斜め筋径１", "  "}},
             {"S11214", "S11215", "S11216", "S11218", "S11219", "S10750"}},
        FloorCase{"second_diameter_equal", {{"短辺上中央径２", "13"}}, {"S10860"}},
        FloorCase{"summary_foundation", {{"集計部位", "F "}}, {"S11160"}},
        FloorCase{"summary_unknown", {{"集計部位", "XX"}}, {"S11120"}},
        FloorCase{"no_bars_measured", allBottomBars(), {}, 3, 0}),
    floorCaseName);

// The first record has no mesh and the next three do. The single report sits on SEQ 2, the first
// record with mesh. The leading S2 in the finding is the value of 区分Ｓ２, not the mark, which
// happens to read the same.
TEST_F(Floor, MeshInPickUpModeIsReportedOnceOnTheFirstRow) {
  method(1);
  p.add("床一般リスト", slab());
  for (int i = 0; i < 3; ++i) p.add("床一般リスト", with(slab(), {{"記号", "S" + std::to_string(i + 2)}, {"メッシュ材種", "4"}}));
  table(&YukaList_Check);
  EXPECT_EQ(p.findings().front(), "S2|   2|S21395");
  EXPECT_EQ(countOf(p.codes(), "S21395"), 1u);
}

class GeneralFloor : public Floor, public testing::WithParamInterface<FloorCase> {};

// Forms a valid record without any bars, which the group test below relies on; generalBars() adds
// them for the cases about joints and anchorage.
Fields general() { return {{"区分Ｓ３", "S3"}, {"記号", "H1"}, {"階１", " 1"}, {"厚", " 150"}, {"資料面積", "   100"}}; }
Fields generalBars() { return {{"径", "13"}, {"鉄筋長さ", " 1000"}, {"真数", "  2"}}; }

TEST_P(GeneralFloor, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  // The case's changes are laid on last, over both the general fields and the bars, so a case can
  // replace a field of either.
  p.add("床汎用リスト", with(with(general(), generalBars()), c.changes));
  EXPECT_EQ(table(&YukaHanyou_Check), c.codes);
}

// The number of joints is accepted as "3 " but not as " 3", so it is read from the left, and 12 is
// refused. Nearly all cases set method 2; under the default 3 the check gives S30390 alone and
// does not report the element X.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralFloor,
                         testing::Values(FloorCase{"clean", {}, {}, 2}, FloorCase{"one_by_one", {{"部位", "X"}}, {"S30390"}},
                                         FloorCase{"joints_3_blank", {{"継手長さ", " 30"}, {"継手箇所", "3 "}}, {}, 2},
                                         FloorCase{"joints_12", {{"継手長さ", " 30"}, {"継手箇所", "12"}}, {"S30160"}, 2},
                                         FloorCase{"joints_blank_3", {{"継手長さ", " 30"}, {"継手箇所", " 3"}}, {"S30160"}, 2},
                                         FloorCase{"anchor_0S1", {{"定着長さ", "0S1"}}, {"S30130"}, 2},
                                         FloorCase{"anchor_forms_pass", {{"定着長さ", "2S3"}, {"継手長さ", "40D"}}, {}, 2},
                                         FloorCase{"end_formwork_needs_cantilever", {{"小口型枠", "  300"}, {"片持指示", " "}}, {"S30420"}, 2}),
                         floorCaseName);

// The blank marks make the followers part of the first record's group. With 98 of them the group
// has 99 records and passes; with 99 it has 100 and gives S30380 once.
TEST_F(Floor, AGeneralFloorGroupHoldsNinetyNineRecords) {
  method(2);
  for (int followers : {98, 99}) {
    p.conn().exec("DELETE FROM 床汎用リスト");
    p.add("床汎用リスト", general());
    for (int i = 0; i < followers; ++i) p.add("床汎用リスト", {{"区分Ｓ３", "S3"}, {"記号", "        "}});
    EXPECT_EQ(table(&YukaHanyou_Check), followers == 98 ? Codes{} : Codes{"S30380"}) << followers;
  }
}

class VoidList : public Floor, public testing::WithParamInterface<FloorCase> {};

// A clean void row: every main bar position filled.
Fields voidRow() {
  // Four faces with nine positions and four fields each give 144 bar fields. The first pitch, 200,
  // is the same throughout, as positions of one face that disagree are reported.
  Fields f{{"部位", "V"}, {"記号", "V1"}, {"階１", " 1"}, {"階２", "  "}, {"ボイド厚", " 250"}};
  for (const char* face : {"短辺上端", "短辺下端", "長辺上端", "長辺下端"})
    for (const char* p : {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"})
      for (const auto& [n, v] : {std::pair{"材種１", "1"}, {"径１", "13"}, {"本数１", "2"}, {"ピッチ", "200"}})
        f.emplace_back(std::string(face) + p + n, v);
  return f;
}
// Picks the bar fields out of voidRow() by the character 端 in their names. The five other fields
// do not contain it, so the mark, the storeys and the thickness stay filled.
Fields emptyBars() {
  Fields f;
  for (const auto& [name, value] : voidRow())
    if (name.find("端") != std::string::npos) f.emplace_back(name, "NULL");
  return f;
}
// One code for each position, 50 apart: from 5050 to 6800 there are 36 numbers, which is four
// faces times nine positions.
Codes allPositionsEmpty() {
  Codes c;
  for (int n = 5050; n <= 6800; n += 50) c.push_back("V1" + std::to_string(n));
  return c;
}

TEST_P(VoidList, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  measured(c.bars);
  p.add("ボイドリスト", with(voidRow(), c.changes));
  // A clean second record follows the changed one. It must add no code, and in pick_up_once it
  // shows that V10020 is written once for the table and not once per record.
  p.add("ボイドリスト", with(voidRow(), {{"記号", "V2"}}));
  EXPECT_EQ(table(&VoidList_Check), c.codes);
}

// The numbers follow the positions: V15150 is the third of the first face and V15600 the third of
// the second, the two emptied in width_stop_without_main. The pitches " 20" and "20 " count as
// equal, so that case brings only the alignment code V10280 and not the codes of pitches_disagree.
// With bars unmeasured the diameter 99 passes, yet the unknown summary element is still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoidList,
    testing::Values(FloorCase{"clean", {}, {}}, FloorCase{"pick_up_once", {{"部位", "X"}}, {"V10020"}, 1},
                    FloorCase{"second_diameter_equal", {{"短辺上端Ａ径２", "13"}, {"短辺上端Ａ本数２", "1"}}, {"V10180"}},
                    FloorCase{"second_diameter_invalid", {{"短辺上端Ａ径２", "14"}, {"短辺上端Ａ本数２", "1"}}, {"V10170"}},
                    FloorCase{"no_bars", emptyBars(), allPositionsEmpty()},
                    FloorCase{"pitches_disagree", {{"短辺上端Ｂピッチ", "   "}, {"短辺上端Ｃピッチ", "150"}}, {"V15040", "V15060"}},
                    FloorCase{"pitches_trimmed_agree", {{"短辺上端Ａピッチ", " 20"}, {"短辺上端Ｂピッチ", "20 "}, {"短辺上端Ｃピッチ", " 20"}},
                         {"V10280"}},
                    FloorCase{"width_stop_without_main", {{"短辺上端Ｃ材種１", "NULL"}, {"短辺上端Ｃ径１", "NULL"}, {"短辺上端Ｃ本数１", "NULL"},
                                                     {"短辺上端Ｃピッチ", "NULL"}, {"短辺下端Ｃ材種１", "NULL"}, {"短辺下端Ｃ径１", "NULL"},
                                                     {"短辺下端Ｃ本数１", "NULL"}, {"短辺下端Ｃピッチ", "NULL"}, {"巾止短辺Ｃ径", "13"},
                                                     {"巾止短辺Ｃピッチ", "200"}},
                         {"V15150", "V15600", "V16890"}},
                    FloorCase{"hold_pitch_alone", {{"おさえ長辺下端ピッチ", " 200"}}, {"V17380"}},
                    FloorCase{"no_rebar_no_bar_codes", {{"短辺上端Ａ径１", "99"}, {"集計部位", "XX"}}, {"V17390"}, 3, 0},
                    FloorCase{"storeys_equal", {{"階２", " 1"}}, {"V10120"}}),
    floorCaseName);

// A clean S7 line header: slab S1 on storey 1, its edges given by dimensions.
Fields s7Line() {
  // All four edges carry a dimension with a blank instruction and a blank member, the plainest
  // valid form. Cases overwrite one edge to test an instruction, a girder mark or a member.
  Fields f{{"区分Ｓ７", "S7"}, {"部位", " "}, {"記号", "S1"}, {"階１", " 1"}, {"符号", " "}, {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}};
  for (const char* e : {"Ｘ１", "Ｘ２", "Ｙ１", "Ｙ２"}) {
    f.emplace_back(std::string(e) + "定着指示", " ");
    f.emplace_back(std::string(e) + "部位", "  ");
    f.emplace_back(std::string(e) + "寸法記号", "     200");
  }
  return f;
}

// The take-offs over a floor list with slab S1 (storeys 1 to 2), footing slab FS1 on storey 1,
// haunched slab SH and kind-2 slab K2 on storeys 1 and 2, voids V1 (storey 1) and V3 (1 to 3),
// girders G1 (type 1, storey 1) and G5 (type 5, storeys 1 and 2) and foundation girder FG1 (F).
class TakeOff : public Floor {
 protected:
  void SetUp() override {
    // The cases depend on what these lists leave out as much as on what they hold. FS1 and G1
    // stand on storey 1 alone, and cases look for them on storey 2; widening their range would
    // silence the expected codes.
    Floor::SetUp();
    p.add("床一般リスト", with(slab(), {{"階２", " 2"}}));
    p.add("床一般リスト", with(slab(), {{"部位", "T"}, {"記号", "FS1"}}));
    p.add("床一般リスト", with(slab(), {{"記号", "SH"}, {"階２", " 2"}, {"長辺ハンチ成", "100"}}));
    p.add("ボイドリスト", with(voidRow(), {}));
    p.add("床一般リスト", with(slab(), {{"記号", "K2"}, {"階２", " 2"}, {"床種別", "2"}}));
    p.add("ボイドリスト", with(voidRow(), {{"記号", "V3"}, {"階２", " 3"}}));
    p.add("梁リスト", {{"部位", "G "}, {"記号", "G1"}, {"階１", " 1"}, {"梁種別", "1"}});
    p.add("梁リスト", {{"部位", "G "}, {"記号", "G5"}, {"階１", " 1"}, {"階２", " 2"}, {"梁種別", "5"}});
    p.add("梁リスト", {{"部位", "FG"}, {"記号", "FG1"}, {"階１", "F "}, {"梁種別", "1"}});
  }
};

// The rows are stored in the order given and that order carries meaning: a record without a mark
// belongs to the line before it, and level 2 rows depend on earlier ones.
struct RowsCase {
  const char* name;
  std::vector<Fields> rows;
  Codes codes;
  int method = 3;
};
std::ostream& operator<<(std::ostream& os, const RowsCase& c) { return os << c.name; }

class OneByOne : public TakeOff, public testing::WithParamInterface<RowsCase> {};

TEST_P(OneByOne, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  for (const Fields& f : c.rows) p.add("床１本拾い", f);
  EXPECT_EQ(table(&YukaIppon_Check), c.codes);
}

// A deduction has the sign "-" and no mark of its own, so it only makes sense after a line header.
// The slab or void of that header decides which rules apply to it.
Fields deduction(const Fields& more) {
  return with({{"区分Ｓ７", "S7"}, {"符号", "-"}, {"Ｘ方向", "  1000"}, {"Ｙ方向", "  1000"}}, more);
}

// Some findings repeat for each storey and others do not. The void V3 on storeys 1 to 3 gives
// S71014 three times and K2 on 1 to 2 gives S71019 twice, but the slab deduction over two storeys
// gives S70660 once. For a void deduction, instruction 1 on the opposite edges Ｘ１ and Ｘ２ is
// refused, while the adjacent Ｘ１ and Ｙ１ pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneByOne,
    testing::Values(
        RowsCase{"clean", {s7Line()}, {}},
        RowsCase{"pick_up_once", {s7Line(), s7Line()}, {"S70610"}, 1},
        RowsCase{"member_right_aligned", {with(s7Line(), {{"Ｘ１部位", " G"}})}, {"S70090"}},
        RowsCase{"top_formwork_zero", {with(s7Line(), {{"型枠上", "0"}, {"型枠底", "0"}})}, {"S70930"}},
        RowsCase{"missing_on_storey_2", {with(s7Line(), {{"記号", "FS1"}, {"部位", "T"}, {"階２", " 2"}})}, {"S70600"}},
        RowsCase{"bare_edge", {with(s7Line(), {{"Ｙ２寸法記号", "   12345"}, {"基礎Ｘ方向", "    "}})}, {"S70550"}},
        RowsCase{"anchor_x_with_member", {with(s7Line(), {{"Ｘ１定着指示", "X"}, {"Ｘ１寸法記号", "G1"}})}, {"S70620"}},
        RowsCase{"girder_missing", {with(s7Line(), {{"Ｘ１定着指示", "2"}, {"Ｘ１部位", "G "}, {"Ｘ１寸法記号", "G9"}})},
                 {"S70560"}},
        RowsCase{"footing_header_instruction_2",
                 {with(s7Line(), {{"部位", "T"}, {"記号", "FS1"}}),
                  {{"区分Ｓ７", "S7"}, {"符号", " "}, {"Ｘ１定着指示", "2"}, {"Ｘ１寸法記号", "     300"}, {"Ｘ２寸法記号", "     300"},
                   {"Ｙ１寸法記号", "     300"}, {"Ｙ２寸法記号", "     300"}}},
                 {"S70840"}},
        RowsCase{"void_deduction_opposite", {with(s7Line(), {{"記号", "V1"}}), deduction({{"Ｘ１定着指示", "1"}, {"Ｘ２定着指示", "1"}})},
                 {"S70740"}},
        RowsCase{"void_deduction_adjacent", {with(s7Line(), {{"記号", "V1"}}), deduction({{"Ｘ１定着指示", "1"}, {"Ｙ１定着指示", "1"}})},
                 {}},
        RowsCase{"void_deduction_instruction_2",
                 {with(s7Line(), {{"記号", "V1"}}), deduction({{"Ｘ１定着指示", "2"}})}, {"S70700"}},
        RowsCase{"first_row_without_mark",
                 {{{"区分Ｓ７", "S7"}, {"記号", "        "}, {"Ｘ１寸法記号", "     300"}, {"Ｘ２寸法記号", "     300"},
                   {"Ｙ１寸法記号", "     300"}, {"Ｙ２寸法記号", "     300"}}},
                 {"S70480"}},
        RowsCase{"anchor_1_girder_type_5", {with(s7Line(), {{"Ｘ１定着指示", "1"}, {"Ｘ１部位", "G "}, {"Ｘ１寸法記号", "G5"}})}, {}},
        RowsCase{"anchor_1_girder_type_1", {with(s7Line(), {{"Ｘ１定着指示", "1"}, {"Ｘ１部位", "G "}, {"Ｘ１寸法記号", "G1"}})},
                 {"S70620"}},
        // Storey " 1" is the second storey row; a foundation girder there is looked up at the first ("F ").
        RowsCase{"foundation_girder_on_2_looked_up_at_1",
                 {with(s7Line(), {{"Ｘ１定着指示", "2"}, {"Ｘ１部位", "FG"}, {"Ｘ１寸法記号", "FG1"}})}, {}},
        RowsCase{"girder_on_2_missing", {with(s7Line(), {{"階１", " 2"}, {"Ｘ１定着指示", "2"}, {"Ｘ１部位", "G "}, {"Ｘ１寸法記号", "G1"}})},
                 {"S70560"}},
        RowsCase{"ground_slab_not_rc_twice", {with(s7Line(), {{"記号", "K2"}, {"階２", " 2"}, {"構造土間", "1"}})}, {"S71019", "S71019"}},
        RowsCase{"void_swap_per_storey", {with(s7Line(), {{"記号", "V3"}, {"階２", " 3"}, {"短長逆転", "1"}})},
                 {"S71014", "S71014", "S71014"}},
        RowsCase{"slab_deduction_once", {with(s7Line(), {{"階２", " 2"}}), deduction({{"Ｘ１寸法記号", "     100"}})}, {"S70660"}}),
    [](const auto& info) { return std::string(info.param.name); });

class FootingSlab : public TakeOff, public testing::WithParamInterface<RowsCase> {};

// Rows of level 2 are given a blank storey, because they take it from a level 1 row above. The
// last argument can replace any field, the mark included.
Fields s8(const char* level, const char* storey, const Fields& more = {}) {
  return with({{"区分Ｓ８", "S8"}, {"記号", "FS1"}, {"階", storey}, {"レベルコード", level}, {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}}, more);
}

TEST_P(FootingSlab, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  for (const Fields& f : c.rows) p.add("礎版拾い", f);
  EXPECT_EQ(table(&Soban_Check), c.codes);
}

// FS1 is listed on storey 1 only. With level 1 rows on storeys 2 and 1, the level 2 row takes
// storey 1 and just the first row is reported. In the reverse order the nearest level 1 row is on
// storey 2, so that row and the level 2 row both give S80520. A strip under a beam passes after
// level 1 and gives S80580 after level 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootingSlab,
    testing::Values(RowsCase{"clean", {s8("1", " 1"), s8("2", "  ")}, {}, 2},
                    RowsCase{"one_by_one", {s8("1", " 1"), s8("1", " 1")}, {"S80540"}, 3},
                    RowsCase{"first_row_level_2", {s8("2", "  ")}, {"S80570"}, 2},
                    RowsCase{"level_2_uses_nearest_level_1", {s8("1", " 2"), s8("1", " 1"), s8("2", "  ")}, {"S80520"}, 2},
                    RowsCase{"level_2_after_a_missing_one", {s8("1", " 1"), s8("1", " 2"), s8("2", "  ")}, {"S80520", "S80520"}, 2},
                    RowsCase{"strip_at_level_2", {s8("1", " 1"), s8("2", "  "), s8(" ", "  ", {{"記号", "        "}, {"梁下１巾", "300"}, {"梁下１長さ", " 1000"}})},
                             {"S80580"}, 2},
                    RowsCase{"strip_at_level_1", {s8("1", " 1"), s8(" ", "  ", {{"記号", "        "}, {"梁下１巾", "300"}, {"梁下１長さ", " 1000"}})}, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TakeOff, TheRememberedLevelStartsAtZeroAndPassesFromS8ToS9) {
  method(2);
  p.add("礎版拾い", s8("1", " 1"));
  p.add("礎版拾い", s8("2", "  "));
  // An S9 table that starts with a blank level code belongs to the level S8 left.
  p.add("スラブ拾い", {{"区分Ｓ９", "S9"}, {"記号", "        "}, {"レベルコード", " "}, {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"},
                       {"梁１巾", "300"}, {"梁１長さ", " 1000"}});
  // Both checks must share this one object and run in this order, since the level passes between
  // them. The footing rows are valid, so both codes come from the S9 record, and S90690 is there
  // only because of the level 2 left behind.
  FloorRun run{start()};
  Soban_Check(run);
  SlabHiroi_Check(run);
  EXPECT_EQ(p.codes(), (Codes{"S90590", "S90690"}));
  // A fresh run starts from level 0.
  FloorRun fresh{start()};
  SlabHiroi_Check(fresh);
  EXPECT_EQ(p.codes(), (Codes{"S90590"}));
}

class Slab : public TakeOff, public testing::WithParamInterface<RowsCase> {};

// The second storey is blank by default. Unlike s8() it takes no further changes, so cases lay
// theirs over the result with with().
Fields s9(const char* mark, const char* level, const char* from, const char* to = "  ") {
  return {{"区分Ｓ９", "S9"}, {"記号", mark}, {"階１", from}, {"階２", to}, {"レベルコード", level}, {"Ｘ方向", "  6000"}, {"Ｙ方向", "  5000"}};
}

TEST_P(Slab, GivesItsCodes) {
  const auto& c = GetParam();
  method(c.method);
  for (const Fields& f : c.rows) p.add("スラブ拾い", f);
  EXPECT_EQ(table(&SlabHiroi_Check), c.codes);
}

// Under method 1 a mark over two storeys is reported once, as S9 and SH show. The level 2 row for
// FS1 has no storeys and takes 1 to 2 from the row above, a range FS1 does not cover. A division
// of 0 or of letters breaks both division rules, while 2 is a proper number that the project has
// not selected and gives S90723 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Slab,
    testing::Values(RowsCase{"clean", {s9("S1", "1", " 1", " 2")}, {}, 2},
                    RowsCase{"first_row_level_2", {s9("S1", "2", "  ")}, {"S90680"}, 2},
                    RowsCase{"haunched_mark_once", {s9("SH", "1", " 1", " 2")}, {"S90725"}, 1},
                    RowsCase{"missing_once", {s9("S9", "1", " 1", " 2")}, {"S90610"}, 1},
                    RowsCase{"level_2_uses_range_above", {s9("S1", "1", " 1", " 2"), s9("FS1", "2", "  ")}, {"S90610"}, 2},
                    RowsCase{"one_by_one", {s9("S1", "1", " 1")}, {"S90650"}, 3},
                    // The structure division is a non-zero number first, then one the project selected.
                    RowsCase{"division_selected", {with(s9("S1", "1", " 1"), {{"躯体区分", " 1"}})}, {}, 2},
                    RowsCase{"division_not_selected", {with(s9("S1", "1", " 1"), {{"躯体区分", " 2"}})}, {"S90723"}, 2},
                    RowsCase{"division_zero", {with(s9("S1", "1", " 1"), {{"躯体区分", " 0"}})}, {"S90722", "S90723"}, 2},
                    RowsCase{"division_letters", {with(s9("S1", "1", " 1"), {{"躯体区分", "AB"}})}, {"S90722", "S90723"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The method stays at 3 from Floor::SetUp and the method member of a case is not used here; only
// the bars setting is applied.
class HaunchList : public TakeOff, public testing::WithParamInterface<FloorCase> {};

TEST_P(HaunchList, GivesItsCodes) {
  const auto& c = GetParam();
  measured(c.bars);
  p.add("礎版ハンチリスト", with({{"区分Ｓ４", "S4"}, {"記号", "FS1"}, {"階１", " 1"}, {"底辺", "300"}, {"高さ", "300"}}, c.changes));
  EXPECT_EQ(table(&SobanHanchi_Check), c.codes);
}

// A mark from the ordinary floor list gives the same S40300 as a footing slab absent from storey
// 2, so existing somewhere in the list is not enough. The diameter 99 passes only because bars are
// not measured in that case.
INSTANTIATE_TEST_SUITE_P(Cases, HaunchList,
                         testing::Values(FloorCase{"clean", {}, {}},
                                         FloorCase{"mark_alone", {{"階１", "  "}, {"底辺", "   "}, {"高さ", "   "}}, {"S40010", "S40020", "S40030"}},
                                         FloorCase{"not_a_footing_slab_on_2", {{"階２", " 2"}}, {"S40300"}},
                                         FloorCase{"ordinary_slab_mark", {{"記号", "S1"}}, {"S40300"}},
                                         FloorCase{"storeys_equal", {{"階２", " 1"}}, {"S40290"}},
                                         FloorCase{"base_zero", {{"底辺", "  0"}}, {"S40350"}},
                                         FloorCase{"bars_unmeasured", {{"短辺ハンチ材種", "1"}, {"短辺ハンチ径", "99"}}, {}, 3, 0}),
                         floorCaseName);

// The check run with its built-in steps: the slab step's rows stop the calculation, and a failed
// write fails the run with the error list as it was.
class FloorRun_ : public testing::Test {
 protected:
  void SetUp() override {
    p.cleanStoreys(2);
    p.conn().exec("DELETE FROM 計算情報");
    p.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
    // The range runs down from storey 2 to storey 1, the one fault in the record, so the run has
    // exactly one finding.
    p.add("床一般リスト", {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}, {"記号", "S1"}, {"階１", " 2"}, {"階２", " 1"}, {"厚", " 150"}});
    // The run can ask the user something, and the answer has to be ready before it starts.
    prompt.answers = {shell::PromptAnswer::Ok};
  }
  shell::run::RunOutcome run() {
    CheckRunOptions options;
    // Supplies the definitions from memory, so these runs do not need an attached master. It must
    // be set before the steps are registered, because the options are handed over there.
    options.loadDefinitions = [](platform::db::Connection&) { return tests::seedDefinitions(); };
    shell::run::StepRegistry steps;
    registerCheckSteps(steps, builtInElementChecks(), options);
    shell::run::RunServices services{p.conn(), locks, host, prompt, progress};
    shell::run::RunSettings settings;
    // A fixed clock keeps the result of a run independent of the time at which the test is made.
    settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
    return shell::run::Keisan_Run(services, steps, state, settings);
  }
  tests::CheckProject p;
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::LoggingPrompt prompt{log};
  tests::RecordingProgress progress{log};
  shell::run::RunState state;
};

// The finding has level E, which is what ends the run with InputErrors. The texts come from the
// definitions and the sort group 9 from the category S1, so this covers the whole path from the
// record to the list.
TEST_F(FloorRun_, FloorFindingsStopTheCalculation) {
  EXPECT_EQ(run().code, shell::run::RunCode::InputErrors);
  EXPECT_EQ(p.findings(), (tests::Findings{"S1|   1|S10760"}));
  const auto rows = p.conn().query("SELECT レベル, カラム, メッセージ, ソート FROM エラーリスト");
  EXPECT_EQ(rows[0].text("レベル"), "E");
  EXPECT_EQ(rows[0].text("カラム"), "14-15");
  EXPECT_EQ(rows[0].text("メッセージ"), "階２エラー");
  EXPECT_EQ(rows[0].text("ソート"), "9");
}

TEST_F(FloorRun_, AFailedWriteFailsTheRunAndKeepsTheListBefore) {
  // A row from an earlier run, with the level W. It must still be there afterwards, so whatever
  // the failed run did to the list has to be undone as a whole.
  p.conn().exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル) VALUES ('OLD', '   1', 'C10330', 'W')");
  p.conn().exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON エラーリスト WHEN NEW.エラーNO = 'S10760' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const auto out = run();
  // A failed write ends with the same code as a cancel. Only failedStage and the failure text,
  // which names the table and the SEQ, tell the two apart.
  EXPECT_EQ(out.code, shell::run::RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "ﾃﾞｰﾀﾁｪｯｸ");
  EXPECT_NE(out.failure.find("床一般リスト ＳＥＱ    1"), std::string::npos) << out.failure;
  EXPECT_EQ(p.findings(), (tests::Findings{"OLD|   1|C10330"}));
}

}  // namespace
}  // namespace estimator::checks

// The codes of the floor rules: the number with at least four digits after the letters.
TEST(FloorCode, PadsToFourDigitsAndKeepsLongerNumbers) {
  // The sign counts as one of the four characters, so -5 becomes "-005" with three digits. A
  // number of five digits such as 11197 is not cut.
  const std::pair<int, const char*> cases[] = {{0, "S0000"}, {7, "S0007"}, {123, "S0123"}, {1234, "S1234"}, {11197, "S11197"}, {-5, "S-005"}};
  for (const auto& [n, code] : cases) EXPECT_EQ(estimator::checks::floorCode("S", n), code) << n;
}

// A field's declared width is found by its name as the table spells it or with its ASCII letters
// full-width; a field or a table the schema does not declare has none.
TEST(DeclaredWidth, FindsAFieldByEitherSpellingOfItsName) {
  // Without this check an empty list would let the loop below pass without comparing a single
  // field.
  ASSERT_FALSE(estimator::checks::declaredFields("床一般リスト").empty());
  for (const auto& f : estimator::checks::declaredFields("床一般リスト")) EXPECT_EQ(estimator::checks::declaredWidth("床一般リスト", f.column), f.width) << f.column;
  EXPECT_EQ(estimator::checks::declaredWidth("床一般リスト", "ＳＥＱ"), estimator::checks::declaredWidth("床一般リスト", "SEQ"));
  // An unknown name gives the width 0 and no error, so a caller cannot tell a misspelt field from
  // an undeclared one.
  EXPECT_EQ(estimator::checks::declaredWidth("床一般リスト", "no such field"), 0);
  EXPECT_EQ(estimator::checks::declaredWidth("no such table", "記号"), 0);
}
