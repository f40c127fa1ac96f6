// The beam take-off's work tables: the split and rebuild of 梁拾い through the figure base with
// the sheet's rules, a line stored and read back through its forms, and a failed rebuild.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/takeoff/beam_figure/beam_line.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
namespace bf = estimator::takeoff::beam_figure;
namespace db = platform::db;

const fg::FigureTables& T() { return bf::beamTables(); }

using Fields = std::vector<std::pair<std::string, std::string>>;

class BeamSheet : public ::testing::Test {
 protected:
  BeamSheet() : project(f.project()) {}
  // Records of 梁拾い: the given fields at their widths, the others blank; "null" stores a Null.
  // A span row's mark is 8 wide, as the sheet stores it.
  void store(const std::vector<Fields>& records, const std::vector<std::optional<std::int64_t>>& colours = {}) {
    int k = 0;
    for (const Fields& at : records) {
      fg::FigureRecord r = T().blankRecord();
      const bool isHeader = std::count(at.begin(), at.end(), std::pair<std::string, std::string>{"Ｔ", "T"}) > 0;
      if (!isHeader) r.values[std::size_t(T().indexOf("記号"))] = std::string(8, ' ');
      std::string names = "キー, 区分Ｇ９, 行色属性", marks = "?, 'G9', ?";
      std::vector<db::Value> values{db::val(++k)};
      const std::size_t i = std::size_t(k - 1);
      if (i < colours.size() && colours[i]) values.emplace_back(*colours[i]);
      else values.emplace_back(db::Null{});
      for (std::size_t c = 0; c < T().columns.size(); ++c) {
        names += ", \"" + T().columns[c].name + "\"";
        marks += ", ?";
        std::optional<std::string> v = r.values[c];
        for (const auto& [name, text] : at)
          if (name == T().columns[c].name) {
            std::string padded = text;
            padded.resize(std::max(padded.size(), r.values[c].size()), ' ');
            v = text == "null" ? std::nullopt : std::optional<std::string>(padded);
          }
        if (v) values.push_back(*v);
        else values.emplace_back(db::Null{});
      }
      project.exec("INSERT INTO 梁拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  std::vector<std::string> column(const std::string& table, const std::string& c, const std::string& order = "キー") {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT coalesce(\"" + c + "\", 'NULL') AS v FROM " + table + " ORDER BY " + order))
      out.push_back(r.text("v"));
    return out;
  }
  std::vector<std::vector<std::string>> sheet() {
    std::vector<std::vector<std::string>> out;
    for (const auto r : project.query("SELECT * FROM 梁拾い ORDER BY キー")) {
      std::vector<std::string> row{r.text("キー"), r.text("区分Ｇ９"), r.text("行色属性")};
      for (const fg::FigureColumn& c : T().columns) row.push_back(r.text(c.name));
      out.push_back(row);
    }
    return out;
  }
  static Fields header(const char* mark, const char* beams = " 1") {
    return {{"Ｔ", "T"}, {"部位", "X "}, {"記号", mark}, {"階１", " 2"}, {"梁数", beams}};
  }
  static Fields spanRow(const char* mark) { return {{"部位", "G "}, {"記号", mark}, {"スパン長", " 6000"}}; }

  tests::ServerFixture f;
  db::Connection project;
};

TEST(BeamSheetColumns, EveryDataColumnOfTheTable) {
  EXPECT_EQ(T().columns.size(), 85u);
  EXPECT_EQ(bf::beamSheet().lineCopyTag(), "H3_SubT");
  EXPECT_EQ(bf::beamSheet().lock, 27);
}

