// The simple-check switch, the file information of a project and the copying box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "estimator/shell/dialogs/file_information.h"
#include "estimator/shell/dialogs/frm_easy_check.h"
#include "estimator/shell/dialogs/frm_filejyouhou.h"
#include "estimator/shell/dialogs/frm_repair_msg.h"
#include "platform/config/ini_file.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::shell::dialogs {
namespace {

using platform::db::Connection;

class EasyCheckTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  std::filesystem::path ini() const { return dir.path() / "VODIRIDA.ini"; }
  // Builds a new settings object over the same file for each call, so a check does not depend on
  // what an earlier object may hold.
  guide::GuideSettings settings() const { return guide::GuideSettings(ini()); }
  // The fallback differs from both "0" and "1", so a key that was never written cannot pass for a
  // stored setting.
  std::string stored() const { return platform::config::IniFile(ini()).readString("画面", "簡易ﾁｪｯｸ", "<none>"); }
};

TEST_F(EasyCheckTest, TheSettingIsShownAndStoredOnClose) {
  // Only a zero, with or without trailing blanks, switches the check off. A missing key, an empty
  // value and any other text such as "x" count as on.
  struct {
    const char* before;  // nullptr: no key
    bool ticked;
  } cases[] = {{nullptr, true}, {"", true}, {"0", false}, {"0  ", false}, {"1", true}, {"x", true}};
  for (const auto& c : cases) {
    // Each round starts without the file, so the nullptr case really has no key and no value is
    // left over from the round before.
    std::filesystem::remove(ini());
    if (c.before) platform::config::IniFile(ini()).write("画面", "簡易ﾁｪｯｸ", c.before);
    EXPECT_EQ(settings().SimpleCheck_On(), c.ticked) << (c.before ? c.before : "none");
    Frm_EasyCheck box(settings());
    box.show();
    EXPECT_EQ(box.SSCheck_KaniCheck->isChecked(), c.ticked) << (c.before ? c.before : "none");
    // Closing with the close box stores the setting as shown.
    box.close();
    EXPECT_EQ(stored(), c.ticked ? "1" : "0");
  }
  Frm_EasyCheck box(settings());
  box.show();
  tests::saveScreenshot(box, "Frm_EasyCheck");
  // The last round of the loop stored "1", so this box opens ticked and one click unticks it. The
  // button must store the setting just as the close box did above.
  box.SSCheck_KaniCheck->click();
  box.Cmd_Close->click();
  EXPECT_EQ(stored(), "0");
  EXPECT_FALSE(settings().SimpleCheck_On());
}

