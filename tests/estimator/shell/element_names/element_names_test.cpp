// The element-name cache: the table's creation from the name master, the load and the lookups.
#include <gtest/gtest.h>

#include "estimator/data/ddl.h"
#include "estimator/data/schema.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/error.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::element_names {
namespace {

using platform::db::Connection;

class ElementNamesTest : public ::testing::Test {
 protected:
  // The folder comes first because both connections open files in it. Members are destroyed in
  // reverse order, so the connections go before the folder does.
  tests::TempDir dir;
  Connection project = Connection::openFile(dir / "Q80_P.mdf", false);
  Connection master = Connection::openFile(dir / "Q80_ＲＣ名称マスター.mdf", false);
  ElementNames cache;

  // Gives the master five rows chosen for the edge cases: codes inserted as 1, 3, 2, 7, 8, the
  // order number 5 used twice, and a Null display name for GB. The project gets no table here, so
  // each test decides whether one exists.
  void SetUp() override {
    master.execScript(data::tableDefinition(data::templateName(), "部位名称")->statement);
    master.exec(
        "INSERT INTO 部位名称 VALUES (1,'F','基礎','基　　礎',1,0), (3,'FG','基礎大梁','基礎大梁',3,1), "
        "(2,'FS','礎版','礎版',2,1), (7,'G','大梁','大梁',5,1), (8,'GB','小梁',NULL,5,0)");
  }
  // Hands the cache a way to open the master, not an open connection, so a test can tell whether
  // the master was needed. The lambda holds this and must not outlive the fixture.
  OpenNameMaster openMaster() {
    return [this] { return Connection::openFile(dir / "Q80_ＲＣ名称マスター.mdf"); };
  }
};

TEST_F(ElementNamesTest, AProjectWithoutTheTableGetsTheMastersRowsWithItsKey) {
  cache.Bui_TableLoad(project, openMaster());
  EXPECT_EQ(project.query("SELECT count(*) FROM 部位名称")[0][0], platform::db::Value(std::int64_t{5}));
  EXPECT_THROW(project.exec("INSERT INTO 部位名称 (部位コード) VALUES (1)"), platform::db::Error);  // the key
  ASSERT_EQ(cache.count(), 5);
  EXPECT_EQ(cache.entries()[0].code, 1);
  EXPECT_EQ(cache.entries()[1].code, 2);  // code order, not the master's insert order
  EXPECT_EQ(cache.entries()[4].name, "");  // Null display name
}

TEST_F(ElementNamesTest, AnExistingTableIsReadAsItIs) {
  project.execScript(data::tableDefinition(data::templateName(), "部位名称")->statement);
  project.exec("INSERT INTO 部位名称 VALUES (9,'Z','雑','その他',1,0)");
  // An opener that throws proves that the master is not touched when the project already has the
  // table.
  cache.Bui_TableLoad(project, [] () -> Connection { throw std::logic_error("not asked"); });
  ASSERT_EQ(cache.count(), 1);
  // The lookup answers with the fourth column, その他, not with the third, 雑.
  EXPECT_EQ(cache.Bui_NameByCode(9), "その他");
}

TEST_F(ElementNamesTest, AnEmptyMasterCreatesNothingAndSaysSo) {
  master.exec("DELETE FROM 部位名称");
  // Fills the cache beforehand, so the count below can show that a failed load leaves it alone.
  // The project must not be left with an empty table either, as a later load would take that as it
  // is.
  cache.assign({{1, "F", "基礎", 1, 0}});
  EXPECT_THROW(cache.Bui_TableLoad(project, openMaster()), platform::db::Error);
  EXPECT_FALSE(project.tableExists("部位名称"));
  EXPECT_EQ(cache.count(), 1);  // what it held before
}

TEST_F(ElementNamesTest, ANullOrderStopsTheLoadAndKeepsTheCache) {
  cache.Bui_TableLoad(project, openMaster());
  // Spoils one row of a table that loaded well before. The second load must fail as a whole: the
  // cache keeps its five entries and does not end up with only the rows read before the bad one.
  project.exec("UPDATE 部位名称 SET SEQ = NULL WHERE 部位コード = 7");
  EXPECT_THROW(cache.Bui_TableLoad(project, openMaster()), platform::db::Error);
  EXPECT_EQ(cache.count(), 5);
}

TEST_F(ElementNamesTest, LookupsAnswerTheFirstEntryInCodeOrder) {
  cache.Bui_TableLoad(project, openMaster());
  EXPECT_EQ(cache.Bui_CodeBySeq(5), 7);  // two entries with SEQ 5: the lower code
  EXPECT_EQ(cache.Bui_SeqByCode(3), 3);
  EXPECT_EQ(cache.Bui_VHByCode(3), 1);
  EXPECT_EQ(cache.Bui_VHBySeq(1), 0);
  EXPECT_EQ(cache.Bui_VHByMoji("FG"), 1);
  EXPECT_EQ(cache.Bui_NameBySeq(5), "大梁");
  EXPECT_EQ(cache.Bui_MojiByCode(2), "FS");
  EXPECT_EQ(cache.Bui_NameByCode(1), "基　　礎");
  // Looking up a code by letters ignores the blanks around them, but looking up the flag does not.
  // The same " G " therefore finds code 7 here and answers 0 on the next line, although the flag
  // of G is 1.
  EXPECT_EQ(cache.Bui_CodeByMoji(" G "), 7);
  EXPECT_EQ(cache.Bui_VHByMoji(" G "), 0);  // exact comparison
  // Blanks around the letters are ignored here, so " FG" counts with its flag 1, while F has 0.
  // Unknown letters answer false, but a number beyond what is loaded throws, as 6 does with five
  // entries.
  EXPECT_TRUE(cache.Bui_SameVH(" FG", 2));
  EXPECT_FALSE(cache.Bui_SameVH("F", 2));
  EXPECT_FALSE(cache.Bui_SameVH("XX", 1));
  EXPECT_THROW(cache.Bui_SameVH("F", 6), std::out_of_range);
  // Absent
  EXPECT_EQ(cache.Bui_CodeBySeq(99), 0);
  EXPECT_EQ(cache.Bui_NameByCode(99), "");
}

// An unloaded cache answers 0 or an empty text and does not throw. For the flag, 0 is also a real
// value, so a caller cannot tell an absent element from one whose flag is 0.
TEST(ElementNamesEmptyTest, LookupsBeforeAnyLoadAnswerAbsent) {
  ElementNames cache;
  EXPECT_EQ(cache.Bui_CodeBySeq(1), 0);
  EXPECT_EQ(cache.Bui_SeqByCode(1), 0);
  EXPECT_EQ(cache.Bui_VHByCode(1), 0);
  EXPECT_EQ(cache.Bui_VHBySeq(1), 0);
  EXPECT_EQ(cache.Bui_VHByMoji("F"), 0);
  EXPECT_EQ(cache.Bui_NameBySeq(1), "");
  EXPECT_EQ(cache.Bui_MojiByCode(1), "");
  EXPECT_EQ(cache.Bui_CodeByMoji("F"), 0);
}

// The list is built from the project's table, not from the cache, and starts with a single blank
// entry. Letters are filled up to two characters so that the names line up: "F" becomes "F "
// before the separating blank. GB, whose display name is Null, does not appear.
TEST_F(ElementNamesTest, ComboEntriesPadTheLettersToTwo) {
  cache.Bui_TableLoad(project, openMaster());
  EXPECT_EQ(Bui_ComboEntries(project),
            (std::vector<std::string>{" ", "F  基　　礎", "FS 礎版", "FG 基礎大梁", "G  大梁"}));
}

struct UserCodeCase {
  int index, code;
};
class UserCodeTest : public ::testing::TestWithParam<UserCodeCase> {};
// Indexes 1 to 20 map to the index plus 79, so 1 gives 80 and 20 gives 99. Outside that range the
// answer is 0.
TEST_P(UserCodeTest, UserNamedElementsAreCodes80To99) { EXPECT_EQ(Bui_UserCode(GetParam().index), GetParam().code); }
INSTANTIATE_TEST_SUITE_P(Cases, UserCodeTest,
                         ::testing::Values(UserCodeCase{0, 0}, UserCodeCase{1, 80}, UserCodeCase{20, 99},
                                           UserCodeCase{21, 0}, UserCodeCase{-1, 0}),
                         [](const auto& info) { return "index" + std::to_string(info.index); });

// Codes are compared exactly, so "a5" does not find the table of "A5". An unknown or empty code
// gives an empty name.
TEST(ListTableNameTest, NamesTheInputTableOfACode) {
  const std::pair<const char*, const char*> cases[] = {
      {"A5", "階基準"},   {"B2", "基礎ﾘｽﾄ"},   {"W4", "地下壁ﾘｽﾄ"},  {"S7", "床一本拾い"}, {"ZA", "雑拾い２"},
      {"G5", "ｽﾘｰﾌﾞﾘｽﾄ"}, {"P9", "杭拾い"},   {"R2", "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ"}, {"a5", ""},           {"", ""},
      {"Z7", ""}};
  for (const auto& [code, name] : cases) EXPECT_EQ(List_TableName(code), name) << code;
}

}  // namespace
}  // namespace estimator::shell::element_names
