/*
 * Exercises the readers of the storey table 階基準. StoreyCache loads names and concrete codes once
 * and then answers by a 1-based storey index; readKaiDetail gives parallel arrays that start at 0;
 * readStoreys gives whole rows, shaped by its options. They differ in how they treat Null, long
 * names and an empty table, and the tests hold those differences fixed. Kai_ReLoad is tested with
 * a recorder in place of the real grids.
 */
#include "estimator/shell/lookups/storey_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/menus/screen_choice.h"
#include "platform/db/error.h"
#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

// The name columns get whole names such as "PH1F", so any shortening seen in the tests comes from
// the reader and not from the stored text.
void createStoreyTable(platform::db::Connection& c) {
  c.execScript(R"SQL(
CREATE TABLE 階基準 (キー smallint PRIMARY KEY, ＳＥＱ varchar(4), 階垂直 varchar(4) COLLATE jtext,
  階水平 varchar(4) COLLATE jtext, コンクリート垂直 varchar(1) COLLATE jtext, コンクリート水平 varchar(1) COLLATE jtext,
  階高 varchar(8), 大梁部位 varchar(4), 大梁記号寸法 varchar(20), 小梁部位 varchar(4), 小梁記号寸法 varchar(20),
  スラブ記号 varchar(8));
CREATE TABLE 拾い入力画面選択2 (キー smallint PRIMARY KEY, フラグ tinyint);
)SQL");
}

// Only the key, the names and the concrete codes vary. The other columns get fixed values that are
// not Null, so a test that wants a Null has to write its own INSERT.
void addStorey(platform::db::Connection& c, int key, const char* v, const char* h, const char* cv = "A",
               const char* ch = "B") {
  c.exec("INSERT INTO 階基準 VALUES (?1, '', ?2, ?3, ?4, ?5, '3.5', 'G', 'G1', 'B', 'B1', 'S1')",
         {std::int64_t{key}, std::string(v), std::string(h), std::string(cv), std::string(ch)});
}

// Six storeys with keys 10 to 60, loaded into the cache before each test. The index is the place
// in key order and not the key itself: key 30 is storey 3, although it is inserted first.
class Storeys : public testing::Test {
 protected:
  void SetUp() override {
    createStoreyTable(db.conn());
    // Keys out of order on purpose: the storey index follows キー.
    addStorey(db.conn(), 30, "3F", "", "C", "D");
    addStorey(db.conn(), 10, "1F", "1F");
    addStorey(db.conn(), 20, "2F", "5F");  // its horizontal name is storey 5's vertical name
    addStorey(db.conn(), 40, "4F", "");
    addStorey(db.conn(), 50, "5F", "");
    addStorey(db.conn(), 60, "PH1F", "R");  // longer than two characters: kept as "PH"
    // Kai_No takes no connection and answers from what this call read, so the rows must be in
    // place before it.
    cache.KaiKijun_Load(db.conn());
  }
  tests::ProjectDb db;
  StoreyCache cache;
};

// A name is trimmed and then compared with both names of each storey, the lowest storey winning; 0
// means no match.
TEST_F(Storeys, StoreyIndexByName) {
  struct Case {
    const char* name;
    int index;
  };
  // A blank name must give 0 even though storeys 3, 4 and 5 have a blank horizontal name that it
  // would otherwise equal. "R" reaches storey 6 through its horizontal name.
  const Case cases[] = {
      {"1F", 1}, {" 1F ", 1}, {"2F", 2}, {"3F", 3},
      {"5F", 2},           // storey 2's horizontal name wins over storey 5's vertical name
      {"", 0}, {"   ", 0}, {"9F", 0},
      {"PH", 6}, {"PH1F", 0},  // only the first two characters are kept
      {"R", 6},
  };
  EXPECT_EQ(cache.count(), 6);
  for (const auto& c : cases) EXPECT_EQ(cache.Kai_No(c.name), c.index) << '"' << c.name << '"';
}

