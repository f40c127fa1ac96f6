// The company's beam build-out standard behind ﾒﾝﾃﾅﾝｽ → 梁フカシ条件ﾏｽﾀｰ: the row of key 1 shown and
// written to the screen's widths, a stored option outside its group shown as the first and
// written so, the checks refusing (000 as an empty pitch) with nothing written, the other keys
// and the columns the screen does not edit left alone, ｷｬﾝｾﾙ writing nothing, a failed write
// keeping the dialog; the item takes no processing number.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/beam_buildout_master.h"
#include "estimator/masters/screens/beam_buildout_master_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/input/focus_ring.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::BeamBuildOutMasterScreen;

// Opens the dialog through the menu command mnu_MEdit(14), types into its boxes and reads the
// table back through the fixture's own connection, master. The constructor replaces the rows of
// 梁フカシ基準 with known ones, and open() runs the command and looks the dialog up among the children
// of parent. Command1 and ok() check the boxes and then write the row of key 1, while Command2
// leaves without writing. A closed dialog is deleted later, so the tests send the deferred deletes
// themselves before asking whether it is gone.
class BeamBuildOutMaster : public ::testing::Test {
 protected:
  BeamBuildOutMaster() : basic(server.basicInfo()), host(server), master(server.catalogue().open(estimator::project::kStandardValuesMaster)) {
    em::screens::registerManagerCommands(commands);
    master.exec("DELETE FROM 梁フカシ基準");
    // Key 0 gets a name and nothing else, a row unlike the four below, so that a write reaching it
    // would show.
    master.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, '2')");
    // Four rows alike but for the key. 主筋真数タイプ is 3, which its option group does not have, and
    // ＳＴ長さ１ and 主筋継手長さ hold values that the dialog has to carry through unedited.
    for (int k = 1; k <= 4; ++k)
      master.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称, 主筋径タイプ, 主筋固定径, 主筋真数タイプ, 主筋真数固定本数, 主筋真数梁巾, ＳＴ長さタイプ, "
                  "ＳＴ真数タイプ, ＳＴ真数ピッチ, 腹筋径タイプ, 腹筋固定径, 腹筋真数タイプ, 主筋継手フラグ, 最小フカシ厚, ＳＴ長さ１, 主筋継手長さ) "
                  "VALUES (?1, 'HK', 3, '13', 3, ' 2', ' 600', 2, 1, '200', 1, '10', 0, 1, ' 100', '5', '  40')",
                  {platform::db::Value(std::int64_t{k})});
  }
  ~BeamBuildOutMaster() override {
    for (ui::Screen* s : parent.findChildren<ui::Screen*>(QString(), Qt::FindDirectChildrenOnly)) s->requestClose();
    // Control does not return to an event loop between the steps of a test, so a pending
    // deleteLater has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Null when the command leaves no direct child of that type named Form_M02, hence the
  // ASSERT_TRUE after each call.
  BeamBuildOutMasterScreen* open() {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at("mnu_MEdit(14)")(ctx);
    return parent.findChild<BeamBuildOutMasterScreen*>(QStringLiteral("Form_M02"), Qt::FindDirectChildrenOnly);
  }
  // The brackets keep blanks and column borders visible: a stored ' 2' reads as [ 2]. A missing
  // row gives an empty string.
  std::string row(int key) {
    std::string out;
    for (const auto& r : master.query("SELECT * FROM 梁フカシ基準 WHERE キー = ?1", {platform::db::Value(std::int64_t{key})}))
      for (std::size_t c = 0; c < r.size(); ++c) out += "[" + platform::db::asText(r[c]) + "]";
    return out;
  }
  // The column name is spliced in because SQL cannot bind an identifier. The row of key 1 has to
  // exist, since the first result is taken unasked.
  std::string text(const char* column) {
    return platform::db::asText(master.query(std::string("SELECT ") + column + " FROM 梁フカシ基準 WHERE キー = 1")[0][0]);
  }
  // Runs before the fixture's destructor, so the script is settled before the leftover screens are
  // closed there.
  void TearDown() override { EXPECT_TRUE(boxes.verify()) << boxes.report(); }
  ui::ScriptedMessages boxes;  // a box no test expects fails it
  // Stands ahead of basic, host and master, which are built from it. Members are built in this
  // order and destroyed in reverse, so the connections end before the server does.
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  platform::db::Connection master;
  QWidget parent;
};

TEST_F(BeamBuildOutMaster, TheRowOfKeyOneShownAndWrittenToTheScreensWidths) {
  const std::string others = row(0) + row(2) + row(3) + row(4);
  BeamBuildOutMasterScreen* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->windowTitle(), QStringLiteral("梁フカシ条件設定"));
  EXPECT_EQ(s->box("主筋名称")->text(), QStringLiteral("HK"));
  EXPECT_TRUE(s->option("主筋径タイプ", 3)->isChecked());
  EXPECT_TRUE(s->option("主筋真数タイプ", 0)->isChecked()) << "3 is none of the count's options";
  EXPECT_TRUE(s->option("ＳＴ長さタイプ", 2)->isChecked());
  EXPECT_TRUE(s->check("主筋継手フラグ")->isChecked());
  EXPECT_EQ(s->Label20->text(), QStringLiteral("600"));
  tests::saveScreenshot(*s, "Form_M02");
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(server.user())})[0].text("処理番号"), "0")
      << "no processing number is taken";
  // Three widths at once: 5 is padded on the left to two characters, the cleared 主筋定着 becomes
  // three blanks, and 1200 fills its four with no padding.
  s->box("主筋固定径")->setText(QStringLiteral("5"));
  s->box("主筋定着")->clear();
  s->box("主筋真数梁巾")->setText(QStringLiteral("1200"));
  s->Command1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(parent.findChild<BeamBuildOutMasterScreen*>());
  EXPECT_EQ(text("主筋固定径"), " 5");
  EXPECT_EQ(text("主筋定着"), "   ");
  EXPECT_EQ(text("主筋真数梁巾"), "1200");
  EXPECT_EQ(text("主筋真数タイプ"), "0");
  // The constructor's INSERT names neither this column nor 腹筋継手径, yet the first reads 19 after the
  // write and the second is empty.
  EXPECT_EQ(text("主筋継手径"), "19");
  EXPECT_EQ(text("腹筋継手径"), "");
  EXPECT_EQ(text("ＳＴ長さ１"), "5") << "a column the screen does not edit keeps its value";
  EXPECT_EQ(text("主筋継手長さ"), "  40");
  EXPECT_EQ(row(0) + row(2) + row(3) + row(4), others);
}

