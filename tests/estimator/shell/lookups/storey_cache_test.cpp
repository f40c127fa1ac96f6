#include "estimator/shell/lookups/storey_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

void createStoreyTable(platform::db::Connection& c) {
  c.execScript(R"SQL(
CREATE TABLE 階基準 (キー smallint PRIMARY KEY, ＳＥＱ varchar(4), 階垂直 varchar(4) COLLATE jtext,
  階水平 varchar(4) COLLATE jtext, コンクリート垂直 varchar(1) COLLATE jtext, コンクリート水平 varchar(1) COLLATE jtext,
  階高 varchar(8), 大梁部位 varchar(4), 大梁記号寸法 varchar(20), 小梁部位 varchar(4), 小梁記号寸法 varchar(20),
  スラブ記号 varchar(8));
CREATE TABLE 拾い入力画面選択2 (キー smallint PRIMARY KEY, フラグ tinyint);
)SQL");
}

void addStorey(platform::db::Connection& c, int key, const char* v, const char* h, const char* cv = "A",
               const char* ch = "B") {
  c.exec("INSERT INTO 階基準 VALUES (?1, '', ?2, ?3, ?4, ?5, '3.5', 'G', 'G1', 'B', 'B1', 'S1')",
         {std::int64_t{key}, std::string(v), std::string(h), std::string(cv), std::string(ch)});
}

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
    cache.KaiKijun_Load(db.conn());
  }
  tests::ProjectDb db;
  StoreyCache cache;
};

TEST_F(Storeys, StoreyIndexByName) {
  struct Case {
    const char* name;
    int index;
  };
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

TEST_F(Storeys, ConcreteCodeByKind) {
  EXPECT_EQ(cache.Kai_ConCode(3, 0), "C");
  EXPECT_EQ(cache.Kai_ConCode(3, 1), "D");
  EXPECT_EQ(cache.Kai_ConCode(3, 2), "");
  EXPECT_EQ(cache.Kai_ConCode(99, 0), "");  // beyond the rows loaded
  EXPECT_THROW(cache.Kai_ConCode(0, 0), std::out_of_range);
  EXPECT_THROW(cache.Kai_ConCode(100, 0), std::out_of_range);
}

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
    for (int k = 1; k <= 100; ++k) addStorey(db.conn(), k, "1F", "");
    StoreyCache cache;
    EXPECT_THROW(cache.KaiKijun_Load(db.conn()), LookupError);
    EXPECT_EQ(cache.count(), 0);
  }
  {
    tests::ProjectDb db;
    createStoreyTable(db.conn());
    addStorey(db.conn(), 1, "1F", "");
    db.conn().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直) VALUES (2, '2F', '', 'A')");
    StoreyCache cache;
    try {
      cache.KaiKijun_Load(db.conn());
      FAIL() << "loaded a Null concrete code";
    } catch (const LookupError& e) {
      EXPECT_NE(std::string(e.what()).find("キー 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("コンクリート水平"), std::string::npos) << e.what();
    }
  }
}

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

TEST(StoreyDetail, EmptyTableGivesOneEmptyEntry) {
  tests::ProjectDb db;
  createStoreyTable(db.conn());
  const KaiDetail d = readKaiDetail(db.conn());
  EXPECT_EQ(d.lastIndex, 0);
  ASSERT_EQ(d.vertical.size(), 1u);
  EXPECT_EQ(d.vertical[0], "");
  EXPECT_EQ(d.slabMark.size(), 1u);
}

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
