// The anchorage master: the rows a standard lacks are added as kind 2 with zero values, the cells
// show each rule's kind, the standards copy writes only the parts asked for, and the screen opens
// over the manager under 206 and edits through the project's cell dialogs.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/anchorage_master.h"
#include "estimator/masters/screens/anchorage_master_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using platform::db::Value;

// The members are built in the order they are declared, so the server exists before the
// connections opened from it and the host made on it, and it is destroyed after them.
class AnchorageMaster : public ::testing::Test {
 protected:
  AnchorageMaster() : basic(server.basicInfo()), host(server), master(server.catalogue().open(estimator::project::kAnchorageMaster)) {
    em::screens::registerManagerCommands(commands);
  }
  // This runs while all members still exist, so the screens go before the connections and the
  // parent. No event loop is running here to carry out deferred deletions, hence they are
  // delivered by hand.
  ~AnchorageMaster() override {
    for (auto* s : parent.findChildren<ui::Screen*>()) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The condition is pasted into the SQL as it stands, so callers pass complete column tests.
  std::int64_t rows(const std::string& where) { return platform::db::asInt(master.query("SELECT COUNT(*) FROM 定着 WHERE " + where)[0][0]); }
  // Reads one row of the standard, at strength '1' and material '2', and joins the columns with
  // commas, as in "44,11,15". The row must exist, which is why the tests complete the master
  // first.
  std::string row(int standard, const char* columns) {
    const auto r = master.query(std::string("SELECT ") + columns + " FROM 定着 WHERE 計算基準 = ?1 AND コンクリート強度 = '1' AND 材種コード = '2'",
                                {Value{std::int64_t{standard}}});
    std::string out;
    for (std::size_t i = 0; i < r.columns().size(); ++i) out += (i ? "," : "") + platform::db::asText(r[0][i]);
    return out;
  }
  // Opens the screen the way the manager's menu does and looks for it among the parent's direct
  // children. The result is null when the command opened nothing, which the NoStandard case relies
  // on.
  em::screens::AnchorageMasterScreen* run() {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at("mnu_MEdit(2)")(ctx);
    return parent.findChild<em::screens::AnchorageMasterScreen*>(QStringLiteral("Frm_TY_MS"), Qt::FindDirectChildrenOnly);
  }
  // The focus may sit on a child of the widget, such as a grid's editor, so descendants count too.
  // isAncestorOf is false for the widget itself, which needs the separate comparison.
  static bool focusIn(QWidget* screen, QWidget* w) { return screen->focusWidget() && (screen->focusWidget() == w || w->isAncestorOf(screen->focusWidget())); }
  // The number held for this user in the shared lock table: 206 while the screen is open, 0 once
  // it has closed.
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  platform::db::Connection master;
  QWidget parent;
};

TEST_F(AnchorageMaster, AStandardWithoutRowsIsCompletedWithKindTwo) {
  master.exec("DELETE FROM 定着 WHERE 計算基準 = 3");
  // Counted before completing, so the expected number of additions holds whatever the other
  // standards already have. The full master is 5 standards of 1225 rows, 35 strengths by 35
  // materials, or 6125.
  const std::int64_t others = rows("計算基準 <> 3");
  EXPECT_EQ(em::completeAnchorageMaster(master), 6125 - others);
  EXPECT_EQ(rows("計算基準 = 3"), 1225);
  EXPECT_EQ(rows("計算基準 = 3 AND Ｓ１タイプ = 2 AND Ｓ４タイプ = 2 AND Ｓ２径倍 = 0 AND Lb径倍 = 0"), 1225);
  // A second run finds nothing lacking and adds nothing.
  EXPECT_EQ(em::completeAnchorageMaster(master), 0);
  auto names = server.catalogue().open(estimator::project::kNameMaster);
  const auto view = em::readAnchorageMaster(master, names, 3);
  EXPECT_EQ(view.text(1, 1, 1), "0d");
}

TEST_F(AnchorageMaster, TheCellsShowEachRulesKind) {
  // Completing first makes sure that the row updated next is there.
  em::completeAnchorageMaster(master);
  master.exec("UPDATE 定着 SET Ｓ２タイプ = 3, Ｓ２長さ = 0.6, Ｓ４タイプ = 4, Ｓ４かつ径倍 = 40, Ｓ４かつ長さ = 0.6, Ｓ１タイプ = 2, Ｓ１径倍 = 40 "
              "WHERE 計算基準 = 1 AND コンクリート強度 = '1' AND 材種コード = '2'");
  auto names = server.catalogue().open(estimator::project::kNameMaster);
  const auto view = em::readAnchorageMaster(master, names, 1);
  // The arguments are strength, rule and material. Kind 2 shows a multiple of the diameter, kind 3
  // a length with two decimals, and kind 4 both with a bar between them.
  EXPECT_EQ(view.text(1, 1, 2), "40d");
  EXPECT_EQ(view.text(1, 2, 2), "0.60m");
  EXPECT_EQ(view.text(1, 4, 2), "40d | 0.60m");
  EXPECT_EQ(view.materialCodes[34], "Z");
  EXPECT_EQ(view.strengthLabels[0].substr(0, 5), " 1 : ");
}

TEST_F(AnchorageMaster, TheStandardsCopyWritesOnlyThePartsAskedFor) {
  em::completeAnchorageMaster(master);
  master.exec("UPDATE 定着 SET Ｓ１径倍 = 33, L1h径倍 = 11, Lb径倍 = 15 WHERE 計算基準 = 0");
  master.exec("UPDATE 定着 SET Ｓ１径倍 = 44, L1h径倍 = 22, Lb径倍 = 25 WHERE 計算基準 = 2");
  // The first flag covers the Ｓ１ value and the second the L1h and Lb values. With only the second
  // set, standard 2 keeps its own 44 and takes 11 and 15 from standard 0. The result is the number
  // of rows written, 0 when no part is asked for.
  EXPECT_EQ(em::copyAnchorageStandard(master, 0, 2, false, true), 1225);
  EXPECT_EQ(row(2, "Ｓ１径倍, L1h径倍, Lb径倍"), "44,11,15");
  EXPECT_EQ(em::copyAnchorageStandard(master, 0, 2, true, true), 1225);
  EXPECT_EQ(row(2, "Ｓ１径倍, L1h径倍, Lb径倍"), "33,11,15");
  EXPECT_EQ(em::copyAnchorageStandard(master, 0, 2, false, false), 0);
}

TEST_F(AnchorageMaster, TheScreenOpensOverTheManagerAndReleasesItsNumber) {
  pm::ManagerCommandContext ctx{host, basic, &parent};
  commands.all().at("mnu_MEdit(2)")(ctx);
  auto* s = parent.findChild<em::screens::AnchorageMasterScreen*>(QStringLiteral("Frm_TY_MS"), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowModality(), Qt::WindowModal);
  EXPECT_EQ(number(), "206");
  // Two heading columns come before the materials, so the 35th and last, Z, stands in column 37.
  EXPECT_EQ(s->vaSpread1->text(1, 37), QStringLiteral("Z"));
  EXPECT_FALSE(s->vaSpread1->isColumnHidden(37));
  tests::saveScreenshot(*s, "Frm_TY_MS");
  // The standards copy refuses a missing destination, then asks before it copies.
  {
    em::screens::Frm_Kijyun_Copy4 dialog(master, {{0, "甲"}, {1, "乙"}}, 0, s);
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("入力エラー"), QStringLiteral("コピー先のコードを入力してください"), ui::Icon::Critical});
    EXPECT_FALSE(dialog.run());
    dialog.destination->setCurrentIndex(1);
    // A destination is now chosen but no part is ticked, which counts as having nothing to copy.
    shown.expect({QStringLiteral("入力エラー"), QStringLiteral("コピーするデータがありません"), ui::Icon::Critical});
    EXPECT_FALSE(dialog.run());
    dialog.Check2->setChecked(true);
    // With a part ticked the dialog gets as far as its question, and answering No makes run()
    // return false just as a refusal does.
    shown.expect({QStringLiteral("コピー確認"), {}, ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    EXPECT_FALSE(dialog.run());
    EXPECT_TRUE(shown.verify()) << shown.report();
    EXPECT_FALSE(dialog.source->isEnabled());
  }
  s->requestClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(number(), "0");
  // The one session left is the fixture's own connection, so the screen has given up the one it
  // used.
  EXPECT_EQ(server.catalogue().sessions(estimator::project::kAnchorageMaster).size(), 1u) << "only the test's own";
}

// Every strength has its block, named or not; the screen starts on the first value cell of
// the first standard, green, with the focus in the grid, and so does every standard chosen.
TEST_F(AnchorageMaster, EveryStrengthIsShownAndEachStandardStartsOnItsFirstCell) {
  em::screens::AnchorageMasterScreen* s = run();
  ASSERT_TRUE(s);
  ui::Grid& g = *s->vaSpread1;
  // Each strength takes nine rows below two heading rows: strength 1 has rows 3 to 11 and strength
  // 35 rows 309 to 317.
  for (int t = 1; t <= 35; ++t)
    for (int r = 9 * t - 6; r <= 9 * t + 2; ++r) EXPECT_FALSE(ui::isRowHidden(g, r)) << "strength " << t << " row " << r;
  EXPECT_EQ(g.text(9 * 16 - 6, 1).left(5), QStringLiteral(" G : "));
  const QColor green(0, 255, 0), cyan(0, 255, 255);
  EXPECT_EQ(g.activeCell(), (ui::Cell{3, 3}));
  EXPECT_EQ(g.backColour(3, 3), green);
  EXPECT_TRUE(focusIn(s, &g));
  // Moving the active cell and the focus away first makes the return to cell 3,3 visible. Cell
  // 40,10 lies in the fifth strength's block, rows 39 to 47, and must get its cyan back.
  g.setActiveCell({40, 10});
  s->Combo1->setFocus();
  s->Combo1->setCurrentIndex(2);
  EXPECT_EQ(g.activeCell(), (ui::Cell{3, 3}));
  EXPECT_EQ(g.backColour(3, 3), green);
  EXPECT_EQ(g.backColour(40, 10), cyan);
}

// Completing or filling that fails is said in the database's words under "ｴﾗｰﾒｯｾｰｼﾞ" and the
// screen still opens (it writes nothing of its own); without a standard there is nothing to show.
struct AnchorageFailure {
  const char* name;
  const char* master;  // run on the anchorage master, statements split at "|"
  const char* names;   // run on the names master
  const char* title;
  const char* text;
  // Decides both whether a screen must be found and whether the user's number is 206 or 0
  // afterwards.
  bool opens;
};
class AnchorageFailures : public AnchorageMaster, public testing::WithParamInterface<AnchorageFailure> {};

TEST_P(AnchorageFailures, AreSaidAndTheScreenOpensWhenItHasAStandard) {
  const AnchorageFailure& c = GetParam();
  // The trigger's own text contains a semicolon, so the statements are split at a bar instead.
  // Empty parts are skipped, and a case with nothing to run executes nothing.
  for (const QString& sql : QString::fromUtf8(c.master).split(u'|', Qt::SkipEmptyParts)) master.exec(sql.toStdString());
  if (*c.names) server.catalogue().open(estimator::project::kNameMaster).exec(c.names);
  ui::ScriptedMessages shown;
  shown.expect({QString::fromUtf8(c.title), QString::fromUtf8(c.text), ui::Icon::Critical});
  em::screens::AnchorageMasterScreen* s = run();
  EXPECT_TRUE(shown.verify()) << shown.report();
  ASSERT_EQ(shown.shown().size(), 1u);
  // The failure must not be reported as a damaged database (破損).
  EXPECT_FALSE(shown.shown()[0].text.contains(QStringLiteral("破損"))) << shown.shown()[0].text.toStdString();
  EXPECT_EQ(bool(s), c.opens);
  EXPECT_EQ(number(), c.opens ? "206" : "0");
}

// Completing deletes standard 4 so that there are rows to insert and the trigger fires. Filling
// renames the table of strength names, so that reading it fails after the master is complete.
// NoStandard empties the list of standards, the one case in which no screen opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorageFailures,
    testing::Values(AnchorageFailure{"Completing",
                                     "DELETE FROM 定着 WHERE 計算基準 = 4|CREATE TRIGGER 失敗 BEFORE INSERT ON 定着 "
                                     "BEGIN SELECT RAISE(ABORT, '書込めません'); END",
                                     "", "ｴﾗｰﾒｯｾｰｼﾞ", "書込めません", true},
                    AnchorageFailure{"Filling", "", "ALTER TABLE コンクリート名称 RENAME TO 退避", "ｴﾗｰﾒｯｾｰｼﾞ", "コンクリート名称", true},
                    AnchorageFailure{"NoStandard", "", "DELETE FROM 計算基準名称", "ｴﾗｰﾒｯｾｰｼﾞ", "計算基準名称のデータがありません", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
