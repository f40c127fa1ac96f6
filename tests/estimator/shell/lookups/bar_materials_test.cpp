// 物件概要５ as the steps read it: one table, three named ways of comparing the strength asked
// with the stored one, a Null code the same as no row.
#include "estimator/shell/lookups/bar_materials.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/estimator/shell/lookups/project_db.h"

namespace {

using estimator::shell::lookups::BarMaterials;
using estimator::shell::lookups::MaterialMatch;

TEST(BarMaterials, EachMatchingComparesTheStrengthItsOwnWay) {
  tests::ProjectDb db;
  db.conn().exec("CREATE TABLE 物件概要５ (コンクリート強度 varchar(1) COLLATE jtext NOT NULL, 径 tinyint NOT NULL, "
                 "材種コード varchar(1) COLLATE jtext, PRIMARY KEY (コンクリート強度, 径))");
  db.conn().exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, '1'), ('Ｂ', 13, '2'), "
                 "('c', 13, '3'), ('D', 13, NULL)");
  struct Case {
    MaterialMatch match;
    std::string strength;
    int diameter;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {MaterialMatch::Exact, "A", 13, "1"},
      {MaterialMatch::Exact, "a", 13, std::nullopt},     // case kept
      {MaterialMatch::Exact, "B", 13, std::nullopt},     // width kept
      {MaterialMatch::Exact, "A", 16, std::nullopt},     // another diameter
      {MaterialMatch::Exact, "D", 13, std::nullopt},     // a Null code is no code
      {MaterialMatch::Collated, "a", 13, "1"},
      {MaterialMatch::Collated, "B", 13, "2"},
      {MaterialMatch::Collated, "C ", 13, "3"},          // trailing blank ignored
      {MaterialMatch::Collated, "AB", 13, std::nullopt},
      {MaterialMatch::FirstCharacter, "AB", 13, "1"},    // the first character only
      {MaterialMatch::FirstCharacter, "a", 13, std::nullopt},
      {MaterialMatch::FirstCharacter, "", 13, std::nullopt},
  };
  for (const Case& c : cases) {
    const BarMaterials materials(db.conn(), c.match);
    EXPECT_EQ(materials.code(c.strength, c.diameter), c.code)
        << "matching " << static_cast<int>(c.match) << " strength '" << c.strength << "'";
    EXPECT_EQ(materials.find(c.strength, c.diameter), c.code.value_or(" "));
    EXPECT_EQ(materials.find(c.strength, 0), " ") << "diameter 0 has no material";
  }
}

}  // namespace
