// The footing-slab haunch and stair indexes, as tables of list rows and the exact index rows;
// a bottom stair value that is not a number stops the build with a message.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

// Describes one build for either of two builders: the list to fill, the builder to call, the index
// to read and the rows expected from it. A shared parameterised test runs the haunch and stair
// cases through the same helper, each on a fresh project. The last test instead builds twice on
// one project, to show that a refused value throws an error and leaves the earlier index in place.
struct HaunchStairCase {
  const char* name;
  const char* list;
  BuildResult (*builder)(BuildServices&);
  const char* index;
  std::vector<Fields> rows;
  std::vector<std::string> columns;
  TextRows expected;
};
// Lets a failing case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const HaunchStairCase& c) { return os << c.name; }

class HaunchStairIndex : public testing::TestWithParam<HaunchStairCase> {};

TEST_P(HaunchStairIndex, WritesExactlyTheExpectedRows) {
  const HaunchStairCase& c = GetParam();
  tests::IndexProject p;
  EXPECT_EQ(tests::buildAndRead(p, c.list, c.builder, c.index, c.rows, c.columns), c.expected);
}

Fields m(const char* mark, Fields more = {}) {
  Fields f{{"記号", mark}, {"階１", "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Flight bottoms are filled field by field: K4 keeps its typed diameter 10, with grade 7 for
// concrete A, yet still takes the top's pitch of 200. With the letter X the numbers stay Null
// while the grade is a blank.
const std::vector<std::string> kFlight{"通し筋下径", "通し筋下材種", "通し筋下ピッチ", "段筋下径１", "段筋下本数", "段筋下ピッチ"};
// Landing bottoms are copied only when the whole group is empty: K2's typed diameter 10 stops the
// copy, so its pitch is 0 although the top has 200. K5 shows that a typed diameter is kept under
// the letter X too.
const std::vector<std::string> kLanding{"短辺下径１", "短辺下材種１", "短辺下ピッチ", "長辺下径１", "長辺下ピッチ"};

// A blank grade is looked up only where there is a diameter: concrete B with 13 gives 8. The grade
// of 短辺副筋 is Null in the list and stays Null despite its diameter. H2's typed Q is kept, although
// B with 25 would look up 5.
INSTANTIATE_TEST_SUITE_P(
    Haunches, HaunchStairIndex,
    testing::Values(HaunchStairCase{"millimetres kept, horizontal concrete, Null or diameterless grades stay Null",
                         "礎版ハンチリスト", &Sakuin_SobanHanchi, "礎版ハンチリスト索引",
                         {m("H1", {{"底辺", "300"}, {"高さ", "150"}, {"型枠種別", " "}, {"短辺ハンチ径", "13"},
                                   {"短辺ハンチ材種", " "}, {"短辺副筋径", "13"}, {"長辺ハンチ材種", " "}}),
                          m("H2", {{"型枠種別", "2"}, {"短辺ハンチ径", "25"}, {"短辺ハンチ材種", "Q"}})},
                         {"部位コード", "コンクリート強度", "型枠種別", "底辺", "高さ", "短辺ハンチ材種", "短辺副筋材種", "長辺ハンチ材種",
                          "記号印刷"},
                         {{"2", "B", "1", "300", "150", "8", "NULL", "NULL", " "},
                          {"2", "B", "2", "0", "0", "Q", "NULL", "NULL", " "}}}));

INSTANTIATE_TEST_SUITE_P(
    Stairs, HaunchStairIndex,
    testing::Values(
        HaunchStairCase{"sizes in metres, reinforcement lengths in centimetres",
             "階段リスト", &Sakuin_Kaidan, "階段リスト索引",
             {m("K1", {{"踏面", "260"}, {"蹴上", "175"}, {"縦補強１長さ", "120"}, {"集計部位", "G "}})},
             {"部位コード", "コンクリート強度", "型枠種別", "踏面", "蹴上", "縦補強１長さ", "ＳＷ指示", "踊り場ＳＷ指示", "集計部位コード",
              "記号印刷"},
             {{"11", "A", "1", "0.26", "0.175", "1.2", "W", "W", "7", "NULL"}}},
        HaunchStairCase{"flight bottoms: W copies the top, S gives 0, another letter leaves them Null",
             "階段リスト", &Sakuin_Kaidan, "階段リスト索引",
             {m("K1", {{"通し筋上径", "13"}, {"通し筋上ピッチ", "200"}, {"段筋上径１", "13"}, {"段筋上本数", "3"},
                       {"段筋上ピッチ", "150"}}),
              m("K2", {{"ＳＷ指示", "S"}, {"通し筋上径", "13"}, {"通し筋上ピッチ", "200"}}),
              m("K3", {{"ＳＷ指示", "X"}, {"通し筋上径", "13"}, {"通し筋上ピッチ", "200"}}),
              m("K4", {{"通し筋上径", "13"}, {"通し筋上ピッチ", "200"}, {"通し筋下径", "10"}})},
             kFlight,
             {{"13", "1", "200", "13", "3", "150"},
              {"0", " ", "0", "0", "0", "0"},
              {"NULL", " ", "NULL", "NULL", "NULL", "NULL"},
              {"10", "7", "200", "0", "0", "0"}}},
        HaunchStairCase{"landing bottoms follow the whole group; another letter leaves them Null",
             "階段リスト", &Sakuin_Kaidan, "階段リスト索引",
             {m("K1", {{"短辺上径１", "13"}, {"短辺上ピッチ", "200"}, {"長辺上径１", "10"}, {"長辺上ピッチ", "250"}}),
              m("K2", {{"短辺上径１", "13"}, {"短辺上ピッチ", "200"}, {"短辺下径１", "10"}}),
              m("K3", {{"踊り場ＳＷ指示", "S"}, {"短辺上径１", "13"}}),
              m("K4", {{"踊り場ＳＷ指示", "X"}, {"短辺上径１", "13"}, {"短辺上ピッチ", "200"}}),
              m("K5", {{"踊り場ＳＷ指示", "X"}, {"短辺上径１", "13"}, {"短辺下径１", "10"}})},
             kLanding,
             {{"13", "1", "200", "10", "250"},
              {"10", "7", "0", "0", "0"},
              {"0", " ", "0", "0", "0"},
              {"NULL", " ", "NULL", "NULL", "NULL"},
              {"10", "7", "NULL", "NULL", "NULL"}}}));

// A bottom value typed in the list must be a whole number its column takes: 0 to 255 for a
// diameter or a count, a small whole number for a pitch.
TEST(StairIndexBuild, ABottomValueItsColumnCannotTakeStopsTheBuildNamingIt) {
  // One value per kind of refusal: text that is no number, a count and a diameter above 255 (256
  // is the first too large), and a pitch beyond 32,767.
  const std::vector<std::pair<const char*, const char*>> bad{
      {"通し筋下径", "1X"}, {"段筋下本数", "300"}, {"短辺下径１", "256"}, {"通し筋下ピッチ", "40000"}};
  for (const auto& [field, value] : bad) {
    SCOPED_TRACE(field);
    tests::IndexProject p;
    // A good row is built first, so that there is an index for the failing build to leave alone.
    p.addListRow("階段リスト", m("K1"));
    tests::BuildRun run;
    ASSERT_EQ(run(p, &Sakuin_Kaidan), BuildResult::Built);
    p.addListRow("階段リスト", m("K2", {{field, value}}));
    try {
      run(p, &Sakuin_Kaidan);
      // Records the failure without leaving the test, so the remaining fields are still tried.
      ADD_FAILURE() << "the build went through";
    } catch (const IndexBuildError& e) {
      const std::string what = e.what();
      for (const char* part : {"階段リスト", "K2", field, value}) EXPECT_NE(what.find(part), std::string::npos) << what;
    }
    // Exactly one K1 row means the failed build neither emptied the index nor added to it, even
    // though K1 was in the list again.
    EXPECT_EQ(p.read("階段リスト索引", {"記号"}), (TextRows{{"K1"}}));
  }
}

}  // namespace
}  // namespace estimator::lists::index
