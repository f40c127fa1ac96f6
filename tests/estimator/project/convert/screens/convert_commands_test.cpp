// The project manager's items of the older versions: the three exports beside the three imports
// in 外部入出力, each naming its output in Frm_BKCNV (kind 30, 34 or 44, inside a 1366×768 screen)
// and writing the selected project into the folder the user chose; the file read back by the
// item of its version as a new registered project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <map>

#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/convert/screens/register_screens.h"
#include "estimator/project/manager/manager_menus.h"
#include "estimator/project/project_register.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/driven_dialogs.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project::convert::screens {
namespace {

namespace fs = std::filesystem;

using tests::DrivenDialogs;

// Shared setup for these tests: a project 甲 with its own database, an empty folder to export into,
// and the manager's commands registered by control name. The tests queue the expected message
// boxes and dialog answers first, then call run(), because the command shows its dialogs before it
// returns.
class ConvertCommands : public tests::OperationsFixture {
 protected:
  // `server` comes from the base fixture, so it already exists when `host` takes its root.
  ConvertCommands() : host(server.root()) {
    server.addProject("甲", server.dataFolder("a"));
    // A project's database is its name with Q80_ in front; the tests below open imported projects
    // by the same rule.
    server.catalogue().open("Q80_甲").exec("INSERT INTO 物件概要２ (キー, 計算基準コード) VALUES (1, 0)");
    fs::create_directories(target);
    registerManagerCommands(commands);
  }
  // Calls a command as the manager would, with `selected` as the chosen project; empty means none
  // is chosen. at() throws for a control that was never registered, so a missing item fails the
  // test.
  void run(const std::string& control, const std::string& selected = "") {
    manager::screens::ManagerCommandContext ctx{host, basic, nullptr, selected, [] {}};
    commands.all().at(control)(ctx);
  }
  QString targetText() const { return QString::fromStdString(platform::text::utf8Text(target)); }

