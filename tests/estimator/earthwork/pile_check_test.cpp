// The pile check: each rule of the pile list and the take-off, the error rows it writes and the
// renumbered ＳＥＱ.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/earthwork/piles/pile_check.h"
#include "tests/estimator/earthwork/pile_fixture.h"

namespace piles = estimator::earthwork::piles;
using piles::PileField;

namespace {

// A straight pile that passes: 直径１ 1200, 余盛り高さ 1000, 主筋頭定着 35D, lap 40D.
piles::PileRecord straight(const std::string& mark = "P1") {
  // Shape and every bar field stay at their defaults here. The first case of PileListRules
  // requires that this record alone gives no finding, so a code expected elsewhere comes from the
  // fields that case changes.
  piles::PileRecord p;
  p.f[piles::Mark] = mark;
  p.f[piles::Dia1] = "1200";
  p.f[piles::Extra] = "1000";
  p.f[piles::MainHeadAnchor] = "35D";
  p.f[piles::Lap] = "40D";
  return p;
}

// The grades and strengths are the values the check accepts: grade "Q" then gives P10350 and
// strength "Z" gives P11230. The take-off lines and the international flag stay at their defaults.
piles::PileInput inputOf(std::vector<piles::PileRecord> piles) {
  piles::PileInput in;
  in.piles = std::move(piles);
  in.grades = {"S", "T"};
  in.strengths = {"A", "B"};
  return in;
}

// Takes the input by value because the check writes into it, so the caller's copy keeps its state.
// The codes stay in the order of the findings, which makes the expected lists order-sensitive.
std::vector<std::string> codes(piles::PileInput in) {
  std::vector<std::string> out;
  for (const auto& f : piles::checkPileInput(in)) out.push_back(f.code);
  return out;
}

struct PileCase {
  const char* name;
  // Applied in order over the straight pile; an empty string blanks a field that the straight pile
  // had filled.
  std::vector<std::pair<int, std::string>> set;  // fields changed on the straight pile
  std::vector<std::string> expected;
};

}  // namespace