TEST_F(BeamBuildOutMaster, TheChecksRefuseAndNothingIsWritten) {
  const std::string before = row(1);
  BeamBuildOutMasterScreen* s = open();
  ASSERT_TRUE(s);
  // A case picks the option under which its box is checked. The last one goes back to option 0, so
  // that the thickness is what gets refused and not a pitch or a count.
  const struct {
    const char* optionColumn;
    int option;
    const char* box;
    const char* typed;
    const char* message;
  } cases[] = {
      {"主筋真数タイプ", 2, "主筋真数ピッチ", "000", "ピッチ入力エラー"},
      {"主筋真数タイプ", 2, "主筋真数ピッチ", "", "ピッチ入力エラー"},
      {"主筋真数タイプ", 1, "主筋真数小本数", "", "梁巾本数入力エラー"},
      {"腹筋真数タイプ", 1, "腹筋真数ピッチ", "0", "ピッチ入力エラー"},
      {"主筋真数タイプ", 0, "最小フカシ厚", "00", "最小フカシ厚入力エラー"},
  };
  for (const auto& c : cases) {
    s->option(c.optionColumn, c.option)->setChecked(true);
    s->box(c.box)->setText(QString::fromUtf8(c.typed));
    ui::ScriptedMessages shown;
    shown.expect({{}, QString::fromUtf8(c.message), ui::Icon::Critical});
    EXPECT_FALSE(s->ok()) << c.box;
    EXPECT_TRUE(shown.verify()) << c.box << ": " << shown.report();
    // Puts a passing value and option 0 back, or this case's error would still stand when the next
    // one is checked.
    s->box(c.box)->setText(QStringLiteral("1"));
    s->option(c.optionColumn, 0)->setChecked(true);
  }
  EXPECT_EQ(row(1), before);
  // An empty web-bar count under 固定 passes.
  s->box("腹筋真数固定本数")->clear();
  // The trigger fires on UPDATE, so the refusal also shows that an existing row is updated in
  // place and not deleted and inserted anew.
  master.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 梁フカシ基準 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("refused"), ui::Icon::Critical});
    // The expected text is the trigger's own: the empty count got past the checks and the write
    // was reached.
    s->Command1->click();
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_TRUE(s->isVisible()) << "a failed write keeps the dialog";
  EXPECT_EQ(row(1), before);
  // With the trigger still there an unchanged row would prove nothing about ｷｬﾝｾﾙ, because a write
  // would have failed anyway.
  master.exec("DROP TRIGGER refuse");
  s->box("主筋名称")->setText(QStringLiteral("ZZ"));
  s->Command2->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(row(1), before) << "ｷｬﾝｾﾙ writes nothing";
}

TEST_F(BeamBuildOutMaster, EnterRunsRoundTheBoxesInTheScreensOrder) {
  BeamBuildOutMasterScreen* s = open();
  ASSERT_TRUE(s);
  // The last two pairs close the ring: forward from 最小フカシ厚 comes to 主筋名称, and back from 主筋名称
  // returns to 最小フカシ厚.
  const struct {
    const char* from;
    bool back;
    const char* to;
  } moves[] = {{"主筋真数梁巾", false, "主筋真数小本数"}, {"腹筋定着", false, "腹筋継手"},
               {"腹筋継手", false, "腹筋真数固定本数"}, {"最小フカシ厚", false, "主筋名称"},
               {"主筋名称", true, "最小フカシ厚"}};
  for (const auto& m : moves)
    EXPECT_EQ(ui::FocusRing::target(s->box(m.from), m.back), s->box(m.to)) << m.from;
  s->Command2->click();
}

TEST_F(BeamBuildOutMaster, AMissingRowIsMade) {
  master.exec("DELETE FROM 梁フカシ基準 WHERE キー = 1");
  BeamBuildOutMasterScreen* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->option("主筋真数タイプ", 0)->isChecked());
  s->box("主筋真数固定本数")->setText(QStringLiteral("2"));
  // The thickness has to be filled in, since the check refuses a zero here whichever option is
  // chosen for the count.
  s->box("最小フカシ厚")->setText(QStringLiteral("50"));
  EXPECT_TRUE(s->ok());
  // text() finds a row of key 1 again, so the save inserted it, padded to the width as an update
  // would be.
  EXPECT_EQ(text("最小フカシ厚"), "  50");
  EXPECT_EQ(text("ＳＴ継手径"), "19");
}

}  // namespace
