// The stock-length master: the open limit carries to the lines after it, the checks on closing
// name the box they refuse, and nothing is written until every check passed.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/screens/register_masters.h"
#include "estimator/masters/screens/stock_length_screen.h"
#include "estimator/masters/stock_lengths.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/input/focus_ring.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::StockBox;

// A form that passes every check, which the tests spoil one field at a time. The limits rise
// strictly, the last being the open limit 9999.99, and the maximum of 6.01 lies just above the
// 6.00 that is refused with a minimum of 3.00.
em::StockLengthForm valid() {
  return {{"1.00", "2.00", "3.00", "4.00", "9999.99"}, {"0.50", "0.50", "0.50", "0.50", "0.50"}, "3.00", "6.01"};
}

TEST(StockLengths, TheOpenLimitCarriesToTheLinesAfterIt) {
  em::StockLengthForm f = valid();
  f.limits[2] = "9999.99";
  // Leaving a limit that holds the open value copies it to the lines after it, here 3 and 4; the
  // lines before it stay.
  em::leaveLimit(f, 2);
  EXPECT_EQ(f.limits[1], "2.00");
  EXPECT_EQ(f.limits[3], "9999.99");
  EXPECT_EQ(f.limits[4], "9999.99");
  // Equal limits are refused otherwise, as the EqualLimits case shows; only the open value may
  // repeat, or a carried form could never be saved.
  EXPECT_FALSE(em::checkStockLengths(f)) << "equal open limits pass";
  f.limits[0] = "1";
  // An ordinary limit is only put into its two-decimal form when left, "1" to "1.00", and carries
  // nothing.
  em::leaveLimit(f, 0);
  EXPECT_EQ(f.limits[0], "1.00");
}

struct CheckCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the cases must not capture.
  void (*change)(em::StockLengthForm&);
  const char* text;
  // The box the screen can point the user to: its kind and, for limits and steps, the line counted
  // from 0.
  StockBox box;
};
class StockChecks : public testing::TestWithParam<CheckCase> {};