TEST(PileCheck, PileListRules) {
  // Fields a case does not name keep their straight-pile values. "B with 直径１" never sets 直径１: the
  // 1200 left over from the straight pile causes P10050, and the other B cases blank it first. The
  // limit for a positive number lies between 0.5, refused, and 0.6, accepted, so a plain
  // comparison with zero would not pass these cases.
  const PileCase cases[] = {
      {"clean straight pile", {}, {}},
      {"B with 直径１", {{piles::Shape, "B"}, {piles::Dia2, "1000"}, {piles::Dia3, "1500"}, {piles::Bottom1, "500"}, {piles::Bottom2, "300"}},
       {"P10050"}},
      {"B without 直径３", {{piles::Shape, "B"}, {piles::Dia1, ""}, {piles::Dia2, "1000"}, {piles::Bottom1, "500"}, {piles::Bottom2, "300"}},
       {"P10100"}},
      {"shape X needs only 余盛り", {{piles::Shape, "X"}}, {"P10030"}},
      {"shape X forbids nothing", {{piles::Shape, "X"}, {piles::Dia3, "1500"}}, {"P10030"}},
      {"blank mark", {{piles::Mark, "  "}}, {"P10020"}},
      {"主筋頭定着 blank", {{piles::MainHeadAnchor, ""}}, {"P10340"}},
      {"主筋頭定着 0D", {{piles::MainHeadAnchor, "0D"}}, {"P10340"}},
      {"主筋頭定着 D alone", {{piles::MainHeadAnchor, "D"}}, {"P10340"}},
      {"主筋脚定着 on a straight pile", {{piles::MainFootAnchor, "40D"}}, {"P10420"}},
      {"主筋脚定着 blank on C",
       {{piles::Shape, "C"}, {piles::Dia2, "1000"}, {piles::Dia3, "1500"}, {piles::HeadHeight, "2000"},
        {piles::Bottom1, "500"}, {piles::Bottom2, "300"}},
       {"P10430"}},
      {"主筋脚径 alone", {{piles::MainFootDia, "13"}}, {"P10400"}},
      {"主筋脚径 7", {{piles::MainFootGrade, "S"}, {piles::MainFootDia, "7"}, {piles::MainFootCount, "12"}}, {"P10380"}},
      {"主筋脚材種 unknown", {{piles::MainFootGrade, "Q"}, {piles::MainFootDia, "25"}, {piles::MainFootCount, "12"}}, {"P10350"}},
      {"head bars on a straight pile", {{piles::MainHeadGrade, "S"}}, {"P10240", "P10270", "P10310"}},
      {"head hoop diameter on B",
       {{piles::Shape, "B"}, {piles::Dia1, ""}, {piles::Dia2, "1000"}, {piles::Dia3, "1500"}, {piles::Bottom1, "500"},
        {piles::Bottom2, "300"}, {piles::HoopHeadDia, "13"}, {piles::HoopHeadPitch, "150"}},
       {"P10460", "P10500"}},
      {"他鉄筋３長さ alone", {{piles::Other3Length, "2500"}}, {"P10980", "P11070"}},
      {"他鉄筋１本数 0", {{piles::Other1Grade, "S"}, {piles::Other1Dia, "13"}, {piles::Other1Length, "2000"}, {piles::Other1Count, "0"}},
       {"P10820"}},
      {"スペーサ個所 without pitch", {{piles::SpacerCount, "3"}}, {"P10680"}},
      {"スペーサピッチ abc", {{piles::SpacerPitch, "abc"}}, {"P10660", "P10690"}},
      {"補強フープ径 alone", {{piles::HoopExtraDia, "13"}}, {"P11250"}},
      {"継手長さ xD", {{piles::Lap, "xD"}}, {"P11220"}},
      {"コンクリート強度 unknown", {{piles::Strength, "Z"}}, {"P11230"}},
      {"直径１ 0.5 is no positive number", {{piles::Dia1, "0.5"}}, {"P10060"}},
      {"直径１ 0.6 is", {{piles::Dia1, "0.6"}}, {}},
      {"直径１ beyond a whole number", {{piles::Dia1, "999999999999"}}, {"P10060"}},
  };
  for (const PileCase& c : cases) {
    // A fresh record for each case, so no change carries over into the next one.
    piles::PileRecord p = straight();
    for (const auto& [f, v] : c.set) p.f[static_cast<std::size_t>(f)] = v;
    EXPECT_EQ(codes(inputOf({p})), c.expected) << c.name;
  }
}

TEST(PileCheck, RepeatedMarksAndInternationalSizes) {
  // Both holders of a repeated mark are reported, the first as well as the second, while P2 gives
  // nothing: three piles, two findings.
  EXPECT_EQ(codes(inputOf({straight("P1"), straight("P1"), straight("P2")})), (std::vector<std::string>{"P10010", "P10010"}));
  // A blank mark is no repeat of another blank one.
  EXPECT_EQ(codes(inputOf({straight(""), straight("")})), (std::vector<std::string>{"P10020", "P10020"}));
  piles::PileRecord p = straight();
  // Grade and count are filled along with the diameter; a diameter alone would give P10400 and
  // hide the rule meant here.
  p.f[piles::MainFootGrade] = "S";
  p.f[piles::MainFootDia] = "57";
  p.f[piles::MainFootCount] = "12";
  auto in = inputOf({p});
  EXPECT_EQ(codes(in), (std::vector<std::string>{"P10380"}));
  // The same record passes once the flag is set, so the flag alone decides whether 57 is an
  // accepted diameter.
  in.international = true;
  EXPECT_EQ(codes(in), (std::vector<std::string>{}));
}

