// Overview page 2, opened through the frame's "物件概要２": names and flags written on every
// close; a change of standard only after the Yes, refused while a screen of the project is open
// or a conflicting job runs, and the new number stored only when the copy succeeded; on every
// path the mark is removed, the frame enabled and the processing number back at 1.
#include <gtest/gtest.h>

#include "estimator/project/header/overview_page2.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/shell/db_objects.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Just the first sentence of the question. The scripted boxes accept a text that contains the
// expected one, so the rest of the wording is not fixed by these tests.
const QString kQuestion = QStringLiteral("計算基準が変更されました。");

class Overview2Screen : public OverviewFixture {
 protected:
  // The base fixture is built first, so f and project are ready when basic connects and the tables
  // are filled.
  Overview2Screen() : basic(f.basicInfo()) {
    // Standard 0 is the starting point of the screen tests: a test that picks another index
    // changes the standard, one that leaves it alone does not. The names 基準0 to 基準4 match the
    // codes 0 to 4.
    h::writeNewOverview2(project, 0);
    for (int c = 0; c < 5; ++c)
      project.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (?, ?)", {platform::db::val(c), platform::db::val("基準" + std::to_string(c))});
    // The user's own row with processing number 1. processing() reads the first row without asking
    // whether there is one, so this row has to exist; it also gives the value that the number must
    // return to.
    basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('admin', ?, 1)", {platform::db::val(f.projectDbName())});
  }
  os::Frm_G2* open() { return openThrough<os::Frm_G2>("Com_G2_Click", "Frm_G2"); }
  int standard() { return int(platform::db::asInt(project.query("SELECT 計算基準コード FROM 物件概要２")[0][0])); }
  int processing() { return int(platform::db::asInt(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = 'admin'")[0][0])); }
  // A short fingerprint of the project's unit weights, as "rows/sum". ifnull turns the NULL that
  // SQL's sum gives for no rows into 0, so an empty table reads "0/0".
  std::string weights() {
    return platform::db::asText(project.query("SELECT count(*) || '/' || ifnull(sum(重量), 0) FROM 物件単重")[0][0]);
  }
  platform::db::Connection basic;
};

TEST_F(Overview2Screen, TheSameStandardWritesNamesAndFlagsAndAsksNothing) {
  os::Frm_G2* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要２"), "admin");
  EXPECT_EQ(s->Option1->index(), 0);
  EXPECT_EQ(s->imText1[3]->text(), QStringLiteral("基準3"));
  EXPECT_TRUE(s->Chk_KATA->isChecked());
  s->imText1[3]->setText("社内基準");
  // The box was loaded as checked, so the 0 read back later can only come from this edit.
  s->Chk_KATA->setChecked(false);
  s->hostWindow()->resize(700, 420);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G2");
  // Option 0 is still chosen and equals the stored standard, so no question is scripted around
  // this close.
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要２"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G2:1", "G2:0"}));
  EXPECT_EQ(platform::db::asText(project.query("SELECT 名称 FROM 計算基準名称 WHERE コード = 3")[0][0]), "社内基準");
  EXPECT_EQ(platform::db::asInt(project.query("SELECT 型枠計測 FROM 物件概要２")[0][0]), 0);
  EXPECT_EQ(standard(), 0);
}

TEST_F(Overview2Screen, DecliningKeepsTheStandardAndTheTables) {
  // Taken before the page opens, so that any change the close makes to the unit weights shows up
  // as a difference.
  const std::string before = weights();
  os::Frm_G2* s = open();
  ASSERT_TRUE(s);
  s->Option1->setIndex(2);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), kQuestion, ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::No);
    // Declining still closes the page: requestClose returns true, and just the change of standard
    // is dropped.
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(standard(), 0);
  EXPECT_EQ(weights(), before);
}

