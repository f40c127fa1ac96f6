// Overview page 1 without its screen: the checks of the closing in their order, the empty-area
// default, the row read into the page and written back, and the storey table rebuilt only when
// the counts change, in the same transaction as the row.
#include <gtest/gtest.h>

#include "estimator/project/header/floor_composition.h"
#include "estimator/project/header/overview_page1.h"
#include "estimator/project/header/overview_records.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// A page that passes every check.
h::Overview1Form validForm() {
  // Storeys are basement, general and penthouse; areas are building area, total floor area and
  // total volume. Each test case changes this form, so it has to stay within the limits for its
  // single fault to be the one reported.
  h::Overview1Form f;
  f.storeys = {"1", "3", "1"};
  f.areas = {"100.00", "300.00", "900.00"};
  return f;
}

// The field is named as the screen's control. The row counts from 1 for a title or comment line
// and is 0 elsewhere; question marks a message that asks the user for consent instead of refusing
// outright.
struct Overview1CheckCase {
  const char* name;
  void (*change)(h::Overview1Form&);
  const char* field;  // "" passes
  const char* message;
  int row = 0;
  bool question = false;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failure then shows the case name instead of the raw bytes.
void PrintTo(const Overview1CheckCase& c, std::ostream* os) { *os << c.name; }

class Overview1Check : public ::testing::TestWithParam<Overview1CheckCase> {};
TEST_P(Overview1Check, RefusesWithTheMessageAndTheField) {
  h::Overview1Form f = validForm();
  GetParam().change(f);
  const auto refusal = h::checkOverview1(f);
  // An empty field marks a case that must pass. There is then no refusal to compare, so the test
  // ends here.
  if (std::string(GetParam().field).empty()) {
    EXPECT_FALSE(refusal) << refusal->message;
    return;
  }
  // ASSERT, since the refusal is dereferenced in the lines below.
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, GetParam().field);
  EXPECT_EQ(refusal->message, GetParam().message);
  EXPECT_EQ(refusal->row, GetParam().row);
  EXPECT_EQ(refusal->question, GetParam().question);
}
// The limits are tested on both sides: basement 9 and 10, general 80 and 81, building area
// 99999.99 and 100000. Titles and comments are measured in half-width characters, with a
// full-width one counting as two: ten make 20 and pass, eleven make 22 and are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview1Check,
    ::testing::Values(
        Overview1CheckCase{"Basement10", [](h::Overview1Form& f) { f.storeys[0] = "10"; }, "Text1(0)", "地下階は９以下を入力してください"},
        Overview1CheckCase{"Basement9", [](h::Overview1Form& f) { f.storeys[0] = "9"; }, "", ""},
        Overview1CheckCase{"BasementEmptyIsZero", [](h::Overview1Form& f) { f.storeys[0] = ""; }, "", ""},
        Overview1CheckCase{"General81", [](h::Overview1Form& f) { f.storeys[1] = "81"; }, "Text1(1)", "一般階は８０以下を入力してください"},
        Overview1CheckCase{"General80", [](h::Overview1Form& f) { f.storeys[1] = "80"; }, "", ""},
        Overview1CheckCase{"Penthouse6", [](h::Overview1Form& f) { f.storeys[2] = "6"; }, "Text1(2)", "ＰＨ階は５以下を入力してください"},
        Overview1CheckCase{"StoreysBeforeAreas",
                  [](h::Overview1Form& f) {
                    // Two faults at once: the storey message has to win, which fixes that the
                    // storeys are checked before the areas.
                    f.storeys[2] = "6";
                    f.areas[0] = "x";
                  },
                  "Text1(2)", "ＰＨ階は５以下を入力してください"},
        Overview1CheckCase{"BuildingAreaNotANumber", [](h::Overview1Form& f) { f.areas[0] = "1.2.3"; }, "K_MENSEKI",
                  "建築面積を正しく入力してください"},
        Overview1CheckCase{"BuildingAreaEmptyAsks", [](h::Overview1Form& f) { f.areas[0] = ""; }, "K_MENSEKI",
                  "建築面積から延容積に入力されていない項目があります\n入力されていない項目には 1をｾｯﾄしますがよろしいですか？", 0,
                  true},
        Overview1CheckCase{"VolumeEmptyAsksOnItsTurn", [](h::Overview1Form& f) { f.areas[2] = " "; }, "N_YOUSEKI",
                  "建築面積から延容積に入力されていない項目があります\n入力されていない項目には 1をｾｯﾄしますがよろしいですか？", 0,
                  true},
        Overview1CheckCase{"BuildingAreaBelowOne", [](h::Overview1Form& f) { f.areas[0] = "0.99"; }, "K_MENSEKI",
                  "建築面積は１以上を入力してください"},
        Overview1CheckCase{"BuildingAreaTooLarge", [](h::Overview1Form& f) { f.areas[0] = "100000"; }, "K_MENSEKI",
                  "建築面積は９９９９９．９９以下を入力してください"},
        Overview1CheckCase{"BuildingAreaLargest", [](h::Overview1Form& f) { f.areas[0] = "99999.99"; }, "", ""},
        Overview1CheckCase{"FloorAreaNotANumber", [](h::Overview1Form& f) { f.areas[1] = "."; }, "Y_MENSEKI", "延床面積を正しく入力してください"},
        Overview1CheckCase{"FloorAreaBelowOne", [](h::Overview1Form& f) { f.areas[1] = "0"; }, "Y_MENSEKI", "延床面積は１以上を入力してください"},
        Overview1CheckCase{"FloorAreaTooLarge", [](h::Overview1Form& f) { f.areas[1] = "1000000"; }, "Y_MENSEKI",
                  "延床面積は９９９９９９．９９以下を入力してください"},
        Overview1CheckCase{"VolumeNotANumber", [](h::Overview1Form& f) { f.areas[2] = "a"; }, "N_YOUSEKI", "延容積を正しく入力してください"},
        Overview1CheckCase{"VolumeBelowOne", [](h::Overview1Form& f) { f.areas[2] = "0.5"; }, "N_YOUSEKI", "延容積は１以上を入力してください"},
        Overview1CheckCase{"VolumeTooLarge", [](h::Overview1Form& f) { f.areas[2] = "10000000"; }, "N_YOUSEKI",
                  "延容積は９９９９９９９．９９以下を入力してください"},
        Overview1CheckCase{"TitleOfTenFullWidthKept", [](h::Overview1Form& f) { f.titles[1] = "一二三四五六七八九十"; }, "", ""},
        Overview1CheckCase{"TitleOfElevenFullWidthRefused", [](h::Overview1Form& f) { f.titles[1] = "一二三四五六七八九十一"; }, "SS",
                  "タイトル２を半角20文字以内で入力してください", 2},
        Overview1CheckCase{"Comment81Bytes", [](h::Overview1Form& f) { f.comments[4] = std::string(81, 'a'); }, "SS",
                  "コメント５を半角80文字以内で入力してください", 5},
        Overview1CheckCase{"RowByRowTitleBeforeComment",
                  [](h::Overview1Form& f) {
                    // The first row's comment and the second row's title are both too long. The
                    // comment is reported, so the check goes row by row; a pass over the titles
                    // first would have reported row 2.
                    f.comments[0] = std::string(81, 'a');
                    f.titles[1] = std::string(21, 'a');
                  },
                  "SS", "コメント１を半角80文字以内で入力してください", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overview1Defaults, EmptyAreasBecomeOne) {
  h::Overview1Form f = validForm();
  f.areas = {"", "  ", "5.00"};
  // This is the answer to the question about empty areas: blank boxes, with or without spaces, get
  // 1.00 and a filled one is left alone. The check then passes without asking again.
  h::Menseki_Default(f);
  EXPECT_EQ(f.areas, (std::array<std::string, 3>{"1.00", "1.00", "5.00"}));
  EXPECT_FALSE(h::checkOverview1(f));
}

struct CountCase {
  const char* text;
  int count;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
class StoreyCount : public ::testing::TestWithParam<CountCase> {};
// Text that is not a number, an empty box and a negative number count as 0 storeys, and blanks
// around a number are ignored, so callers get a usable count without checking the text first.
TEST_P(StoreyCount, IsTheNumberOrZero) { EXPECT_EQ(h::storeyCount(GetParam().text), GetParam().count); }
// The tests are named by index, because texts such as "-2" or an empty one cannot form a valid
// test name.
INSTANTIATE_TEST_SUITE_P(Texts, StoreyCount,
                         ::testing::Values(CountCase{"3", 3}, CountCase{"", 0}, CountCase{"x", 0}, CountCase{"-2", 0},
                                           CountCase{" 12 ", 12}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class Overview1Table : public ::testing::Test {
 protected:
  Overview1Table() : project(f.project()) {
    // The header row has to exist before the storeys are set: the store flag 1 of the next call
    // writes the counts 0, 3, 0 into it, and the tests read them back from there.
    h::writeNewOverview1(project, {"題1", "", "", "", ""}, {"注1", "", "", "", ""});
    h::KaiKousei_Set(project, 0, 3, 0, 1);
    auto usage = usageMaster();
    auto structure = structureMaster();
    // The lists are kept as plain strings, so the master connections can close at the end of the
    // constructor.
    usages = h::usageList(usage);
    structures = h::structureList(structure);
  }
  platform::db::Connection usageMaster() { return f.catalogue().open(estimator::project::kUsageMaster); }
  platform::db::Connection structureMaster() { return f.catalogue().open(estimator::project::kStructureMaster); }
  // The list sizes are passed so that a stored code beyond the end of its list can be turned into
  // no selection. The name is given only for a new project, whose file name then fills the name
  // box.
  h::Overview1Form read(std::optional<std::string> name = std::nullopt) {
    return h::readOverview1(project, usages.size(), structures.size(), name);
  }
  // The alias gives the result a fixed name, so the lookup does not depend on how the column is
  // spelled in the table.
  std::string column(const char* c) {
    return platform::db::asText(project.query(std::string("SELECT \"") + c + "\" AS v FROM 物件概要１")[0]["v"]);
  }
  // Pairs each storey's vertical name with its height, so a single comparison shows both the order
  // of the rows and the values carried over.
  std::vector<std::string> storeyNames() {
    std::vector<std::string> out;
    for (const auto& r : h::readStoreyTable(project)) out.push_back(r.vertical() + "/" + r.values[2]);
    return out;
  }

  // Comes before the connection, which the constructor opens from it.
  tests::ServerFixture f;
  platform::db::Connection project;
  std::vector<std::string> usages, structures;
};

TEST_F(Overview1Table, TheListsStartWithTenBlanksThenTheMasterNames) {
  // The blank entry at index 0 makes the index equal to the stored code: 1 blank + 99 names = 100.
  ASSERT_EQ(usages.size(), 100u);  // 99 names
  EXPECT_EQ(usages[0], std::string(10, ' '));
  EXPECT_EQ(structures.size(), 10u);
  EXPECT_FALSE(structures[1].empty());
}

// The drop-down offers the entries up to the last name (the default masters: 15 uses), and at
// least up to the entry stored, a blank one among them.
struct ShownCase {
  std::vector<std::string> list;
  int chosen;
  std::size_t shown;
};
// The result is a number of entries, not an index, so it is one more than the position of the last
// entry shown.
class ShownEntries : public ::testing::TestWithParam<ShownCase> {};
TEST_P(ShownEntries, AreThoseUpToTheLastNameOrTheStoredOne) {
  EXPECT_EQ(h::shownEntries(GetParam().list, GetParam().chosen), GetParam().shown);
}
// A blank between two names is shown, as leaving it out would shift the codes: 倉庫 at index 3 gives
// 4. A stored entry 3 behind the last name also gives 4. A choice of 7 in a list of two lies
// outside and is ignored. A list without names still shows its first blank.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShownEntries,
    ::testing::Values(ShownCase{{"          ", "事務所", "店舗", "", ""}, -1, 3}, ShownCase{{"          ", "事務所", "", "倉庫", ""}, 1, 4},
                      ShownCase{{"          ", "事務所", "", "", ""}, 3, 4}, ShownCase{{"          ", "", ""}, -1, 1},
                      ShownCase{{"          ", "事務所"}, 7, 2}, ShownCase{{"          ", " 　", "x"}, 0, 3}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Overview1Table, TheDefaultUseListShowsItsFifteenNames) {
  // Fifteen names and the blank entry before them make 16.
  EXPECT_EQ(h::shownEntries(usages, -1), 16u);
  EXPECT_EQ(usages[15], "複合施設");
}

// The name comes from the argument, while titles, comments and storey counts come from the row.
// Areas never entered show as empty boxes and not as 0, and no use is selected (-1).
TEST_F(Overview1Table, ANewProjectShowsItsFileNameAndTheStoredLines) {
  const h::Overview1Form form = read(std::string("新築工事"));
  EXPECT_EQ(form.name, "新築工事");
  EXPECT_EQ(form.titles[0], "題1");
  EXPECT_EQ(form.comments[0], "注1");
  EXPECT_EQ(form.storeys, (std::array<std::string, 3>{"0", "3", "0"}));
  EXPECT_EQ(form.areas[0], "");
  EXPECT_EQ(form.usage, -1);
}

TEST_F(Overview1Table, SavesTheRowAndReadsItBack) {
  h::Overview1Form form = read();
  form.year = "2026";
  form.month = "";
  form.name = "O'Brien 邸";
  form.usage = 2;
  form.structure = 1;
  // The one decimal typed here comes back as "123.40", since areas are stored as numbers and shown
  // with two decimals.
  form.areas = {"123.4", "1.00", "1.00"};
  form.titles[2] = "題３";
  // The last argument is the storey counts as loaded. The storeys have not been edited here, so
  // the counts of the form serve as such.
  h::saveOverview1(project, form, usages, structures, h::storeyCounts(form));
  EXPECT_EQ(column("工事ＮＯ年"), "2026");
  EXPECT_EQ(column("工事NO月"), " ");  // an empty field is one blank, either spelling
  EXPECT_EQ(column("工事名称"), "O'Brien 邸");
  EXPECT_EQ(column("用途コード"), "2");
  EXPECT_EQ(column("用途名称"), usages[2]);
  EXPECT_EQ(column("構造名称"), structures[1]);
  EXPECT_EQ(column("タイトル３"), "題３");
  // An empty title is stored as an empty text, unlike the empty month above, which becomes one
  // blank.
  EXPECT_EQ(column("タイトル２"), "");

  // Reading back undoes the storage forms: the blank month is an empty box again, and the codes
  // select the same list entries.
  const h::Overview1Form back = read();
  EXPECT_EQ(back.year, "2026");
  EXPECT_EQ(back.month, "");
  EXPECT_EQ(back.usage, 2);
  EXPECT_EQ(back.structure, 1);
  EXPECT_EQ(back.areas[0], "123.40");
}

// A stored area with more decimals shows rounded half up at the second, as the boxes' own
// pattern rounds what is typed: 12.345 is 12.35, although its double lies below.
TEST_F(Overview1Table, AStoredAreaWithMoreDecimalsShowsRoundedHalfUp) {
  project.exec("UPDATE 物件概要１ SET 建築面積 = 12.345, 延床面積 = 1.005, 延容積 = 100");
  EXPECT_EQ(read().areas, (std::array<std::string, 3>{"12.35", "1.01", "100.00"}));
}

// No selection is saved as entry 0 of the list, so the code 0 and the name of ten blanks stay
// consistent with each other.
TEST_F(Overview1Table, NoChoiceStoresTheBlankEntry) {
  h::Overview1Form form = validForm();
  h::saveOverview1(project, form, usages, structures, {0, 3, 0});
  EXPECT_EQ(column("用途コード"), "0");
  EXPECT_EQ(column("用途名称"), std::string(10, ' '));
}

TEST_F(Overview1Table, ACodeOutsideTheListSelectsNothing) {
  // Both codes lie beyond their lists of 100 and 10 entries. They must select nothing, because
  // using them as an index would reach past the end.
  project.exec("UPDATE 物件概要１ SET 用途コード = 120, 構造コード = 50");
  const h::Overview1Form form = read();
  EXPECT_EQ(form.usage, -1);
  EXPECT_EQ(form.structure, -1);
}

TEST_F(Overview1Table, OnlyTheLinesChangedLeavesTheStoreyTable) {
  project.exec("UPDATE 階基準 SET 階高 = '3500 ' WHERE 階垂直 = ' 2'");
  h::Overview1Form form = read();
  // The areas are still empty in this new project; they are filled with valid values before the
  // form is saved.
  form.areas = {"1", "1", "1"};
  form.titles[0] = "題";
  project.exec("UPDATE 階基準 SET 面積 = 'keep ' WHERE キー = 1");
  // The counts passed as loaded equal those in the form, so the storey table is left as it is and
  // only the header row is written.
  h::saveOverview1(project, form, usages, structures, h::storeyCounts(form));
  EXPECT_EQ(project.query("SELECT 面積 FROM 階基準 WHERE キー = 1")[0].text("面積"), "keep ");
}

TEST_F(Overview1Table, MoreGeneralStoreysRebuildTheTableKeepingTheOldStoreys) {
  project.exec("UPDATE 階基準 SET 階高 = '3500 ' WHERE 階垂直 IN (' 1', ' 2', ' 3')");
  h::Overview1Form form = read();
  // Taken before the edit, because the save compares the form with these counts to decide on a
  // rebuild: 0, 3, 0 against 0, 4, 0.
  const auto loaded = h::storeyCounts(form);
  form.storeys[1] = "4";
  form.areas = {"1", "1", "1"};
  h::saveOverview1(project, form, usages, structures, loaded);
  // Storeys 1 to 3 keep their heights, and the new storey 4 starts blank. F and the roof are blank
  // because they had no height before.
  EXPECT_EQ(storeyNames(), (std::vector<std::string>{"F /     ", " 1/3500 ", " 2/3500 ", " 3/3500 ", " 4/     ", "  /     "}));
  EXPECT_EQ(column("階構成一般"), "4");
}

TEST_F(Overview1Table, AFailedRebuildLeavesTheRowAndTheTable) {
  // The rebuild fails on its first insert into the storey table, while the form also carries a new
  // name and a new count for the header row.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 階基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  h::Overview1Form form = read();
  const auto loaded = h::storeyCounts(form);
  form.storeys[1] = "5";
  form.name = "変更";
  form.areas = {"1", "1", "1"};
  EXPECT_THROW(h::saveOverview1(project, form, usages, structures, loaded), std::exception);
  // The old count, the old empty name and the five old storeys (F, 1, 2, 3, R) must all be there,
  // so the header row and the storey table have to share one transaction.
  EXPECT_EQ(column("階構成一般"), "3");
  EXPECT_EQ(column("工事名称"), "");
  EXPECT_EQ(h::readStoreyTable(project).size(), 5u);
}

// With the header row gone there is nothing to save into. The save must throw, or the user's
// entries would be lost without notice.
TEST_F(Overview1Table, NoHeaderRowIsAFailureNotASave) {
  project.exec("DELETE FROM 物件概要１");
  h::Overview1Form form = validForm();
  EXPECT_THROW(h::saveOverview1(project, form, usages, structures, {0, 0, 0}), std::exception);
}

}  // namespace
