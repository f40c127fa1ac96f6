// The column take-off as a figure sheet: the split's range rows and header storeys, the
// rebuild's blanking, the header and row formats, the refusal before the hand-over and the
// round trip of a canonical sheet.
#include <gtest/gtest.h>

#include "estimator/takeoff/column_figure/column_sheet.h"
#include "tests/estimator/takeoff/figure/round_trip_case.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
namespace cf = estimator::takeoff::column_figure;

// S and T read one definition, T being the tables part of S, so widths and column order in these
// tests come from the code under test and not from copies kept here.
const fg::FigureSheet& S() { return cf::columnSheet(); }
const fg::FigureTables& T() { return S().tables; }

using Fields = std::vector<std::pair<std::string, std::string>>;

// Base of the tests that need a project database. A test fills 柱拾い with store(), runs the split
// and rebuild on it, and reads the tables back as padded text through column() or sheet().
class ColumnSheet : public ::testing::Test {
 protected:
  // Lists five storeys with keys 1 to 5, " 1" first and "R " last. The labels are two characters
  // wide, padding included, and the range tests depend on both this order and the padding.
  ColumnSheet() : project(f.project()) {
    int k = 0;
    for (const char* s : {" 1", " 2", " 3", " 4", "R "})
      project.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (?, ?, ' 3500')",
                   {platform::db::val(++k), std::string(s)});
  }
  // Records of 柱拾い: the given fields, the others blank at their widths.
  void store(const std::vector<Fields>& records) {
    // Keys restart at 1 on every call and nothing is cleared, so a test that wants a fresh sheet
    // must empty 柱拾い before it stores again.
    int k = 0;
    for (const Fields& at : records) {
      fg::FigureRecord r = T().blankRecord();
      for (const auto& [c, v] : at) {
        std::string text = v;
        // Pads on the right, or cuts, to the column's width: "C1" in 記号 becomes "C1" and six
        // blanks. A right-aligned value must therefore bring its own leading blanks, as "  10"
        // does. resize counts bytes, so the values handed to store() are kept to ASCII.
        text.resize(std::size_t(T().columns[std::size_t(T().indexOf(c))].width), ' ');
        r.values[std::size_t(T().indexOf(c))] = text;
      }
      // The names, the marks and the bound values must stay in step. 区分Ｃ９ is a literal in the
      // marks and has no bound value, so the list starts with the key alone. 行色属性 is not written
      // here; a test that needs it sets it afterwards.
      std::string names = "キー, 区分Ｃ９", marks = "?, 'C9'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (std::size_t i = 0; i < T().columns.size(); ++i) {
        names += ", \"" + T().columns[i].name + "\"";
        marks += ", ?";
        values.push_back(r.values[i]);
      }
      project.exec("INSERT INTO 柱拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // Only the column name is quoted; table and order go into the statement as given. Rows of 柱拾い2
  // are read by Key2, those of the other tables by キー. Padding is kept in the result, so
  // expectations check widths as well.
  std::vector<std::string> column(const std::string& table, const std::string& c, const std::string& order = "キー") {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM " + table + " ORDER BY " + order))
      out.push_back(r.text("v"));
    return out;
  }
  // The whole of 柱拾い in key order, including the three columns that T() does not list or store()
  // does not take from its caller, so that one comparison covers every value of a sheet.
  std::vector<std::vector<std::string>> sheet() {
    std::vector<std::vector<std::string>> out;
    for (const auto r : project.query("SELECT * FROM 柱拾い ORDER BY キー")) {
      std::vector<std::string> row{r.text("キー"), r.text("区分Ｃ９"), r.text("行色属性")};
      for (const fg::FigureColumn& c : T().columns) row.push_back(r.text(c.name));
      out.push_back(row);
    }
    return out;
  }
  // Deletes first so that exactly one 計算情報 row is left. It has to run before the split and rebuild
  // whose result depends on the mode.
  void floorMode(int mode) {
    project.exec("DELETE FROM 計算情報");
    project.exec("INSERT INTO 計算情報 (キー, 床計算) VALUES (1, ?)", {platform::db::val(mode)});
  }

  // Must stay declared before project: members are initialised in declaration order, and the
  // constructor opens project from f.
  tests::ServerFixture f;
  platform::db::Connection project;
};

// The record with Ｔ = "T" is the line's header, the records after it are its rows. C1 has no upper
// storey and stays one row; C2 runs from " 2" to " 4" and becomes three, making four rows in 柱拾い2.
// The header takes the lowest and highest storey of them all, " 1" and " 4".
TEST_F(ColumnSheet, RangeRowBecomesOneRowPerStoreyAndGivesTheHeaderItsStoreys) {
  store({{{"Ｔ", "T"}, {"記号", "X1"}},
         {{"記号", "C1"}, {"階１", " 1"}, {"ＳＥＱ", "  10"}},
         {{"記号", "C2"}, {"階１", " 2"}, {"階２", " 4"}, {"ＳＥＱ", "  20"}}});
  fg::split(project, T(), false);
  EXPECT_EQ(column("柱拾い2", "階１", "Key2"), (std::vector<std::string>{" 1", " 2", " 3", " 4"}));
  // Once expanded, a row stands for a single storey, so the upper end is blank even on the rows
  // that came from a range.
  EXPECT_EQ(column("柱拾い2", "階２", "Key2"), (std::vector<std::string>(4, "  ")));
  EXPECT_EQ(column("柱拾い2", "ＳＥＱ", "Key2"), (std::vector<std::string>{"  10", "  20", "  20", "  20"}));
  EXPECT_EQ(column("柱拾い2", "記号", "Key2"), (std::vector<std::string>{"C1      ", "C2      ", "C2      ", "C2      "}));
  EXPECT_EQ(column("柱拾い1", "階１"), std::vector<std::string>{" 1"});
  EXPECT_EQ(column("柱拾い1", "階２"), std::vector<std::string>{" 4"});
  // The rebuild writes the header, then a row per storey; キー from 1, the SEQs kept.
  fg::rebuild(project, T());
  // Three records were stored, but one header and four rows come back, so the keys run to 5.
  EXPECT_EQ(column("柱拾い", "キー"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(column("柱拾い", "Ｔ"), (std::vector<std::string>{"T", " ", " ", " ", " "}));
  // The storeys the split gave the header exist in the work table only; the rebuild writes them
  // back as blanks.
  EXPECT_EQ(column("柱拾い", "階１"), (std::vector<std::string>{"  ", " 1", " 2", " 3", " 4"}));
  EXPECT_EQ(column("柱拾い", "ＳＥＱ"), (std::vector<std::string>{"    ", "  10", "  20", "  20", "  20"}));
  // A rebuild also empties the header work table, so the next unforced split finds nothing left
  // over.
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 柱拾い1")[0].integer("n"), 0);
}

struct RangeCase {
  const char* name;
  const char* low;
  const char* high;
  // Number of storeys expected, both ends included; 0 goes with each case that has a problem.
  std::size_t storeys;
  const char* problem;  // a part of the message; "" when expanded
  // Lets GoogleTest print a failing case by its name instead of as raw bytes.
  friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter; the test base already comes from ColumnSheet, and
// TestWithParam would bring in a second one.
class RangeRows : public ColumnSheet, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeRows, ExpandOrSayWhy) {
  const RangeCase& c = GetParam();
  const cf::RangeExpansion e = cf::expandRange(cf::rangeStoreys(project), c.low, c.high);
  EXPECT_EQ(e.storeys.size(), c.storeys);
  // An empty text would be found in any message, so the successful case compares the whole problem
  // with "" instead of searching it.
  if (*c.problem) EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
  else EXPECT_EQ(e.problem, "");
}

// Storeys are matched as stored: "2" is refused where " 2" is known. "R " is in the list but,
// being last, cannot be the top of a range. With both ends known, " 4" to " 2" fails on its order.
INSTANTIATE_TEST_SUITE_P(Cases, RangeRows,
                         ::testing::Values(RangeCase{"TwoToFour", " 2", " 4", 3, ""},
                                           RangeCase{"LastListedIsNoStorey", " 2", "R ", 0, "最上階に入力した階"},
                                           RangeCase{"LowUnknown", "B1", " 2", 0, "最下階に入力した階"},
                                           RangeCase{"Reversed", " 4", " 2", 0, "最下階が最上階より大きい"},
                                           RangeCase{"NotTrimmed", "2", " 4", 0, "最下階に入力した階"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnSheet, RefusalNamesTheFirstRangeRowThatCannotBeExpanded) {
  // A range that can be expanded, " 1" to " 4", must give no refusal. The second store adds a bad
  // one beside it, so the refusal has to pass over the good range and name SEQ 7.
  store({{{"Ｔ", "T"}, {"記号", "X1"}}, {{"階１", " 1"}, {"階２", " 4"}, {"ＳＥＱ", "   5"}}});
  EXPECT_EQ(cf::rangeRowRefusal(project), std::nullopt);
  store({{{"階１", " 2"}, {"階２", "R "}, {"ＳＥＱ", "   7"}}});
  const auto refusal = cf::rangeRowRefusal(project);
  ASSERT_TRUE(refusal);
  // The message carries the stored values with their padding, hence "   7", " 2" and "R ", and a
  // bare carriage return parts the instruction from the row's details.
  EXPECT_NE(refusal->find("表入力画面で最上階を修正して下さい。\rSEQNo:   7 最下階: 2 最上階:R "), std::string::npos)
      << *refusal;
}

// The first split leaves X1 in the work tables. An unforced split must not replace it although 柱拾い
// now holds X2; a forced one must, and since X2 has no rows, C1 has to vanish from 柱拾い2 too.
TEST_F(ColumnSheet, LeftoverWorkTablesAreKeptUnlessForced) {
  store({{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"階１", " 1"}}});
  fg::split(project, T(), false);
  project.exec("DELETE FROM 柱拾い");
  store({{{"Ｔ", "T"}, {"記号", "X2"}}});
  fg::split(project, T(), false);
  EXPECT_EQ(column("柱拾い1", "記号"), std::vector<std::string>{"X1      "});
  fg::split(project, T(), true);
  EXPECT_EQ(column("柱拾い1", "記号"), std::vector<std::string>{"X2      "});
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 柱拾い2")[0].integer("n"), 0);
}

// LOOSE stands before the first header and so belongs to no line; it stays in front whatever the
// order says. Listed lines follow, then the unlisted X1 with its row, so leaving a line out of the
// order does not lose it.
TEST_F(ColumnSheet, UnlistedLineIsWrittenLastAndLeadingRowsFirst) {
  store({{{"記号", "LOOSE"}, {"階１", " 1"}},
         {{"Ｔ", "T"}, {"記号", "X1"}},
         {{"記号", "C1"}, {"階１", " 1"}},
         {{"Ｔ", "T"}, {"記号", "X2"}},
         {{"記号", "C2"}, {"階１", " 1"}}});
  fg::split(project, T(), false);
  // The order takes the header keys given by the split, which count lines: X2 is 2 here, though it
  // is the fourth record of 柱拾い.
  fg::writeLineOrder(project, T(), {2});  // X1 (key 1) no longer listed
  fg::rebuild(project, T());
  EXPECT_EQ(column("柱拾い", "記号"),
            (std::vector<std::string>{"LOOSE   ", "X2      ", "C2      ", "X1      ", "C1      "}));
}

class SlabMarks : public ColumnSheet, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The parameter pairs a 床計算 mode with the 床記号 expected on the row. Only mode 2 keeps "S1"; modes 1
// and 3 blank it on the way through. The header's is blank in each case.
TEST_P(SlabMarks, KeptOnlyWhileSlabsComeFromTheTakeoff) {
  floorMode(GetParam().first);
  store({{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"階１", " 1"}, {"床記号", "S1"}}});
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  EXPECT_EQ(column("柱拾い", "床記号"), (std::vector<std::string>{"        ", GetParam().second}));
}

INSTANTIATE_TEST_SUITE_P(Modes, SlabMarks,
                         ::testing::Values(std::pair{1, "        "}, std::pair{2, "S1      "}, std::pair{3, "        "}));

class FootingHeight : public ColumnSheet, public ::testing::WithParamInterface<const char*> {};

// The column calculation reads 基礎高 on every row: a split and rebuild of a line the screen never
// showed gives each row back its own, whatever the column type (the screen's store of a shown
// line keeps the first row's only).
TEST_P(FootingHeight, KeptOnEveryRowThroughSplitAndRebuild) {
  store({{{"Ｔ", "T"}, {"記号", "X1"}, {"間柱", GetParam()}},
         {{"記号", "C1"}, {"階１", " 1"}, {"基礎高", " 800"}},
         {{"記号", "C1"}, {"階１", " 2"}, {"基礎高", " 900"}}});
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  // The heights differ, so a first row's value copied down to the second would show.
  EXPECT_EQ(column("柱拾い", "基礎高"), (std::vector<std::string>{"    ", " 800", " 900"}));
}

INSTANTIATE_TEST_SUITE_P(Types, FootingHeight, ::testing::Values(" ", "P", "M"));

struct NameCase {
  const char* name;
  const char* typed;
  const char* mark;
  const char* second;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class LineNames : public ::testing::TestWithParam<NameCase> {};

// The name is cut at eight and then four places, each part padded with blanks. Half-width kana and
// ¥ take one place and full-width characters two, whatever their length in the string; anything
// past twelve is dropped, as the M of "Thirteen".
TEST_P(LineNames, CutEightAndFour) {
  const auto [mark, second] = cf::cutLineName(GetParam().typed);
  EXPECT_EQ(mark, GetParam().mark);
  EXPECT_EQ(second, GetParam().second);
}

// The halved cases pin the edges. In "ｱｲｳｴｵｶｷ通り" 通 would take places 8 and 9: it is dropped whole,
// a blank fills place 8, and the second part starts with り. In "ABCDEFGHIJK通" it would take 12 and
// 13, so place 12 becomes a blank.
INSTANTIATE_TEST_SUITE_P(Cases, LineNames,
                         ::testing::Values(NameCase{"Twelve", "ABCDEFGHIJKL", "ABCDEFGH", "IJKL"},
                                           NameCase{"Short", "X1", "X1      ", "    "},
                                           NameCase{"Nine", "X1-Y2-Z3A", "X1-Y2-Z3", "A   "},
                                           NameCase{"Thirteen", "ABCDEFGHIJKLM", "ABCDEFGH", "IJKL"},
                                           NameCase{"Kana", "ｲ1", "ｲ1      ", "    "},
                                           NameCase{"OneKana", "ﾛ", "ﾛ       ", "    "},
                                           NameCase{"TwelveKana", "ｱｲｳｴｵｶｷｸｹｺｻｼ", "ｱｲｳｴｵｶｷｸ", "ｹｺｻｼ"},
                                           NameCase{"Yen", "A¥1", "A¥1     ", "    "},
                                           NameCase{"FullWidthOfEight", "Ｘ通りX1", "Ｘ通りX1", "    "},
                                           NameCase{"FullWidthOfTwelve", "通り通り通り", "通り通り", "通り"},
                                           NameCase{"HalvedAtTheEighthByte", "ｱｲｳｴｵｶｷ通り", "ｱｲｳｴｵｶｷ ", "り  "},
                                           NameCase{"HalvedAtTheTwelfthByte", "ABCDEFGHIJK通", "ABCDEFGH", "IJK "},
                                           NameCase{"MixedToTheEnd", "ｲ通りABCDEFﾛ", "ｲ通りABC", "DEFﾛ"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnHeader, StoreysTypeAndNameAsStored) {
  // List cells: No., 通り名, 最下階, 最上階, 台数, ﾀｲﾌﾟ, SEQ, Key1, 行色属性, plates.
  std::vector<std::string> cells = {"1", "X1ABCDEFGHI", "1", "1", "2", "途中階", "", "3", "255", "1", ""};
  const fg::FigureRecord h = fg::headerRecord(S(), cells);
  EXPECT_EQ(T().value(h, "記号"), "X1ABCDEF");
  EXPECT_EQ(T().value(h, "通り名２"), "GHI ");
  EXPECT_EQ(T().value(h, "階１"), " 1");
  // The line starts and ends on storey 1, and the upper storey is then stored blank. The list
  // shows that blank again, not a second "1", as the last check below expects.
  EXPECT_EQ(T().value(h, "階２"), "  ");
  EXPECT_EQ(T().value(h, "台数"), " 2");
  EXPECT_EQ(T().value(h, "間柱"), "P");
  EXPECT_EQ(T().value(h, "Ｔ"), "T");
  EXPECT_EQ(T().value(h, "プレート柱頭"), "1");
  EXPECT_EQ(h.colour, fg::kProtected);
  // ... and back into the list.
  const std::vector<std::string> shown = fg::listCells(S(), h);
  EXPECT_EQ(shown[1], "X1ABCDEFGHI");
  EXPECT_EQ(shown[5], "途中階");
  EXPECT_EQ(shown[3], "  ");
}

// A line name stored and shown again comes back as it was typed, whatever its characters' widths.
TEST(ColumnHeader, TheLineNameComesBackWhole) {
  // None of these names has a full-width character across the cut at eight or at twelve, where it
  // would be lost. The comparison is exact, so the padding added for storage must be gone from the
  // list cell.
  for (const char* name : {"ｲ1", "ｱｲｳｴｵｶｷｸｹｺｻｼ", "通り通り通り", "Ｘ通りX1ﾛ", "A¥1"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> cells = {"1", name, "1", "1", "2", "", "", "3", "255", "", ""};
    const fg::FigureRecord h = fg::headerRecord(S(), cells);
    EXPECT_EQ(fg::listCells(S(), h)[1], name);
  }
}

TEST(ColumnRow, DepthRightAndBeamMarkLeft) {
  // The grid's column constants count from 1 and the cells from 0, hence the - 1 at each use.
  std::vector<std::string> cells(S().grid.size());
  cells[cf::kMark - 1] = "C1";
  cells[cf::kStorey - 1] = "1";
  cells[cf::kBeamDepth - 1] = "600";
  // Without a beam kind the depth is a number, right-aligned in its eight places; with kind G the
  // same column holds a beam mark, left-aligned.
  EXPECT_EQ(T().value(fg::rowRecord(S(), cells), "梁成記号寸法"), "     600");
  EXPECT_EQ(T().value(fg::rowRecord(S(), cells), "階１"), " 1");
  cells[cf::kBeamKind - 1] = "G";
  cells[cf::kBeamDepth - 1] = "G1";
  EXPECT_EQ(T().value(fg::rowRecord(S(), cells), "梁成記号寸法"), "G1      ");
  EXPECT_EQ(T().value(fg::rowRecord(S(), cells), "記号"), "C1      ");
}

TEST_F(ColumnSheet, CanonicalSheetComesBackIdentical) {
  // Mode 2 is needed here, as the other modes would blank the 床記号 of C1 and the sheet would come
  // back changed.
  floorMode(2);
  // The sheet avoids what the round trip normalises: headers carry no storeys or heights, and rows
  // have no range, 台数 or second name. Y1 is a line without rows and must survive as well.
  store({{{"Ｔ", "T"}, {"記号", "X1ABCDEF"}, {"通り名２", "GH"}, {"台数", " 2"}, {"間柱", "P"}, {"ＳＥＱ", "   1"}},
         {{"記号", "C1"}, {"階１", " 1"}, {"階高", " 3500"}, {"基礎高", " 800"}, {"梁成記号寸法", "     600"},
          {"床記号", "S1"}, {"型枠Ｘ①", "1"}, {"プレート柱脚", "1"}, {"集計階", " 1"}, {"ＩＤ", "    7"}, {"ＳＥＱ", "   2"}},
         {{"記号", "C2"}, {"階１", " 2"}, {"梁成部位", "G "}, {"梁成記号寸法", "G1"}, {"躯体区分", " 1"},
          {"パネルゾーン高さ", "  700"}, {"高所分高さ", "  300"}, {"ＳＥＱ", "   3"}},
         {{"Ｔ", "T"}, {"記号", "Y1"}, {"ＳＥＱ", "   4"}}});
  // The last record is left out, so rows with and without a colour both make the trip.
  project.exec("UPDATE 柱拾い SET 行色属性 = 255 WHERE キー IN (1, 2, 3)");
  const auto before = sheet();
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  EXPECT_EQ(sheet(), before);
}

// A Null of 柱拾い comes back from the work tables as blanks of its width (行色属性 stays Null).
TEST_F(ColumnSheet, NullValuesComeBackAsBlanksOfTheirWidth) {
  // Written directly because store() would fill the unnamed columns with blanks, while here they
  // have to stay Null.
  project.exec("INSERT INTO 柱拾い (キー, 区分Ｃ９, Ｔ, 記号) VALUES (1, 'C9', 'T', 'X1      ')");
  project.exec("INSERT INTO 柱拾い (キー, 区分Ｃ９, 記号, 階１) VALUES (2, 'C9', 'C1      ', ' 1')");
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  struct Case {
    const char* column;
    std::vector<std::string> expected;  // header, row
  };
  // 階高 is among them although 階基準 has a height for storey " 1": the missing value comes back blank
  // and is not filled in from there.
  for (const Case& c : {Case{"ＳＥＱ", {"    ", "    "}}, Case{"集計階", {"  ", "  "}}, Case{"ＩＤ", {"     ", "     "}},
                        Case{"型枠Ｘ①", {" ", " "}}, Case{"プレート柱頭", {" ", " "}}, Case{"躯体区分", {"  ", "  "}},
                        Case{"高所分高さ", {"     ", "     "}}, Case{"台数", {"  ", "  "}}, Case{"間柱", {" ", " "}},
                        Case{"階高", {"     ", "     "}}}) {
    EXPECT_EQ(column("柱拾い", c.column), c.expected) << c.column;
  }
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 柱拾い WHERE 行色属性 IS NULL")[0].integer("n"), 2);
}

// What a pass through the work tables makes of a sheet, one normalisation a case.
using TripCase = tests::RoundTripCase;

class RoundTrip : public ColumnSheet, public ::testing::WithParamInterface<TripCase> {};

// Expected values are the named column in key order after the trip, the header's first.
TEST_P(RoundTrip, SplitAndRebuild) {
  const TripCase& c = GetParam();
  store(c.records);
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  EXPECT_EQ(column("柱拾い", c.column), c.expected);
}

// Headers and rows are cleared of different fields: 階１ and 階高 are blanked on the header but kept
// on the row, while 台数 stays on the header (" 3") and is blanked on the row (" 2").
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        TripCase{"RangeRowExpanded", {{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"階１", " 2"}, {"階２", " 4"}}}, "階１",
                 {"  ", " 2", " 3", " 4"}},
        TripCase{"HeaderStoreyBlank", {{{"Ｔ", "T"}, {"記号", "X1"}, {"階１", " 3"}}, {{"記号", "C1"}, {"階１", " 1"}}}, "階１",
                 {"  ", " 1"}},
        TripCase{"HeaderHeightBlank", {{{"Ｔ", "T"}, {"記号", "X1"}, {"階高", " 3500"}}, {{"記号", "C1"}, {"階１", " 1"},
                                       {"階高", " 3000"}}}, "階高", {"     ", " 3000"}},
        TripCase{"RowCountBlank", {{{"Ｔ", "T"}, {"記号", "X1"}, {"台数", " 3"}}, {{"記号", "C1"}, {"階１", " 1"},
                                   {"台数", " 2"}}}, "台数", {" 3", "  "}},
        TripCase{"RowSecondNameBlank", {{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"通り名２", "AB"}, {"階１", " 1"}}},
                 "通り名２", {"    ", "    "}},
        // A blank record is a row of its line as any other: written back where it was.
        TripCase{"BlankRowKept", {{{"Ｔ", "T"}, {"記号", "X1"}}, {{"記号", "C1"}, {"階１", " 1"}}, {},
                                  {{"記号", "C2"}, {"階１", " 2"}}}, "記号", {"X1      ", "C1      ", "        ", "C2      "}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