TEST_F(Overview2Screen, YesChangesTheStandardWithTheCopy) {
  os::Frm_G2* s = open();
  ASSERT_TRUE(s);
  s->Option1->setIndex(1);
  {
    ui::ScriptedMessages boxes;
    // The boxes are expected in this order, first the question and then the notice of success.
    boxes.expect({QStringLiteral("確認"), kQuestion}, ui::Answer::Yes);
    boxes.expect({QStringLiteral("確認"), QStringLiteral("物件概要と各基準の内容はすべて変更されました。"), ui::Icon::Information});
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_EQ(standard(), 1);
  // Rows have arrived in the project, since "0/0" is what weights() gives for an empty table. The
  // lines after this check that the running change has left nothing behind: no mark, processing
  // number 1 and an enabled frame.
  EXPECT_NE(weights(), "0/0");
  EXPECT_EQ(lockHolder("計算基準変更"), "");
  EXPECT_EQ(processing(), 1);
  EXPECT_TRUE(frame.isEnabled());
}

// A copy that fails keeps the old standard and every table, says why and then that nothing
// changed: a master standard without its rows in the master's words, a table the project lacks
// with the repair hint, as every screen tells a missing table.
struct FailedCopy {
  // One way to make the copy fail. Each case fills one of the two statements, so the failure comes
  // either from the master or from the project.
  const char* name;
  const char* sqlMaster;   // on the unit-weight master, "" none
  const char* sqlProject;  // "" none
  std::string_view cause;  // the error box's text: contains it, or is it when `exact`
  bool exact;
};
void PrintTo(const FailedCopy& c, std::ostream* os) { *os << c.name; }
class Overview2FailedCopy : public Overview2Screen, public ::testing::WithParamInterface<FailedCopy> {};
TEST_P(Overview2FailedCopy, AFailedCopyKeepsTheOldStandardAndSaysSo) {
  const FailedCopy& c = GetParam();
  if (*c.sqlMaster) f.catalogue().open(estimator::project::kUnitWeightMaster).exec(c.sqlMaster);
  if (*c.sqlProject) project.exec(c.sqlProject);
  // Read after the case's own damage, so the comparison at the end shows what the close did and
  // not what the setup did.
  const std::string before = weights();
  os::Frm_G2* s = open();
  ASSERT_TRUE(s);
  s->Option1->setIndex(2);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), kQuestion}, ui::Answer::Yes);
    // A string_view need not end in a zero byte, so its length is handed over with it.
    boxes.expect({QStringLiteral("エラーメッセージ"), QString::fromUtf8(c.cause.data(), int(c.cause.size())), ui::Icon::Critical});
    boxes.expect({QStringLiteral("確認"), QStringLiteral("計算基準は変更されていません。"), ui::Icon::Exclamation});
    // A failed copy does not hold the page open. The close succeeds after the two messages, with
    // the old standard still stored.
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    // Stops the test before shown()[1] could be read past the end. Index 0 is the question and
    // index 1 the error box, whose whole text is compared when exact is set.
    ASSERT_GE(boxes.shown().size(), 2u);
    if (c.exact) {
      EXPECT_EQ(boxes.shown()[1].text, QString::fromUtf8(c.cause.data(), int(c.cause.size())));
    }
  }
  settle();
  EXPECT_EQ(standard(), 0);
  EXPECT_EQ(weights(), before);
  EXPECT_EQ(lockHolder("計算基準変更"), "");
  EXPECT_EQ(processing(), 1);
  EXPECT_TRUE(frame.isEnabled());
}
// The deleted master rows are those of standard 2, the one the test selects; for another index the
// case would not hit the copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview2FailedCopy,
    ::testing::Values(FailedCopy{"AStandardWithoutUnitWeights", "DELETE FROM 単重 WHERE 計算基準 = 2", "", "単重", false},
                      FailedCopy{"AProjectWithoutItsHookTable", "", "DROP TABLE 物件フック１８０", estimator::shell::kRepairHint, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A state that forbids the change, set up by one statement either in the project or in the basic
// database, and the text of the refusal.
struct Blocked {
  const char* name;
  const char* sqlProject;  // "" none
  const char* sqlBasic;    // "" none
  const char* text;
};
void PrintTo(const Blocked& b, std::ostream* os) { *os << b.name; }
class Overview2Blocked : public Overview2Screen, public ::testing::WithParamInterface<Blocked> {};
TEST_P(Overview2Blocked, RefusesTheChangeAndKeepsTheStandard) {
  if (*GetParam().sqlProject) project.exec(GetParam().sqlProject);
  if (*GetParam().sqlBasic) basic.exec(GetParam().sqlBasic);
  // The blocking state is already there when the page opens. Opening is still allowed; the refusal
  // comes only at the close, after the user has said Yes.
  os::Frm_G2* s = open();
  ASSERT_TRUE(s);
  s->Option1->setIndex(3);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), kQuestion}, ui::Answer::Yes);
    // The refusal is the one message: neither refusal is followed by the page's notice.
    boxes.expect({QString(), QString::fromUtf8(GetParam().text), ui::Icon::Exclamation});
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_EQ(standard(), 0);
  // A refused change must not leave its own mark either, and the user's processing number is 1 as
  // before.
  EXPECT_EQ(lockHolder("計算基準変更"), "");
  EXPECT_EQ(processing(), 1);
}
// A screen marked as open blocks the change whoever holds it: the second case is the user's own
// page 1. The third row has an empty project file name and still blocks; its refusal is checked
// only for the name of the job's user.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview2Blocked,
    ::testing::Values(Blocked{"AnotherScreenOpen", "UPDATE 物件排他 SET 柱リスト = '佐藤'", "",
                              "ユーザー名： ｢佐藤｣ が ｢柱リスト｣ 画面を編集中です。"},
                      Blocked{"OwnPageOneOpen", "UPDATE 物件排他 SET 概要１ = 'admin'", "",
                              "ユーザー名： ｢admin｣ が ｢概要１｣ 画面を編集中です。"},
                      Blocked{"ConflictingJob", "",
                              "INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('佐藤', '', 200)", "佐藤"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads and saves the form's data directly, without a frame or a page, which makes it possible to
// start from stored values that the option buttons cannot show.
TEST(Overview2Form, NamesOutsideTheCodesArePassedOverAndAllFiveWritten) {
  tests::ServerFixture f;
  auto project = f.project();
  // 7 lies outside the codes 0 to 4. The form reads it as -1, and loadedStandard turns that into
  // 0.
  h::writeNewOverview2(project, 7);
  // Code 1 gets its name and code 9 is ignored. After the save the table holds five rows, so the
  // row with code 9 is gone and the codes without a name have rows too.
  project.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (1, 'a'), (9, 'z')");
  // A NULL flag is read as false and written back as 0, so saving replaces the NULL.
  project.exec("UPDATE 物件概要２ SET 鉄筋計測 = NULL");
  h::Overview2Form form = h::readOverview2Form(project);
  EXPECT_EQ(form.names[1], "a");
  EXPECT_EQ(form.names[0], "");
  EXPECT_EQ(form.standard, -1);
  EXPECT_EQ(h::loadedStandard(form), 0);
  EXPECT_FALSE(form.rebar);
  h::saveNamesAndFlags(project, form);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 計算基準名称")[0][0]), 5);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT 鉄筋計測 FROM 物件概要２")[0][0]), 0);
}

}  // namespace
