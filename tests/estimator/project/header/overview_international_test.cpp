// The switch to international bar sizes: the country's master rows replace the project's five
// tables in one transaction, a country without master rows is refused by name with nothing
// written, and another user on the project is found by the lock table.
#include <gtest/gtest.h>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_international.h"
#include "estimator/project/header/overview_records.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
namespace p = estimator::project;

class International : public ::testing::Test {
 protected:
  // The connections are opened in the order in which the members are declared, after f, on which
  // they depend.
  International()
      : project(f.project()),
        weight(f.catalogue().open(p::kUnitWeightMaster)),
        hook(f.catalogue().open(p::kHookMaster)),
        loss(f.catalogue().open(p::kLossRateMaster)),
        parts(f.catalogue().open(p::kPartStandardMaster)),
        values(f.catalogue().open(p::kStandardValuesMaster)) {
    h::writeNewOverview1(project, {"", "", "", "", ""}, {"", "", "", "", ""});
    // This single weight row serves as a marker: while the count of 物件単重 is 1, the project's table
    // has not been replaced.
    project.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('3', 10, 0.56)");
    // The masters hold every country; country 2 loses its hook lengths.
    hook.exec("DELETE FROM 国際１８０ WHERE 国コード = 2");
  }
  std::int64_t masterCount(platform::db::Connection& db, const std::string& sql) { return platform::db::asInt(db.query(sql)[0][0]); }
  // The struct holds pointers to the fixture's own connections, so it must not outlive the test
  // that asks for it.
  h::InternationalMasters masters() { return {&weight, &hook, &loss, &parts, &values}; }
  std::int64_t count(const char* table) { return platform::db::asInt(project.query(std::string("SELECT count(*) FROM ") + table)[0][0]); }

  tests::ServerFixture f;
  platform::db::Connection project, weight, hook, loss, parts, values;
};

TEST_F(International, TheCountrysRowsReplaceTheFiveTables) {
  auto names = f.catalogue().open(p::kNameMaster);
  const auto countries = h::readCountries(names);
  ASSERT_GE(countries.size(), 3u);
  EXPECT_FALSE(h::readInternationalSetting(project, countries).international);
  // Entry 1 of the country list has country code 1, the code used in the master counts below and
  // read back from the setting.
  h::switchToInternational(project, masters(), countries[1]);
  // This table is checked against a fixed size, 35 × 26 = 910 rows, while the others are compared
  // with the counts in their masters.
  EXPECT_EQ(count("物件概要５"), 35 * 26);
  EXPECT_EQ(count("物件単重"), masterCount(weight, "SELECT count(*) FROM 国際単重 WHERE 国コード = 1"));
  EXPECT_EQ(count("物件フック１８０"), masterCount(hook, "SELECT count(*) FROM 国際１８０ WHERE 国コード = 1"));
  // The loss rates are counted without a country filter, as the whole master table is taken over.
  EXPECT_EQ(count("物件ロス率"), masterCount(loss, "SELECT count(*) FROM 国際ロス率"));
  EXPECT_EQ(count("部位径別継手設定"), masterCount(parts, "SELECT count(*) FROM 国際部位径別継手設定 WHERE 国コード = 1"));
  // Equal counts would also hold if both sides were empty, so this makes sure that the country
  // really brought more rows than the one seeded.
  EXPECT_GT(count("物件単重"), 1);
  const auto w = [](platform::db::Connection& db, const char* sql) { return platform::db::asCurrency(db.query(sql)[0][0]).toDouble(); };
  // One weight is compared with its master row, since matching row counts say nothing about the
  // values.
  EXPECT_EQ(w(project, "SELECT 重量 FROM 物件単重 WHERE 材種コード = '3' AND 径 = 57"),
            w(weight, "SELECT 重量 FROM 国際単重 WHERE 国コード = 1 AND 材種コード = '3' AND 径 = 57"));
  const auto s = h::readInternationalSetting(project, countries);
  EXPECT_TRUE(s.international);
  EXPECT_EQ(s.country, 1);
  EXPECT_TRUE(h::readInternationalRebar(project));
}

// Country 2 lacks the hook rows removed in the fixture. One empty master is enough for a refusal,
// and the weight table must keep its marker row.
TEST_F(International, ACountryWithoutMasterRowsIsRefusedByName) {
  EXPECT_EQ(count("物件単重"), 1);
  try {
    // Caught by hand instead of with EXPECT_THROW, because the message has to be searched for the
    // country's name.
    h::switchToInternational(project, masters(), {2, "ＡＭＥＲＩＣＡ"});
    FAIL() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("ＡＭＥＲＩＣＡ"), std::string::npos) << e.what();
  }
  EXPECT_EQ(count("物件単重"), 1);
  EXPECT_FALSE(h::readInternationalRebar(project));
}

TEST_F(International, AFailedWriteRollsEverythingBack) {
  // With inserts into 物件概要５ failing, the switch must throw, and both the weight table and the
  // international setting must read as before it.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要５ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(h::switchToInternational(project, masters(), {1, "ＭＡＬＡＹＳＩＡ"}), std::exception);
  EXPECT_EQ(count("物件単重"), 1);
  EXPECT_FALSE(h::readInternationalRebar(project));
}

TEST_F(International, AnotherUserOnTheProject) {
  auto basic = f.basicInfo();
  // Neither row may count: the first is the asking user's own lock on the project, the second is
  // another user's lock on a different project.
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('admin', 'X''s', '', 1), ('other', 'Y', '', 1)");
  EXPECT_EQ(h::otherUserOnProject(basic, "X's", "admin"), "");
  // The user name and the project name both contain an apostrophe, doubled in SQL, and must come
  // back as a single one.
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('o''neil', 'X''s', '', 1)");
  EXPECT_EQ(h::otherUserOnProject(basic, "X's", "admin"), "o'neil");
  EXPECT_EQ(h::otherUserOnProjectText("o'neil", "X's"), "ユーザー名： ｢o'neil｣ が ｢物件データ： ｢X's｣ データを編集中です。");
}

}  // namespace
