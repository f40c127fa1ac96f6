// The figure screens' formwork and division lists: only chosen rows, in code order, the
// formwork kind stored by its first character, and a division with a blank name left out.
#include "estimator/takeoff/figure/code_lists.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/lookups/project_db.h"

namespace fg = estimator::takeoff::figure;

namespace {

std::vector<std::pair<std::string, std::string>> pairs(const std::vector<fg::Choice>& choices) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const fg::Choice& c : choices) out.emplace_back(c.code, c.text);
  return out;
}

TEST(FigureCodeLists, FormworkKindsWithTheScreensSeparator) {
  tests::ProjectDb db;
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３型枠 (型枠種別 varchar(2), 変更名称 varchar(20), 選択区分 tinyint);
INSERT INTO 物件概要３型枠 VALUES ('2', '化粧', 1), ('1', '普通', 1), ('3', '曲面', 0), ('AB', NULL, 1);
)SQL");
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pairs(fg::formworkChoices(db.conn(), ":")), (P{{"1", "1:普通"}, {"2", "2:化粧"}, {"A", "AB:"}}));
  EXPECT_EQ(pairs(fg::formworkChoices(db.conn(), " ")), (P{{"1", "1 普通"}, {"2", "2 化粧"}, {"A", "AB "}}));
}

TEST(FigureCodeLists, ChosenDivisionsWithAName) {
  tests::ProjectDb db;
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３躯体区分 (躯体区分コード tinyint, 躯体区分名称 varchar(80), 選択区分 tinyint);
INSERT INTO 物件概要３躯体区分 VALUES (12, '別棟', 1), (1, '本体', 1), (2, '増築', 0), (3, '   ', 1),
  (4, '　', 1), (5, ' 	 ', 1), (6, NULL, 1), (7, ' 　離れ', 1);
)SQL");
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pairs(fg::divisionChoices(db.conn())), (P{{"1", "1:本体"}, {"7", "7: 　離れ"}, {"12", "12:別棟"}}));
}

}  // namespace