TEST_F(EasyCheckTest, AFailedWriteIsSaidAndTheWindowClosesAllTheSame) {
  // A folder where the file should be: nothing can be written.
  std::filesystem::create_directories(ini());
  ui::ScriptedMessages boxes;
  // The expected message is registered before the click that raises it; verify() at the end then
  // checks that the script was met.
  boxes.expect({"確認", "ＩＮＩファイルへの書込みに失敗しました．", ui::Icon::Critical});
  Frm_EasyCheck box(settings());
  box.show();
  box.Cmd_Close->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

class FileInformationTest : public ::testing::Test {
 protected:
  // The folder is declared before the connection, so it exists when the database file is opened
  // and is removed only after the connection has gone. The table is created empty, and each test
  // adds the rows it needs.
  FileInformationTest() : db(Connection::openFile(dir.path() / "p.mdf", false)) {
    db.exec("CREATE TABLE バージョン (キー int, チェック計算フラグ int, 計算終了年 int, 計算終了月 int, 計算終了日 int, "
            "計算終了時 int, 計算終了分 int, 作成メジャー int, 作成マイナ int, 作成リビジョン int, 運用メジャー int, "
            "運用マイナ int, 運用リビジョン int)");
  }
  tests::TempDir dir;
  Connection db;
};

TEST_F(FileInformationTest, StateTimeAndVersions) {
  // Flags 0 to 4 have a text. Values on either side, such as 5 and -1, give an empty text and not
  // an error.
  struct {
    long long flag;
    const char* text;
  } states[] = {{0, "未計算"},
                {1, "計算集計が終了しています。"},
                {2, "単重アンマッチがあります。"},
                {3, "エラーリストがあります。"},
                {4, "計算時キャンセル。"},
                {5, ""},
                {-1, ""}};
  for (const auto& s : states) EXPECT_EQ(calculationStateText(s.flag), s.text) << s.flag;

  // The table exists but has no row yet, which is reported as a state text and does not throw.
  EXPECT_EQ(readFileInformation(db).state, "バージョンテーブル不正");
  // The row with key 2 goes in first, so the checks below pass only if the row is chosen by its
  // key and not by insertion order.
  db.exec("INSERT INTO バージョン VALUES (2, 3, 2026, 5, 7, 9, 5, 7, 0, 3, 8, 0, 19)");
  db.exec("INSERT INTO バージョン VALUES (1, 1, 2025, 12, 24, 21, 45, 8, 0, 12, 8, 0, 19)");
  const FileInformation info = readFileInformation(db);
  EXPECT_EQ(info.state, "計算集計が終了しています。");
  EXPECT_EQ(info.calculatedAt, "2025/12/24  21:45");
  // The revision is padded to four digits, 12 becoming 0012. The 作成 columns feed createdWith and
  // the 運用 columns feed calculatedWith.
  EXPECT_EQ(info.createdWith, "8.0.0012");
  EXPECT_EQ(info.calculatedWith, "8.0.0019");
  db.exec("DELETE FROM バージョン WHERE キー = 1");
  // Without key 1 the remaining row is read. Date and time parts are not padded, so hour 9 and
  // minute 5 appear as 9:5.
  EXPECT_EQ(readFileInformation(db).calculatedAt, "2026/5/7  9:5");
}

TEST_F(FileInformationTest, TheWindowShowsThemAndStandsBeforeTheErrorList) {
  // The flag, the time and the 運用 columns stay Null. The window must show them as empty labels,
  // not as zeros or as the text for flag 0.
  db.exec("INSERT INTO バージョン (キー, 作成メジャー, 作成マイナ, 作成リビジョン) VALUES (1, 8, 0, 19)");
  std::vector<bool> topmost;
  {
    // The callback records each request, so the order can be checked once the window has gone:
    // false first, then true. The inner block ends the window's life before that comparison.
    Frm_filejyouhou info(db, [&](bool on) { topmost.push_back(on); });
    info.show();
    EXPECT_EQ(info.windowTitle(), "ファイル情報");
    EXPECT_EQ(info.Label5->text(), "");  // never calculated: no state written yet
    EXPECT_EQ(info.Label7->text(), "8.0.0019");
    EXPECT_EQ(info.Label6->text(), "");  // no calculation yet: no time, no version
    EXPECT_EQ(info.Label8->text(), "");
    tests::saveScreenshot(info, "Frm_filejyouhou");
    info.Command1->click();
    EXPECT_FALSE(info.isVisible());
  }
  EXPECT_EQ(topmost, (std::vector<bool>{false, true}));

  db.exec("DELETE FROM バージョン");
  // The callback may be left out. An empty table still gives a window, with the state text in
  // Label5 and the other labels blank.
  Frm_filejyouhou empty(db);
  EXPECT_EQ(empty.Label5->text(), "バージョンテーブル不正");
  EXPECT_EQ(empty.Label6->text(), "");
  EXPECT_EQ(empty.Label8->text(), "");
  db.exec("DROP TABLE バージョン");
  // A missing table, unlike an empty one, makes the constructor throw, so no window comes into
  // being.
  EXPECT_ANY_THROW(Frm_filejyouhou broken(db));
}

TEST(RepairMsgTest, ShowsTheCallersLines) {
  Frm_Repair_Msg box;
  box.showWork("複写中・・・", "複写中", "新物件 複写中");
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.windowTitle(), "複写中・・・");
  EXPECT_EQ(box.Label1->text(), "複写中");
  EXPECT_EQ(box.Label2->text(), "新物件 複写中");
  // The label must have room for 40 full-width characters whatever text it shows now. Measuring
  // with the label's own font keeps the check valid when the font differs between machines.
  EXPECT_GE(box.Label2->width(), box.Label2->fontMetrics().horizontalAdvance(QString(40, QChar(0x3042))));
  tests::saveScreenshot(box, "Frm_Repair_Msg");
}

}  // namespace
}  // namespace estimator::shell::dialogs