// Kind 0 gives the vertical code and kind 1 the horizontal one; another kind gives an empty string
// and does not throw.
TEST_F(Storeys, ConcreteCodeByKind) {
  EXPECT_EQ(cache.Kai_ConCode(3, 0), "C");
  EXPECT_EQ(cache.Kai_ConCode(3, 1), "D");
  EXPECT_EQ(cache.Kai_ConCode(3, 2), "");
  // Indexes 1 to 99 are accepted whatever the number of rows loaded, so 99 is merely empty here,
  // while 0 and 100 are outside the range and throw.
  EXPECT_EQ(cache.Kai_ConCode(99, 0), "");  // beyond the rows loaded
  EXPECT_THROW(cache.Kai_ConCode(0, 0), std::out_of_range);
  EXPECT_THROW(cache.Kai_ConCode(100, 0), std::out_of_range);
}

// Freeing clears the names and codes but keeps the count, so a count above 0 does not prove that
// the cache still holds data.
TEST_F(Storeys, FreedCacheMatchesNoName) {
  cache.KaiKijun_Free();
  EXPECT_EQ(cache.count(), 6);
  EXPECT_EQ(cache.Kai_No("1F"), 0);
  EXPECT_EQ(cache.Kai_ConCode(1, 0), "");
}

TEST(StoreyLoad, EmptyTableGivesNoStoreys) {
  tests::ProjectDb db;
  createStoreyTable(db.conn());
  StoreyCache cache;
  EXPECT_NO_THROW(cache.KaiKijun_Load(db.conn()));
  EXPECT_EQ(cache.count(), 0);
  EXPECT_EQ(cache.Kai_No("1F"), 0);
}