// A single field of a passing form is changed, so the box reported must be the one that was
// changed.
TEST_P(StockChecks, RefuseTheFirstFailureAndNameItsBox) {
  em::StockLengthForm f = valid();
  GetParam().change(f);
  const auto r = em::checkStockLengths(f);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, GetParam().text);
  EXPECT_EQ(r->box, GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockChecks,
    testing::Values(
        CheckCase{"EqualLimits", [](em::StockLengthForm& f) { f.limits[2] = "2.00"; }, "入力値が不正です", {StockBox::Limit, 2}},
        CheckCase{"ZeroStep", [](em::StockLengthForm& f) { f.steps[1] = "0.00"; }, "0.01～9.99までの数値を入力してください", {StockBox::Step, 1}},
        CheckCase{"EmptyLimit", [](em::StockLengthForm& f) { f.limits[0] = ""; }, "数値を入力してください", {StockBox::Limit, 0}},
        CheckCase{"TwoStops", [](em::StockLengthForm& f) { f.minimum = "1..0"; }, "数値を入力してください", {StockBox::Minimum}},
        CheckCase{"LongLimit", [](em::StockLengthForm& f) { f.limits[3] = "10000"; }, "0.01～9999.99までの数値を入力してください",
                  {StockBox::Limit, 3}},
        CheckCase{"NarrowRange", [](em::StockLengthForm& f) { f.maximum = "6.00"; }, "入力値が不正です", {StockBox::Maximum}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StockLengths, AValidFormPasses) {
  EXPECT_FALSE(em::checkStockLengths(valid()));
  em::StockLengthForm f = valid();
  // The smallest step allowed; 0.00 is refused above.
  f.steps[0] = "0.01";
  EXPECT_FALSE(em::checkStockLengths(f));
}

// A length left in its box shows two decimals rounded half up, as its "###0.00" pattern does:
// a typed half rounds up whatever its binary double is.
struct ShownCase {
  const char* typed;
  const char* shown;
};
class StockLengthTexts : public testing::TestWithParam<ShownCase> {};

TEST_P(StockLengthTexts, AreRoundedHalfUpToTwoDecimals) { EXPECT_EQ(em::lengthText(GetParam().typed), GetParam().shown); }

// 2.675 and 1.005 are stored as doubles slightly below the half, so rounding the double would give
// 2.67 and 1.00. 0.125 is an exact half, which rounding to even would make 0.12. 1.00499 stays
// 1.00, as only the third decimal decides. Text that is no number comes back as typed, left for
// the check to refuse.
INSTANTIATE_TEST_SUITE_P(Cases, StockLengthTexts,
                         testing::Values(ShownCase{"0.125", "0.13"}, ShownCase{"2.675", "2.68"}, ShownCase{"1.005", "1.01"},
                                         ShownCase{"1.004", "1.00"}, ShownCase{"1.00499", "1.00"}, ShownCase{"0.5", "0.50"},
                                         ShownCase{"12", "12.00"}, ShownCase{".5", "0.50"}, ShownCase{"9999.99", "9999.99"},
                                         ShownCase{"1.2.3", "1.2.3"}));

class StockScreen : public ::testing::Test {
 protected:
  StockScreen() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  // Null when the load failed and no screen was opened.
  em::screens::StockLengthScreen* run() {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at("mnu_MEdit(7)")(ctx);
    return parent.findChild<em::screens::StockLengthScreen*>(QStringLiteral("Frm_TS_MS"), Qt::FindDirectChildrenOnly);
  }
  std::string number() {
    return platform::db::asText(
        basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(server.user())})[0][0]);
  }
  // A sample of the stored row, the first and third limits and the maximum length, used to tell
  // whether a save wrote. The values are as stored, so 0.5 and not the 0.50 of the box.
  std::string limits() {
    const auto rows = server.catalogue()
                          .open(estimator::project::kStockLengthMaster)
                          .query("SELECT 鉄筋実長1, 鉄筋実長3, 編集最大長さ FROM 定尺");
    return platform::db::asText(rows[0][0]) + "," + platform::db::asText(rows[0][1]) + "," + platform::db::asText(rows[0][2]);
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

TEST_F(StockScreen, ARefusalKeepsTheScreenAndWritesNothingThenTheRowIsWritten) {
  const std::string before = limits();
  auto* s = run();
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "211");
  tests::saveScreenshot(*s, "Frm_TS_MS");
  s->Text1[2]->setText(s->Text1[1]->text());
  {
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("入力エラー"), QStringLiteral("入力値が不正です"), ui::Icon::Critical});
    // Unlike a failed save, a refused input keeps the screen open, so s stays valid and the number
    // stays held.
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_EQ(limits(), before);
  EXPECT_EQ(number(), "211");
  s->Text1[0]->setText(QStringLiteral("0.5"));
  // setText does not move the focus, so the leaving of the box is called by hand; it formats the
  // text and updates the label.
  s->leaveBox(s->Text1[0]);
  EXPECT_EQ(s->Label11[0]->text(), QStringLiteral("0.50ｍ"));
  // This also cures the equal limits refused above: the open value carries to the lines after it,
  // and the form passes.
  s->Text1[2]->setText(QStringLiteral("9999.99"));
  s->leaveBox(s->Text1[2]);
  EXPECT_EQ(s->Text1[4]->text(), QStringLiteral("9999.99"));
  EXPECT_EQ(s->Label11[3]->text(), QStringLiteral("9999.99ｍ"));
  s->Text4->setText(QStringLiteral("99"));
  EXPECT_TRUE(s->requestClose());
  // The accepted close deletes the screen only when this event is delivered; s is not used after
  // it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(limits(), "0.5,9999.99,99");
  EXPECT_EQ(number(), "0");
}

// A stored length of more decimals than its box shows is shown rounded half up.
TEST_F(StockScreen, AStoredLengthIsShownRoundedHalfUp) {
  // Both values are exact halves in binary, so only the rounding rule decides between 0.12 and
  // 0.13, and between 0.62 and 0.63.
  server.catalogue().open(estimator::project::kStockLengthMaster).exec("UPDATE 定尺 SET 鉄筋実長1 = 0.125, 鉄筋きざみ2 = 0.625");
  auto* s = run();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Text1[0]->text(), QStringLiteral("0.13"));
  EXPECT_EQ(s->Label11[0]->text(), QStringLiteral("0.13ｍ"));
  EXPECT_EQ(s->Text2[1]->text(), QStringLiteral("0.63"));
  const QString limit = s->Text1[3]->text();
  s->Text1[3]->setText(QStringLiteral("2.675"));
  s->leaveBox(s->Text1[3]);
  EXPECT_EQ(s->Text1[3]->text(), QStringLiteral("2.68"));
  s->Text1[3]->setText(limit);
  EXPECT_TRUE(s->requestClose());
}