  tests::TempDir place;
  // Must stay below `place`: members are initialised in declaration order, and this one reads
  // place.path().
  fs::path target = place.path() / "旧版";
  ::ui::ScriptedMessages boxes;
  tests::ManagerTestHost host;
  manager::screens::ManagerCommands commands;
};

TEST_F(ConvertCommands, TheExportsStandBesideTheImportsOfTheirVersions) {
  std::vector<std::string> items;
  for (const auto& menu : manager::managerMenus())
    if (menu.name == "mnu_Gaibu")
      for (const auto& item : menu.items) items.emplace_back(item.name);
  for (const char* v : {"30", "35", "40"}) {
    const std::string in = std::string("mnu_V3BkIn(") + v + ")", out = std::string("mnu_V3BkOut(") + v + ")";
    EXPECT_TRUE(commands.all().contains(out)) << out;
    // The import is then searched for only in the items before the export. A result equal to `at`
    // means it was not found there, so the check proves order, not adjacency.
    const auto at = std::find(items.begin(), items.end(), out);
    ASSERT_NE(at, items.end()) << out;
    EXPECT_NE(std::find(items.begin(), at, in), at) << out << " follows " << in;
  }
  // With no project selected the export ends in this one warning, so no dialog answers are
  // prepared.
  boxes.expect({"確認", "物件を選択して下さい", ::ui::Icon::Exclamation});
  run("mnu_V3BkOut(30)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// `version` picks the menu item, the file prefix and the template. `code` is the screen's own
// number, which differs for 3.5 (34) and 4.0 (44); here it only names the window check and the
// screenshot.
struct Kind {
  int version, code;
  const char *label2, *note;
};
const Kind kKinds[] = {{30, 30, "Ver.3.0 ﾌｧｲﾙ名", "（注意）ﾊﾟﾗﾍﾟｯﾄ・土工事ﾃﾞｰﾀは変換できません。"},
                       {35, 34, "Ver.3.5 ﾌｧｲﾙ名", "（注意）ﾊﾟﾗﾍﾟｯﾄﾃﾞｰﾀは変換できません。"},
                       {40, 44, "Ver.4.0 ﾌｧｲﾙ名", ""}};

TEST_F(ConvertCommands, EachExportWritesTheSelectedProjectWhereTheUserChoseAndItsImportReadsItBack) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.version);
    const std::string v = std::to_string(k.version);
    // A name per version (乙30, 乙35, 乙40), since all three imports register their project on the
    // same server.
    const std::string out = "乙" + v;
    DrivenDialogs dialogs;
    dialogs.folders = {targetText()};
    dialogs.drivers[QStringLiteral("Frm_BKCNV")] = [&](QDialog& d) {
      auto& dialog = static_cast<Frm_BKCNV&>(d);
      EXPECT_EQ(dialog.Text1->text(), QStringLiteral("甲"));
      EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Ver.5.0 ﾌｧｲﾙ名"));
      EXPECT_EQ(dialog.Label2->text(), QString::fromUtf8(k.label2));
      EXPECT_EQ(dialog.Label4->text(), QString::fromUtf8(k.note));
      tests::expectWindowFits(dialog, "Frm_BKCNV " + std::to_string(k.code));
      tests::saveScreenshot(dialog, QStringLiteral("Frm_BKCNV_export_%1").arg(k.code));
      dialog.Text2->setText(QString::fromStdString(out));
      // Close is the button that goes ahead: the export then runs with the name typed in Text2.
      dialog.Close->click();
    };
    // For version 30 this gives Q30_乙30.mdf.
    const fs::path file = target / platform::text::utf8Path("Q" + v + "_" + out + ".mdf");
    boxes.expect({{}, QString::fromStdString("物件「甲」を「" + platform::text::utf8Text(file) + "」に出力しました。"),
                  ::ui::Icon::Information});
    run("mnu_V3BkOut(" + v + ")", "甲");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("Frm_BKCNV")});
    ASSERT_TRUE(fs::is_regular_file(file));
    {
      // The block closes this reader before the import opens the same file.
      platform::db::Connection db = platform::db::Connection::openReader(file);
      EXPECT_TRUE(data::old_layout::matchesTemplate(db, k.version));
      EXPECT_EQ(db.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "甲");
    }
    // No one's activity is left on the project.
    EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(server.user())})[0]
                  .integer("処理番号"),
              0);

    // The import item of the version reads the file back as a new project of the name given.
    DrivenDialogs back;
    back.opens = {QString::fromStdString(platform::text::utf8Text(file))};
    // Text2 is left as the dialog offers it, so the message below also checks that the proposed
    // name is the file's without its prefix: Q30_乙30 gives 乙30.
    back.drivers[QStringLiteral("Frm_BKCNV")] = [](QDialog& d) { static_cast<Frm_BKCNV&>(d).Close->click(); };
    server.state().CurrentFolder = server.dataFolder("a");
    boxes.expect({{}, QString::fromStdString("「Q" + v + "_" + out + "」を物件「" + out + "」に変換しました。"), ::ui::Icon::Information});
    run("mnu_V3BkIn(" + v + ")");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(DataTbl_Find(basic, out)) << out;
    platform::db::Connection p = server.catalogue().open("Q80_" + out);
    // The work name inside the data stays 甲; only the project is called by the new name.
    EXPECT_EQ(p.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "甲");
  }
}

// The end message names what the old layout has no place for (the rows of a 雑拾い column the old
// sheet lacks, with their keys); the file is made all the same.
TEST_F(ConvertCommands, TheEndMessageNamesWhatTheOldLayoutHasNoPlaceFor) {
  {
    platform::db::Connection p = server.catalogue().open("Q80_甲");
    // Two rows fill the column, so the message must give the count 2 and both keys, 3 and 4.
    p.exec("INSERT INTO 雑拾い (キー, 真数長さ) VALUES (3, '  1200')");
    p.exec("INSERT INTO 雑拾い (キー, 真数長さ) VALUES (4, '   900')");
  }
  DrivenDialogs dialogs;
  dialogs.folders = {targetText()};
  dialogs.drivers[QStringLiteral("Frm_BKCNV")] = [](QDialog& d) {
    auto& dialog = static_cast<Frm_BKCNV&>(d);
    dialog.Text2->setText(QStringLiteral("丙"));
    dialog.Close->click();
  };
  const fs::path file = target / platform::text::utf8Path("Q40_丙.mdf");
  boxes.expect({{},
                QString::fromStdString("物件「甲」を「" + platform::text::utf8Text(file) +
                                       "」に出力しました。\n\n旧バージョンの形式にないため出力しなかった値があります:\n"
                                       "「雑拾い」の「真数長さ」 2 行（キー 3、キー 4）"),
                ::ui::Icon::Information});
  run("mnu_V3BkOut(40)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace estimator::project::convert::screens