TEST(StoreyLoad, RefusesAHundredthStoreyAndANullName) {
  {
    tests::ProjectDb db;
    createStoreyTable(db.conn());
    // One row more than the 99 storeys the cache can hold. The load must be refused as a whole,
    // leaving the count at 0 and not at 99.
    for (int k = 1; k <= 100; ++k) addStorey(db.conn(), k, "1F", "");
    StoreyCache cache;
    EXPECT_THROW(cache.KaiKijun_Load(db.conn()), LookupError);
    EXPECT_EQ(cache.count(), 0);
  }
  {
    tests::ProjectDb db;
    createStoreyTable(db.conn());
    addStorey(db.conn(), 1, "1F", "");
    // Leaves out コンクリート水平, which becomes Null. The first row is complete, so the message has to
    // name key 2 and that column for the user to find the cell.
    db.conn().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直) VALUES (2, '2F', '', 'A')");
    StoreyCache cache;
    try {
      cache.KaiKijun_Load(db.conn());
      // FAIL records the failure and returns from the test, so by default it does not end up in
      // the handler below.
      FAIL() << "loaded a Null concrete code";
    } catch (const LookupError& e) {
      EXPECT_NE(std::string(e.what()).find("キー 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("コンクリート水平"), std::string::npos) << e.what();
    }
  }
}

// Reads the table directly and not through the cache. lastIndex is the last valid index, 5 for six
// storeys.
TEST_F(Storeys, DetailRowsWithABlankHorizontalNameRepeatTheVertical) {
  const KaiDetail d = readKaiDetail(db.conn());
  EXPECT_EQ(d.lastIndex, 5);
  ASSERT_EQ(d.vertical.size(), 6u);
  EXPECT_EQ(d.vertical[0], "1F");
  EXPECT_EQ(d.horizontal[1], "5F");
  EXPECT_EQ(d.horizontal[2], "3F");  // blank 階水平
  EXPECT_EQ(d.vertical[5], "PH1F");  // the figure screens see the whole name
  EXPECT_EQ(d.girderMark[0], "G1");
}

// The arrays keep one empty entry, so index 0 can be read even without storeys; lastIndex 0
// therefore does not show that a storey exists.
TEST(StoreyDetail, EmptyTableGivesOneEmptyEntry) {
  tests::ProjectDb db;
  createStoreyTable(db.conn());
  const KaiDetail d = readKaiDetail(db.conn());
  EXPECT_EQ(d.lastIndex, 0);
  ASSERT_EQ(d.vertical.size(), 1u);
  EXPECT_EQ(d.vertical[0], "");
  EXPECT_EQ(d.slabMark.size(), 1u);
}

// --- readStoreys ---------------------------------------------------------------------------

// The table as the project schema declares it; each case inserts (キー, SEQ, 階垂直, 階水平, 階高)
// and leaves the other columns Null.
void createFullStoreyTable(platform::db::Connection& c) {
  // キー is not a primary key here, which lets the twin-row cases insert the same key twice.
  c.execScript(R"SQL(
CREATE TABLE 階基準 (キー int, SEQ varchar(4) COLLATE jtext, 区分Ａ５ varchar(2) COLLATE jtext,
  階垂直 varchar(2) COLLATE jtext, 階水平 varchar(2) COLLATE jtext, 階高 varchar(5) COLLATE jtext,
  面積 varchar(5) COLLATE jtext, コンクリート垂直 varchar(1) COLLATE jtext, コンクリート水平 varchar(1) COLLATE jtext,
  基礎台数 varchar(3) COLLATE jtext, 柱台数 varchar(3) COLLATE jtext, 大梁部位 varchar(2) COLLATE jtext,
  大梁記号寸法 varchar(8) COLLATE jtext, 大梁延長 varchar(4) COLLATE jtext, 小梁部位 varchar(2) COLLATE jtext,
  小梁記号寸法 varchar(8) COLLATE jtext, 小梁延長 varchar(4) COLLATE jtext, スラブ記号 varchar(8) COLLATE jtext,
  壁延長 varchar(4) COLLATE jtext);
)SQL");
}

// A row as key[SEQ][階垂直][horizontal name][階高], "~" after a Null 階高; rows joined by " ".
std::string render(const std::vector<StoreyRow>& rows) {
  std::string out;
  for (const StoreyRow& r : rows) {
    // text gives an empty string for a Null, so the "~" is what tells a Null height from an empty
    // one.
    out += (out.empty() ? "" : " ") + std::to_string(r.key) + "[" + r.seq + "][" + r.vertical() + "][" + r.horizontalName() +
           "][" + r.text(StoreyColumn::Height) + "]" + (r.isNull(StoreyColumn::Height) ? "~" : "");
  }
  return out;
}

struct ReadCase {
  const char* name;
  const char* values;  // rows of (キー, SEQ, 階垂直, 階水平, 階高); "" for none
  StoreyReadOptions options;
  const char* rows;
};
// Lets GoogleTest print the case name in its messages in place of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadStoreys : public testing::TestWithParam<ReadCase> {};
TEST_P(ReadStoreys, GivesTheRowsAsTheCallerAsked) {
  tests::ProjectDb db;
  createFullStoreyTable(db.conn());
  const std::string values = GetParam().values;
  // The empty case skips the INSERT, since VALUES with nothing after it is not valid SQL.
  if (!values.empty()) db.conn().exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高) VALUES " + values);
  EXPECT_EQ(render(readStoreys(db.conn(), GetParam().options)), GetParam().rows);
}
constexpr StoreyReadOptions kByKey{};
// Options that are not named keep their defaults, so this one still reads in key order.
constexpr StoreyReadOptions kFitted{.fitWidths = true};
constexpr StoreyReadOptions kBySeq{.order = StoreyOrder::SeqDistinct};
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadStoreys,
    testing::Values(
        ReadCase{"Empty", "", kByKey, ""},
        ReadCase{"KeyOrder", "(3, '   3', ' 2', '  ', ' 3000'), (1, '   1', 'F ', '  ', '  500'), (2, '   2', ' 1', '  ', ' 3500')",
                 kByKey, "1[   1][F ][F ][  500] 2[   2][ 1][ 1][ 3500] 3[   3][ 2][ 2][ 3000]"},
        // A blank row keeps its place; a blank or Null 階水平 gives the vertical name.
        ReadCase{"BlankRow", "(1, '   1', 'F ', '  ', '  500'), (2, '   2', '  ', '  ', '     '), (3, '   3', '  ', 'R ', NULL)",
                 kByKey, "1[   1][F ][F ][  500] 2[   2][  ][  ][     ] 3[   3][  ][R ][]~"},
        ReadCase{"NullHorizontal", "(1, NULL, ' 1', NULL, NULL)", kByKey, "1[][ 1][ 1][]~"},
        // As stored: short and long texts unchanged; fitted: cut or padded, Null as blanks.
        ReadCase{"AsStored", "(1, '1', '1', 'PRX', '35')", kByKey, "1[1][1][PRX][35]"},
        ReadCase{"Fitted", "(1, '1', '1', 'PRX', '35'), (2, NULL, 'PH1F', '', NULL)", kFitted,
                 "1[1   ][1 ][PR][35   ] 2[    ][PH][PH][     ]~"},
        // The composition's reading: SEQ before キー, an identical row once.
        ReadCase{"SeqOrder", "(1, '   2', 'F ', '  ', '  500'), (2, '   1', ' 1', '  ', ' 3500'), (2, '   1', ' 1', '  ', ' 3500')",
                 kBySeq, "2[   1][ 1][ 1][ 3500] 1[   2][F ][F ][  500]"},
        ReadCase{"KeyOrderKeepsTwins", "(2, '   1', ' 1', '  ', ' 3500'), (2, '   1', ' 1', '  ', ' 3500')", kByKey,
                 "2[   1][ 1][ 1][ 3500] 2[   1][ 1][ 1][ 3500]"}),
    [](const testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// A missing table surfaces as the database's own error, while a Null is accepted by readStoreys
// and raises LookupError only when the field is asked for through required.
TEST(ReadStoreysFailures, AMissingTableIsTheDatabasesErrorAndARequiredNullNamesRowAndColumn) {
  tests::ProjectDb db;
  EXPECT_THROW(readStoreys(db.conn()), platform::db::Error);
  createFullStoreyTable(db.conn());
  // Every column but the key and the vertical name is Null, yet the row must still be read.
  db.conn().exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (7, ' 5')");
  const std::vector<StoreyRow> rows = readStoreys(db.conn());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].required(StoreyColumn::Vertical), " 5");
  try {
    rows[0].required(StoreyColumn::GirderMark);
    FAIL() << "a Null girder mark was taken";
  } catch (const LookupError& e) {
    EXPECT_NE(std::string(e.what()).find("キー 7"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("大梁記号寸法"), std::string::npos) << e.what();
  }
}