TEST_F(BeamSheet, LinesOfTwoNoneAndThreeSpansComeBackNumberedInOrder) {
  store({header("1"), spanRow("G1"), spanRow("G2"), header("2", "  "), header("3", "11"), spanRow("G3"),
         spanRow("G4"), spanRow("G5")});
  fg::split(project, T(), false);
  EXPECT_EQ(column("梁拾い1", "梁数"), (std::vector<std::string>{" 1", " 1", "11"}));
  EXPECT_EQ(column("梁拾い2", "Key1", "Key1, Key2"), (std::vector<std::string>{"1", "1", "3", "3", "3"}));
  EXPECT_EQ(column("梁拾い2", "Key2", "Key1, Key2"), (std::vector<std::string>{"1", "2", "1", "2", "3"}));
  fg::rebuild(project, T());
  EXPECT_EQ(column("梁拾い", "キー"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(column("梁拾い", "Ｔ"), (std::vector<std::string>{"T", " ", " ", "T", "T", " ", " ", " "}));
  // One beam is written blank; "11" is kept.
  EXPECT_EQ(column("梁拾い", "梁数"), (std::vector<std::string>{"  ", "  ", "  ", "  ", "11", "  ", "  ", "  "}));
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 梁拾い2")[0].integer("n"), 0);
}

TEST_F(BeamSheet, ProtectionNullsOrderAndRowsBeforeTheFirstHeader) {
  store({{{"部位", "**"}, {"記号", "note"}}, header("1"), spanRow("G1"), header("2"), spanRow("G2"),
         {{"部位", "G "}, {"プレ柱巾左", "null"}}},
        {std::nullopt, 255, std::nullopt, std::nullopt, 3, std::nullopt});
  fg::split(project, T(), false);
  // The lines listed the other way round.
  fg::writeLineOrder(project, T(), {2, 1});
  fg::rebuild(project, T());
  EXPECT_EQ(column("梁拾い", "記号"),
            (std::vector<std::string>{"note    ", "2         ", "G2      ", "        ", "1         ", "G1      "}));
  // A protected line protects its spans; another line's spans keep their own marks.
  EXPECT_EQ(column("梁拾い", "行色属性"), (std::vector<std::string>{"NULL", "NULL", "3", "NULL", "255", "255"}));
  EXPECT_EQ(column("梁拾い", "プレ柱巾左")[3], "    ");
}

TEST_F(BeamSheet, AnUnforcedSplitKeepsItsTables) {
  store({header("1"), spanRow("G1")});
  fg::split(project, T(), false);
  // Both work tables are indexed by their keys, so a line is found without a scan.
  EXPECT_EQ(project.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('梁拾い1', '梁拾い2')").size(),
            2u);
  project.exec("UPDATE 梁拾い2 SET スパン長 = ' 7000'");
  fg::split(project, T(), false);
  EXPECT_EQ(column("梁拾い2", "スパン長"), std::vector<std::string>{" 7000"});
  fg::split(project, T(), true);
  EXPECT_EQ(column("梁拾い2", "スパン長"), std::vector<std::string>{" 6000"});
}

TEST_F(BeamSheet, FailedRebuildLeavesTableAndWorkTables) {
  store({header("1"), spanRow("G1")});
  const auto before = sheet();
  fg::split(project, T(), false);
  project.exec("CREATE TRIGGER no_beams BEFORE INSERT ON 梁拾い BEGIN SELECT RAISE(ABORT, 'read only'); END");
  EXPECT_ANY_THROW(fg::rebuild(project, T()));
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(fg::lineKeys(project, T()), std::vector<int>{1});
  EXPECT_EQ(project.query("SELECT count(*) AS n FROM 梁拾い2")[0].integer("n"), 1);
}

// Canonical lines of the sheet, loaded into the figure's forms and stored unchanged, come back
// identical; each normalisation gives its own output.
struct TripCase {
  const char* name;
  std::vector<Fields> records;
  std::vector<std::optional<std::int64_t>> colours;
  // Column, row (0-based) and the text the round trip gives there; empty: identical.
  std::vector<std::tuple<std::string, int, std::string>> changes;
  friend void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }
};

class RoundTrip : public BeamSheet, public ::testing::WithParamInterface<TripCase> {};

TEST_P(RoundTrip, ThroughTheForms) {
  const TripCase& c = GetParam();
  store(c.records, c.colours);
  auto want = sheet();
  for (const auto& [col, row, text] : c.changes) want[std::size_t(row)][std::size_t(T().indexOf(col)) + 3] = text;
  fg::split(project, T(), false);
  const auto storeys = bf::readSlabStoreys(project);
  int row = 0;
  for (const fg::FigureRecord& h : fg::readHeaders(project, T())) {
    const bf::LoadedLine l = bf::loadedLine(h.key1, fg::readLine(project, T(), h.key1), storeys);
    fg::storeLine(project, T(), bf::storedLine(l.line, l.spans, ++row, false));
  }
  fg::rebuild(project, T());
  EXPECT_EQ(sheet(), want);
}

const Fields kFullHeader = {{"Ｔ", "T"},          {"部位", "X "},         {"記号", "1A        "},
                            {"階１", " 2"},        {"階２", " 5"},         {"通り倍数", " 2"},
                            {"梁数", " 3"},        {"左端部指示", "C"},    {"左端部記号寸法", "C1      "},
                            {"スパン長", " 6000"}, {"梁間柱巾記号寸法", "     600"}, {"右端部記号寸法", "     450"},
                            {"スラブ取合", "1"},   {"スラブ記号厚", "S1      "}, {"礎版記号厚", "     200"},
                            {"左端Ｈ", "150"},     {"右端Ｉ", " 250"},     {"型枠側面①", "1"},
                            {"プレ最上階指示", "1"}, {"集計階", " 3"},      {"ＳＥＱ", "  10"}};
const Fields kFullSpan = {{"部位", "G "},          {"記号", "G1      "},   {"端部タイプ左", "B"},
                          {"梁数", " 2"},          {"左端部指示", "C"},   {"左端部記号寸法", "C2      "},
                          {"スパン長", " 5000"},   {"右端部記号寸法", "     500"}, {"スラブ取合", "3"},
                          {"スラブ記号厚", "     150"}, {"左端Ｈ", " 50"},  {"左端Ｉ", " 300"},
                          {"型枠底", "2"},          {"左減分小口種別", "C "}, {"カットオフ左上", " 900"},
                          {"プレ柱巾左", " 600"},  {"スリーブ記号１", "S1      "}, {"ＩＤ", "  123"},
                          {"ハーフPC用スラブ記号厚左", "HS1     "}, {"ハーフPC用スラブ記号厚右", "     150"},
                          {"ＰＣ部位左", "C "},    {"ＰＣ記号左", "C1      "}, {"躯体区分", " 1"},
                          {"ＳＥＱ", "  11"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        TripCase{"Canonical", {kFullHeader, kFullSpan, {{"部位", "B "}, {"記号", "B1      "}}}, {}, {}},
        TripCase{"OneBeamHeader", {{{"Ｔ", "T"}, {"記号", "Y1"}, {"梁数", " 1"}}, {{"部位", "G "}}}, {},
                 {{"梁数", 0, "  "}}},
        TripCase{"ProtectedHeader", {{{"Ｔ", "T"}, {"記号", "Y1"}}, {{"部位", "G "}}}, {255, 4},
                 {{"行色属性", 1, "255"}}},
        // A span "2" with a mark under line "3": the load takes it as a blank code of its own with
        // the mark, the store writes a blank code (the line's is not "1") and keeps the mark.
        TripCase{"NoSlabCodeWithMark",
                 {{{"Ｔ", "T"}, {"記号", "Y1"}, {"スラブ取合", "3"}},
                  {{"部位", "G "}, {"スラブ取合", "2"}, {"スラブ記号厚", "S2      "}}},
                 {},
                 {{"スラブ取合", 1, " "}}},
        // The top-storey plate is the line's: a span row's own (an error of the take-off check,
        // a span row keeps it blank) is not taken up, and the span stores it blank.
        TripCase{"SpanTopStoreyPlateIsTheLines",
                 {{{"Ｔ", "T"}, {"記号", "Y1"}, {"プレ最上階指示", "1"}}, {{"部位", "G "}, {"プレ最上階指示", "1"}}},
                 {},
                 {{"プレ最上階指示", 1, " "}}},
        // A blank span is written all the same, so the line keeps its span count.
        TripCase{"BlankSpan", {{{"Ｔ", "T"}, {"記号", "Y1"}, {"梁数", " 2"}}, {{"ＳＥＱ", "  20"}}, {{"部位", "G "}}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Lines the figure stored, read by the sheet and saved again, are the same records; a blank span
// is the one the sheet drops.
TEST_F(BeamSheet, TheSheetSavesTheFiguresLinesAsTheyAre) {
  store({kFullHeader, kFullSpan, {{"部位", "B "}, {"記号", "B1      "}}, {{"Ｔ", "T"}, {"記号", "Y1"}, {"梁数", " 2"}},
         {{"ＳＥＱ", "  20"}}, {{"部位", "G "}}},
        {std::nullopt, std::nullopt, std::nullopt, 255});
  fg::split(project, T(), false);
  for (const fg::FigureRecord& h : fg::readHeaders(project, T())) {
    const bf::LoadedLine l = bf::loadedLine(h.key1, fg::readLine(project, T(), h.key1), {});
    fg::storeLine(project, T(), bf::storedLine(l.line, l.spans, h.key2, false));
  }
  fg::rebuild(project, T());
  namespace tk = estimator::takeoff;
  const tk::TakeoffSheet& g9 = tk::takeoffSheet(tk::SheetId::G9);
  const std::vector<tk::TakeoffRecord> stored = tk::readTakeoff(project, g9);
  std::vector<std::u32string> lines;
  std::vector<std::optional<std::int32_t>> colours;
  for (const tk::TakeoffRecord& r : stored) {
    lines.push_back(tk::takeoffLine(g9, r));
    colours.push_back(r.colour);
  }
  const std::vector<tk::TakeoffRecord> again = tk::takeoffRecords(g9, lines, colours);
  ASSERT_EQ(stored.size(), 6u);
  ASSERT_EQ(again.size(), 5u);
  for (std::size_t i = 0, j = 0; i < stored.size(); ++i) {
    if (i == 4) continue;  // the blank span
    EXPECT_EQ(again[j].values, stored[i].values) << "record " << i;
    EXPECT_EQ(again[j].colour, stored[i].colour) << "record " << i;
    ++j;
  }
}

}  // namespace