TEST_F(StockScreen, EnterRunsAlongTheLinesAndWraps) {
  em::screens::StockLengthScreen* s = run();
  ASSERT_TRUE(s);
  // Enter goes from a line's limit to its step and then to the next line's limit. Text4 is the
  // last stop and leads back to the first; true asks for the way backwards.
  EXPECT_EQ(ui::FocusRing::target(s->Text1[0], false), s->Text2[0]);
  EXPECT_EQ(ui::FocusRing::target(s->Text2[0], false), s->Text1[1]);
  EXPECT_EQ(ui::FocusRing::target(s->Text4, false), s->Text1[0]);
  EXPECT_EQ(ui::FocusRing::target(s->Text1[0], true), s->Text4);
  s->requestClose();
}

// A load that fails says what failed, under "エラーメッセージ", opens nothing and resets the number.
struct LoadFailure {
  const char* name;
  // Run against the master before the screen is opened.
  const char* sql;
  const char* text;  // the message's text; the database's own words when empty
};
// StockScreen already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class StockLoadFailures : public StockScreen, public testing::WithParamInterface<LoadFailure> {};

TEST_P(StockLoadFailures, SayWhatFailedAndOpenNothing) {
  server.catalogue().open(estimator::project::kStockLengthMaster).exec(GetParam().sql);
  ui::ScriptedMessages shown;
  // The text is left out of the script and checked below from what was shown, since in one case it
  // is the database's own.
  shown.expect({ui::kErrorTitle, {}, ui::Icon::Critical});
  EXPECT_FALSE(run());
  EXPECT_TRUE(shown.verify()) << shown.report();
  ASSERT_EQ(shown.shown().size(), 1u);
  const QString text = shown.shown()[0].text;
  if (*GetParam().text) {
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
  }
  EXPECT_FALSE(text.contains(QStringLiteral("破損"))) << text.toStdString();
  // Holds for both cases: the message has to name the table, whether its row or the whole table is
  // missing.
  EXPECT_TRUE(text.contains(QStringLiteral("定尺"))) << text.toStdString();
  EXPECT_EQ(number(), "0");
}

// The two ways to fail: the query runs but finds no row, and the query itself fails because the
// table is gone.
INSTANTIATE_TEST_SUITE_P(Cases, StockLoadFailures,
                         testing::Values(LoadFailure{"EmptyTable", "DELETE FROM 定尺", "定尺のデータがありません"},
                                         LoadFailure{"NoTable", "ALTER TABLE 定尺 RENAME TO 退避", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Modal over the program: a save that fails is said and the screen closes, the row as it was.
TEST_F(StockScreen, AFailedSaveIsShownAndClosesTheScreenTheRowAsItWas) {
  const std::string before = limits();
  // The trigger is on UPDATE because this master is saved by updating its row, where the name
  // tables insert theirs.
  server.catalogue().open(estimator::project::kStockLengthMaster).exec(
      "CREATE TRIGGER 失敗 BEFORE UPDATE ON 定尺 BEGIN SELECT RAISE(ABORT, '書込めません'); END");
  auto* s = run();
  ASSERT_TRUE(s);
  // 99 passes the checks, so the close gets as far as the write and the message comes from the
  // save.
  s->Text4->setText(QStringLiteral("99"));
  {
    ui::ScriptedMessages shown;
    shown.expect({ui::kErrorTitle, QStringLiteral("書込めません"), ui::Icon::Critical});
    // True although nothing was stored: after a failed write the screen goes, where a refused
    // input would have kept it.
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(parent.findChild<em::screens::StockLengthScreen*>(QStringLiteral("Frm_TS_MS"), Qt::FindDirectChildrenOnly));
  EXPECT_EQ(limits(), before);
  EXPECT_EQ(number(), "0");
}

}  // namespace