// Stands in for the open grids and notes each form it is asked to save, in call order, without
// saving anything.
class RecordingGrids : public OpenGrids {
 public:
  void saveIfLoaded(std::string_view form) override { asked.emplace_back(form); }
  std::vector<std::string> asked;
};

TEST(StoreyDetail, ReloadFirstHasTheOpenGridsWritten) {
  struct Case {
    int kind;
    int storeyFigureFlag;  // key 12
    std::vector<std::string> saved;
  };
  // Frm_G7 is asked first unless the flag is exactly 1; flag 2 behaves like 0. The kind then adds
  // its own form: 0 adds Frm_L2, 3 adds Frm_L10 and 4 adds Frm_L1, while 1, 2 and 9 add none. The
  // lists are compared in order.
  const Case cases[] = {
      {0, 0, {"Frm_G7", "Frm_L2"}}, {1, 0, {"Frm_G7"}},  {2, 0, {"Frm_G7"}}, {3, 0, {"Frm_G7", "Frm_L10"}},
      {4, 0, {"Frm_G7", "Frm_L1"}}, {9, 0, {"Frm_G7"}},  {0, 1, {"Frm_L2"}}, {1, 1, {}},
      {0, 2, {"Frm_G7", "Frm_L2"}},
  };
  for (const auto& c : cases) {
    tests::ProjectDb db;
    createStoreyTable(db.conn());
    addStorey(db.conn(), 1, "1F", "");
    menus::Gamen_FlagSet(db.conn(), 12, std::to_string(c.storeyFigureFlag));
    RecordingGrids grids;
    const KaiDetail d = Kai_ReLoad(db.conn(), c.kind, grids);
    EXPECT_EQ(grids.asked, c.saved) << "kind " << c.kind << " flag " << c.storeyFigureFlag;
    EXPECT_EQ(d.vertical.at(0), "1F");
  }
}

}  // namespace
}  // namespace estimator::shell::lookups
