// The structure divisions and the exterior-works names of page 3, read by code and saved whole in
// one transaction.
#include <gtest/gtest.h>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/overview_divisions.h"
#include "estimator/project/header/overview_exclusions.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

class NameLists : public ::testing::Test {
 protected:
  // Both tables are emptied so that the row counts below depend only on what a test inserts and
  // saves.
  NameLists() : project(f.project()) {
    project.exec("DELETE FROM 物件概要３躯体区分");
    project.exec("DELETE FROM 物件概要３外構");
  }
  // Three outcomes stay distinct: "<no row>" for a missing code, "NULL" for a null column and an
  // empty string for a stored blank. The column name is joined into the statement because SQL
  // cannot bind an identifier; the code is bound.
  std::string division(int code, const char* column) {
    const auto r = project.query(std::string("SELECT ifnull(") + column + ", 'NULL') FROM 物件概要３躯体区分 WHERE 躯体区分コード = ?1",
                                 {platform::db::val(code)});
    return r.empty() ? "<no row>" : platform::db::asText(r[0][0]);
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(NameLists, DivisionsByCodeWithBlankDefaultsBetween) {
  // The rows cover the edges: division 1 stored as not selected, a name with an apostrophe
  // (doubled in SQL), the last code 99, and 120, which lies beyond the range.
  project.exec(
      "INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES"
      " (1, '本体', 1200.5, 3000, 0), (2, 'O''Brien棟', 300, 900, 1), (99, '外部', 10, 20, 1), (120, 'x', 1, 1, 1)");
  h::StructureDivisions d = h::readStructureDivisions(project);
  EXPECT_TRUE(d[0].selected);  // division 1 is always selected
  EXPECT_EQ(d[0].name, "本体");
  EXPECT_EQ(*d[0].area, 1200.5);
  EXPECT_EQ(d[1].name, "O'Brien棟");
  // A code is found at index code - 1. Codes without a row read as unselected and nameless, with
  // area and volume 1, not 0.
  for (int code = 3; code <= 98; ++code) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(d[std::size_t(code - 1)].selected);
    EXPECT_EQ(d[std::size_t(code - 1)].name, "");
    EXPECT_EQ(*d[std::size_t(code - 1)].area, 1);
    EXPECT_EQ(*d[std::size_t(code - 1)].volume, 1);
  }
  EXPECT_EQ(d[98].name, "外部");
  // Four edits for the save to normalise or keep: a zero area and an empty volume are stored as 1,
  // an area of 0.5 stays although it is below 1, and the blanks around a name are trimmed.
  d[2].area = 0;
  d[3].area = 0.5;
  d[4].volume = std::nullopt;
  d[5].name = "  東棟  ";
  h::saveStructureDivisions(project, d);
  // The save replaces the whole list: 99 rows are written, those without a name included, and the
  // stray code 120 is gone.
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要３躯体区分")[0][0]), 99);
  EXPECT_EQ(division(120, "躯体区分名称"), "<no row>");
  EXPECT_EQ(division(1, "選択区分"), "1");
  EXPECT_EQ(division(2, "躯体区分名称"), "O'Brien棟");
  EXPECT_EQ(platform::db::asCurrency(project.query("SELECT 躯体区分面積 FROM 物件概要３躯体区分 WHERE 躯体区分コード = 3")[0][0]).toDouble(), 1);
  EXPECT_EQ(platform::db::asCurrency(project.query("SELECT 躯体区分面積 FROM 物件概要３躯体区分 WHERE 躯体区分コード = 4")[0][0]).toDouble(), 0.5);
  EXPECT_EQ(platform::db::asCurrency(project.query("SELECT 躯体区分容積 FROM 物件概要３躯体区分 WHERE 躯体区分コード = 5")[0][0]).toDouble(), 1);
  EXPECT_EQ(division(6, "躯体区分名称"), "東棟");
  // Divisions 1, 2 and 99 are selected, in that order, so index 2 holds code 99.
  const auto selected = h::readSelectedDivisions(project);
  ASSERT_EQ(selected.size(), 3u);
  EXPECT_EQ(selected[2].code, 99);
}

TEST_F(NameLists, AFailedDivisionSaveLeavesTheRows) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (1, 'A', 1, 1, 1)");
  // The trigger makes the insert of code 50 fail partway through the list. The one original row
  // must be there afterwards, so the rows already written and the removal of the old ones both
  // have to be rolled back.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要３躯体区分 WHEN new.躯体区分コード = 50 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(h::saveStructureDivisions(project, h::readStructureDivisions(project)), std::exception);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要３躯体区分")[0][0]), 1);
}