TEST(PileCheck, TakeoffRules) {
  struct LineCase {
    piles::TakeoffRecord line;
    std::vector<std::string> expected;
    // The 1-based place of the line's pile in the pile list, or 0 when no pile has that mark. A
    // line with faulty depths still gets its place, as the P1 cases show.
    int position;
  } cases[] = {
      {{"P2", "20000", "2000", "3", "1"}, {}, 2},
      {{"P9", "20000", "2000", "3", "1"}, {"P90020"}, 0},
      {{"  ", "20000", "2000", "3", "1"}, {"P90020"}, 0},
      {{"P1", "0", "2000", "3", "1"}, {"P90040"}, 1},
      {{"P1", "", "", "", "1"}, {"P90030", "P90050", "P90070"}, 1},
      {{"P1", "20000", "x", "-1", "1"}, {"P90060", "P90080"}, 1},
      {{"P1", "20000", "21000", "1", "1"}, {"P90090"}, 1},
  };
  for (auto& c : cases) {
    auto in = inputOf({straight("P1"), straight("P2")});
    in.lines = {c.line};
    EXPECT_EQ(codes(in), c.expected) << c.line.mark << " " << c.line.tip;
    // The call inside codes worked on a copy, so the check runs again on this input to fill in
    // listPosition.
    piles::checkPileInput(in);
    EXPECT_EQ(in.lines[0].listPosition, c.position) << c.line.mark;
  }
}