TEST_F(NameLists, ExteriorNamesByCode) {
  // Codes start at 80, so the index is code - 80: 85 lands at 5 and the last, 99, at 19. Code 120
  // has no place in the array and disappears on saving.
  project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '舗装'), (85, 'O''s門'), (120, '無効')");
  h::ExteriorNames n = h::readExteriorNames(project);
  EXPECT_EQ(n[0], "舗装");
  EXPECT_EQ(n[5], "O's門");
  EXPECT_EQ(n[1], "");
  n[19] = "植栽";
  h::saveExteriorNames(project, n);
  const auto rows = project.query("SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード");
  // The save writes 20 rows, one for each code from 80 to 99, with an empty text where there is no
  // name.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(platform::db::asInt(rows[0][0]), 80);
  EXPECT_EQ(platform::db::asInt(rows[19][0]), 99);
  EXPECT_EQ(platform::db::asText(rows[19][1]), "植栽");
  EXPECT_EQ(platform::db::asText(rows[5][1]), "O's門");
  EXPECT_EQ(platform::db::asText(rows[1][1]), "");
}

TEST_F(NameLists, AFailedExteriorSaveLeavesTheRows) {
  project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '舗装')");
  // Failing at code 90 breaks the save in the middle of the list; the single stored row must
  // survive it.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要３外構 WHEN new.外構コード = 90 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_THROW(h::saveExteriorNames(project, h::readExteriorNames(project)), std::exception);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要３外構")[0][0]), 1);
}

TEST_F(NameLists, ExclusionsAreReadAndWrittenByCode) {
  auto names = f.catalogue().open(estimator::project::kNameMaster);
  // The exclusion flags are columns of the material lists, so those lists have to be written
  // before there is anything to read.
  h::writeNewMaterialLists(project, names);
  // A list with a gap: the rows after it stay with their own codes.
  project.exec("DELETE FROM 物件概要３コンクリート WHERE コンクリート強度 = '2'");
  h::Exclusions e = h::readExclusions(project);
  // The position stands for the code, not for the order of the rows: index 1 remains code 2 and is
  // marked as not stored, and index 2 remains code 3 although a row before it is missing.
  EXPECT_FALSE(e.concrete[1].stored);
  EXPECT_TRUE(e.concrete[2].stored);
  EXPECT_FALSE(e.concrete[11].excluded);
  e.concrete[11].excluded = true;  // C
  e.concrete[1].excluded = true;   // missing: not made up
  // The save updates stored rows and adds none, so the flag set for the missing code 2 has no
  // effect and the row stays absent.
  h::saveExclusions(project, e);
  const auto flag = [&](const char* table, const char* key, const char* code) {
    const auto r = project.query(std::string("SELECT 歩掛対象外 FROM ") + table + " WHERE " + key + " = ?1", {platform::db::val(code)});
    return r.empty() ? std::string("<no row>") : platform::db::asText(r[0][0]);
  };
  EXPECT_EQ(flag("物件概要３コンクリート", "コンクリート強度", "C"), "1");
  EXPECT_EQ(flag("物件概要３コンクリート", "コンクリート強度", "D"), "0");
  EXPECT_EQ(flag("物件概要３コンクリート", "コンクリート強度", "2"), "<no row>");
  // Code C exists in the reinforcement and formwork lists too; excluding it in concrete must leave
  // theirs at 0.
  EXPECT_EQ(flag("物件概要３鉄筋", "材種コード", "C"), "0");
  EXPECT_EQ(flag("物件概要３型枠", "型枠種別", "C"), "0");
}

}  // namespace