TEST(PileCheck, ErrorRowsAndSeq) {
  tests::PileDb p;
  // The mark is stored with trailing blanks to show that loading trims it; the lookup from 杭拾い
  // below relies on the trimmed form.
  p.pile(1, {{"記号", "P1      "}, {"直径１", "1200"}, {"余盛り高さ", "1000"}, {"主筋頭定着", "35D"}});
  p.pile(2, {{"記号", "P2"}, {"直径１", "1200"}, {"余盛り高さ", "1000"}, {"主筋頭定着", "35D"}, {"主筋脚材種", "S"},
             {"主筋脚径", "57"}, {"主筋脚本数", "12"}});
  p.line(1, "P1", "20000", "2000", "1");
  // PX is in no pile-list row, so this line gives the P90020 expected below.
  p.line(2, "PX", "20000", "2000", "1");
  // A row left from an earlier run. Exactly two rows are expected after the check, so writing must
  // replace the old rows and not add to them.
  p.db.exec("INSERT INTO 杭エラーリスト (区分, SEQ, エラーNO) VALUES ('P1', '   1', 'P19999')");
  const estimator::checks::ErrorDefinitions defs({{"P10380", "E", "18", "主筋脚径エラー", "6-51 の径を入力", "主筋脚径"}});
  // International: 57 passes, a 7 would read the international remedy.
  auto in = piles::loadPileInput(p.db, defs);
  EXPECT_EQ(in.piles[0][piles::Mark], "P1");
  // The rows above do not set 継手長さ, so this 40D comes from a default.
  EXPECT_EQ(in.piles[0][piles::Lap], "40D");
  const auto findings = piles::writePileCheck(p.db, in);
  ASSERT_EQ(findings.size(), 2u);
  auto rows = p.db.query("SELECT 区分, SEQ, エラーNO, チェック, レベル, メッセージ, 対処, ソート FROM 杭エラーリスト ORDER BY ソート, SEQ, エラーNO");
  // An assertion that stops the test, because the lines below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  // The position is right-aligned in four characters, so pile 2 reads as three blanks and a 2.
  EXPECT_EQ(rows[0].text("SEQ"), "   2");
  EXPECT_EQ(rows[0].text("対処"), "6-51 の径を入力");
  // ソート is 1 for pile-list rows and 2 for take-off rows, which puts the pile findings first in the
  // query's order.
  EXPECT_EQ(rows[0].text("ソート"), "1");
  EXPECT_EQ(rows[0].text("チェック"), " ");
  EXPECT_EQ(rows[1].text("区分"), "P9");
  EXPECT_EQ(rows[1].text("エラーNO"), "P90020");
  EXPECT_EQ(rows[1].text("レベル"), "");  // no definition: empty texts
  EXPECT_EQ(rows[1].text("ソート"), "2");

  // The flag reaches the check through the loaded input, so it has no effect until the input is
  // loaded again.
  p.db.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
  p.db.exec("UPDATE 杭リスト SET 主筋脚径 = '7' WHERE キー = 2");
  in = piles::loadPileInput(p.db, defs);
  piles::writePileCheck(p.db, in);
  // Selected by code because the PX line still has its own row. The remedy now comes from the
  // constant, although the definition supplies a text for this code.
  rows = p.db.query("SELECT 対処 FROM 杭エラーリスト WHERE エラーNO = 'P10380'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("対処"), piles::kInternationalRemedy);

  // A clean run: no rows, every ＳＥＱ its キー.
  p.db.exec("UPDATE 杭リスト SET 主筋脚径 = '57' WHERE キー = 2");
  // Removes the last cause of a finding; 57 is already valid under the international flag.
  p.db.exec("UPDATE 杭拾い SET 記号 = 'P2' WHERE キー = 2");
  in = piles::loadPileInput(p.db, defs);
  for (const auto& f : piles::writePileCheck(p.db, in)) ADD_FAILURE() << f.code << " " << f.position;
  // A run without findings must still clear the rows written by the run before it.
  EXPECT_TRUE(p.db.query("SELECT * FROM 杭エラーリスト").empty());
  for (const char* t : {"杭リスト", "杭拾い"})
    for (const auto& r : p.db.query(std::string("SELECT キー, ＳＥＱ FROM ") + t))
      EXPECT_EQ(r.text("ＳＥＱ"), r.text("キー")) << t;
}

// The overview tables and the foundation storey as the pile input reads them: the storey whose
// 階垂直 is "F" as the text collation compares (the first in キー order), the chosen concretes,
// 物件概要５ by trimmed strength and diameter (a Null code ""), the flag and the stock lengths.
TEST(PileInput, FoundationStoreyAndOverviewRows) {
  tests::PileDb p;
  const estimator::checks::ErrorDefinitions defs(std::vector<estimator::checks::ErrorDefinition>{});
  struct Case {
    const char* vertical;
    const char* concrete;
  };
  for (const Case& c : {Case{"F ", "A"}, Case{"f", "B"}, Case{"Ｆ", "C"}, Case{"F", "D"}, Case{"FG", ""}, Case{"G", ""}}) {
    // The fixture has a single storey row, so the update needs no condition. The blank added to
    // the concrete shows that it is trimmed on loading.
    p.db.exec("UPDATE 階基準 SET 階垂直 = ?1, コンクリート垂直 = ?2", {std::string(c.vertical), std::string(c.concrete) + " "});
    EXPECT_EQ(piles::loadPileInput(p.db, defs).foundationConcrete, c.concrete) << "'" << c.vertical << "'";
    // the engine's own comparison agrees
    EXPECT_EQ(p.db.query("SELECT キー FROM 階基準 WHERE 階垂直 = ?1", {std::string("F ")}).size(), *c.concrete ? 1u : 0u);
  }
  p.db.exec("UPDATE 階基準 SET 階垂直 = 'F', コンクリート垂直 = 'B'");
  // Inserted later but with キー 0, so it comes before the 'F' row with キー 1 and its concrete A wins
  // over B.
  p.db.exec("INSERT INTO 階基準 (キー, 階垂直, コンクリート垂直) VALUES (0, 'f ', 'A')");
  p.db.exec("INSERT INTO 階基準 (キー, 階垂直, コンクリート垂直) VALUES (2, NULL, 'C')");
  EXPECT_EQ(piles::loadPileInput(p.db, defs).foundationConcrete, "A");  // the first by キー

  tests::createTemplateTable(p.db, "物件概要５");
  p.db.exec("INSERT INTO 物件概要５ VALUES ('A', 13, 'S'), ('B', 16, NULL)");
  // Takes A out of the chosen strengths only; its material row is still expected below, so the
  // materials are not filtered by the selection.
  p.db.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 0 WHERE コンクリート強度 = 'A'");
  p.db.exec("UPDATE 物件概要６ SET 径小 = 16, 鉄筋小 = 0, 鉄筋大 = 8");
  const piles::PileInput in = piles::loadPileInput(p.db, defs);
  EXPECT_EQ(in.strengths, std::vector<std::string>{"B"});
  // The changed name 杭Fc24 takes precedence over the standard name Fc24.
  EXPECT_EQ(in.strengthNames.at("B"), "杭Fc24");
  // The key is the strength and the diameter joined by a tab.
  EXPECT_EQ(in.materials.at("A\t13"), "S");
  EXPECT_EQ(in.materials.at("B\t16"), "");
  EXPECT_FALSE(in.international);
  EXPECT_EQ(in.smallDiameter, 16);
  EXPECT_EQ(in.shortStock, 6);  // 0 keeps the default
  EXPECT_EQ(in.longStock, 8);
}
