// Sheet docking (chosen sheets into the lowest free takenSlots, whole or nothing), the picker's
// check of the other project, its lists, and the docking marks on both servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "estimator/data/schema.h"
#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/project/imports/docking/docking_picker.h"
#include "estimator/earthwork/docking/sheet_docking.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::imports::docking {
namespace {

using namespace estimator::earthwork::docking;

namespace db = platform::db;
namespace fs = std::filesystem;
using earthwork::sheets::SheetKey;

// Slots are rows that already exist in 手拾い一覧, so a sheet is put in place by an UPDATE; for a key
// without a row nothing would change. The date is written with hyphens and a time, which the list
// test expects back as 2024/05/06.
void useSlot(db::Connection& c, int key, int order, const std::string& name, const std::string& title = "") {
  c.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = ?1, 名称 = ?2, 拾い印刷タイトル = ?3, 更新日 = '2024-05-06 10:00:00' WHERE キー = ?4",
         {db::val(order), db::val(name), db::val(title), db::val(key)});
}

class Sheets : public ::testing::Test {
 protected:
  Sheets() {
    tests::createSheetTables(open);
    tests::createSheetTables(other);
  }
  // dir is declared first because both connections take their path from it, and since members are
  // destroyed in reverse, the databases close before the folder object goes.
  tests::TempDir dir;
  db::Connection open = db::Connection::openFile(dir / "Q80_open.mdf", false);
  db::Connection other = db::Connection::openFile(dir / "Q80_other.mdf", false);
};

// Sheets come back by output order, not by key: sheet 9 with order 1 precedes sheet 4 with order
// 2. The holder is read from 手拾い排他 by the same key. A database without the sheet tables yields a
// message instead of an exception.
TEST_F(Sheets, TheOtherListShowsUsedSheetsWithAnOrder) {
  useSlot(other, 4, 2, "土工事");
  useSlot(other, 9, 1, "杭");
  useSlot(other, 11, 0, "隠れ");  // output order 0: not offered
  other.exec("UPDATE 手拾い排他 SET ユーザー名 = '佐藤' WHERE キー = 4");
  const OtherSheets s = readOtherSheets(other);
  ASSERT_EQ(s.sheets.size(), 2u);
  EXPECT_EQ(s.sheets[0].name, "杭");
  EXPECT_EQ(s.sheets[1].key, 4);
  EXPECT_EQ(s.sheets[1].holder, "佐藤");
  EXPECT_EQ(s.sheets[1].updated, "2024/05/06");
  db::Connection old = db::Connection::openFile(dir / "Q80_old.mdf", false);
  EXPECT_EQ(readOtherSheets(old).message, kNoSheetListText);
}

TEST_F(Sheets, ChosenSheetsGoToTheLowestFreeSlotsOrNotAtAll) {
  for (int k = 1; k <= 20; ++k)
    if (k != 5 && k != 8 && k != 17) useSlot(open, k, k + 2, "own");
  useSlot(other, 2, 1, "A'1", "題'");
  useSlot(other, 3, 2, "B");
  useSlot(other, 6, 3, "C");
  // Sheet 2 gets one row and one account, which must turn up in the tables of slot 8, where A'1 is
  // copied to.
  other.exec("INSERT INTO 手拾い０２ (キー, 計算式) VALUES (1, '1+2')");
  other.exec("INSERT INTO 手拾い０２科目 (科目コード, 連番) VALUES (1, 1)");
  // Sheet 3 is listed twice and counts twice, so four copies meet the three free slots 5, 8 and
  // 17. The request is refused as a whole and the used count stays 17.
  const std::vector<SheetCopy> four = {{6, "C"}, {2, "A'1"}, {3, "B"}, {3, "B"}};
  SheetDockOutcome r = dockSheets(open, other, four, "2025/01/02 03:04:05");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, kTooManySheetsText);
  EXPECT_EQ(db::asInt(open.query("SELECT COUNT(*) FROM 手拾い一覧 WHERE 使用 = 1")[0][0]), 17);
  // Slots are handed out in the order of the request, not by the other project's output order: C
  // goes to 5, A'1 to 8 and B to 17.
  r = dockSheets(open, other, {four.begin(), four.begin() + 3}, "2025/01/02 03:04:05");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.takenSlots, (std::vector<int>{5, 8, 17}));
  const auto rows = open.query("SELECT 名称, 出力順, 拾い印刷タイトル, 更新日 FROM 手拾い一覧 WHERE キー = 8");
  const auto row = rows[0];
  EXPECT_EQ(row.text("名称"), "A'1");  // the apostrophe kept
  EXPECT_EQ(row.integer("出力順"), 24);  // the highest used is 22: C took 23, A'1 the next
  EXPECT_EQ(row.text("拾い印刷タイトル"), "題'");
  EXPECT_EQ(row.text("更新日"), "2025/01/02 03:04:05");
  EXPECT_EQ(db::asInt(open.query("SELECT 出力順 FROM 手拾い一覧 WHERE キー = 5")[0][0]), 23);
  EXPECT_EQ(db::asInt(open.query("SELECT COUNT(*) FROM " + earthwork::sheets::sheetTable(SheetKey(8)))[0][0]), 1);
  EXPECT_EQ(db::asInt(open.query("SELECT COUNT(*) FROM " + earthwork::sheets::accountTable(SheetKey(8)))[0][0]), 1);
}

TEST_F(Sheets, TheFirstSheetOfAnEmptyProjectIsFirstInOrderAndAFailureCopiesNothing) {
  useSlot(other, 1, 1, "A");
  useSlot(other, 2, 2, "B");
  // The trigger lets A through and aborts the update for B, so the failure falls after the first
  // sheet has been entered. A count of 0 used slots then shows that A was undone with it, and the
  // database's own text reaches the message.
  open.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 手拾い一覧 WHEN NEW.名称 = 'B' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  SheetDockOutcome r = dockSheets(open, other, {{1, "A"}, {2, "B"}}, "now");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("disk full"), std::string::npos);
  EXPECT_EQ(db::asInt(open.query("SELECT COUNT(*) FROM 手拾い一覧 WHERE 使用 = 1")[0][0]), 0);
  open.exec("DROP TRIGGER refuse");
  // With no used slot the order starts at 1, whatever the sheet's order in the other project, here
  // 2.
  r = dockSheets(open, other, {{2, "B"}}, "now");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(db::asInt(open.query("SELECT 出力順 FROM 手拾い一覧 WHERE キー = 1")[0][0]), 1);
}

// Only 乙 remains: 甲 is the open project, 丙 has another extension and 丁 lies in a sub-folder. The
// extension is matched without regard to case, and it and the Q80_ prefix are cut from the name.
TEST(SheetProjects, TheDataFolderWithoutTheOpenProject) {
  tests::TempDir dir;
  fs::create_directories(dir / "DATA" / "sub");
  for (const char* f : {"Q80_甲.mdf", "Q80_乙.MDF", "Q80_丙.ldf", "sub/Q80_丁.mdf"}) std::ofstream(dir / "DATA" / f) << "x";
  EXPECT_EQ(sheetDockingProjects(dir / "DATA", "", {}, "Q80_甲"), std::vector<std::string>{"乙"});
  // A server without files: its register's rows of the data folder.
  const std::vector<RegisterRow> reg = {{"甲", "", "D\\", "", "", {}}, {"戊", "", "d\\", "", "", {}}, {"己", "", "D\\x\\", "", "", {}}};
  // The empty path switches to the register. 戊 is found because the case of a folder does not
  // count, while 己 lies below the data folder and is left out.
  EXPECT_EQ(sheetDockingProjects({}, "D\\", reg, "Q80_甲"), std::vector<std::string>{"戊"});
}

TEST(DockingLists, ServersFoldersAndProjects) {
  tests::TempDir dir;
  platform::config::UserSettings settings(dir / "settings");
  settings.set(kSettingsApp, "ServerGroup", "SelectServer", "B");
  settings.set(kSettingsApp, "ServerGroup", "ServerName0", "A");
  // The selected server leads the list, the numbered name follows and the login server comes last.
  ServerChoice c = dockingServers(settings, "LOGIN");
  EXPECT_EQ(c.servers, (std::vector<std::string>{"B", "A", "LOGIN"}));
  EXPECT_EQ(c.chosen, "B");

  const std::string data = "DID8SVRC\\VIZ0\\DATA\\";
  fs::create_directories(dir / "DATA" / "b" / "c");
  fs::create_directories(dir / "DATA" / "a");
  fs::create_directories(dir / "DATA" / "abc.def");  // reads as a file name
  const auto folders = dockingFolders(dir / "DATA", data, {});
  // The data folder itself is listed too, which is why a has depth 2 and c depth 3.
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[1].folder, data + "a\\");
  EXPECT_EQ(folders[1].depth, 2);
  EXPECT_EQ(folders[3].shown, "c");
  EXPECT_EQ(folders[3].depth, 3);
  // A folder is left out where its path reaches 256 bytes in Shift-JIS, two a full-width
  // character (three in UTF-8).
  {
    tests::TempDir deep;
    const fs::path root = deep / "DATA";
    // The limit applies to the whole path, so the root and its separator are measured first and
    // the plain names fill up what is left of 255 or 256 bytes.
    const std::size_t lead = (root.string() + "/").size();
    const std::string wide80 = [] {
      std::string w;
      for (int i = 0; i < 80; ++i) w += "階";
      return w;
    }();
    const std::string wide40 = wide80.substr(0, 40 * 3);
    struct Case {
      std::string name;  // below DATA, "/" for a sub-folder
      bool listed;
    };
    // The last name is split over two levels because common file systems allow no more than 255
    // bytes in one name. Its upper level is the wide80 folder, so a listed parent does not bring
    // in a child whose path is too long.
    const Case cases[] = {
        {std::string(255 - lead, 'a'), true},    // 255 bytes
        {std::string(256 - lead, 'b'), false},   // 256 bytes
        {wide80, true},                          // 160 bytes (240 in UTF-8)
        {wide80 + "/" + wide40, false},          // 160 + 1 + 80 bytes and more
    };
    for (const Case& c : cases) fs::create_directories(root / c.name);
    const auto listed = dockingFolders(root, data, {});
    for (const Case& c : cases) {
      // The picker returns folders with data in front and backslashes throughout, so the case name
      // is converted before the comparison.
      std::string folder = data + c.name + "\\";
      std::replace(folder.begin(), folder.end(), '/', '\\');
      const bool found = std::any_of(listed.begin(), listed.end(), [&](const DockFolder& f) { return f.folder == folder; });
      EXPECT_EQ(found, c.listed) << c.name.size() << " bytes of UTF-8";
    }
  }
  // Without files: the register's folders and the folders above them.
  const std::vector<RegisterRow> reg = {{"P1", "2024/1/5", data + "x\\y\\", "", "", {}},
                                        {"P2", "2024/03/01", data, "", "", {}},
                                        {"P3", "2024/03/01", "", "", "", {}},
                                        {"P0", "2023/12/31", data, "", "", {}},
                                        {"P4", "2024/03/01", "did8svrc\\viz0\\data\\", "", "", {}}};
  const auto fromRegister = dockingFolders({}, data, reg);
  ASSERT_EQ(fromRegister.size(), 3u);
  EXPECT_EQ(fromRegister[2].folder, data + "x\\y\\");
  // The newest date comes first, and P1 is absent because its project lies in a sub-folder. Its
  // date 2024/1/5 comes back padded as 2024/01/05.
  const auto projects = dockingProjects(reg, data);
  ASSERT_EQ(projects.size(), 3u);  // Null folder never; case does not count
  EXPECT_EQ(projects[0].name, "P2");
  EXPECT_EQ(projects[1].name, "P4");
  EXPECT_EQ(projects[2].date, "2023/12/31");
  EXPECT_EQ(dockingProjects(reg, data + "x\\y\\")[0].date, "2024/01/05");
}

// A register row an earlier version wrote, its folder without the last backslash, lies in that
// folder for each picker that reads the register: the sheets' projects of the data folder, the
// projects of a folder and the folders offered.
TEST(DockingLists, ARowOfAFolderSpeltWithoutItsLastBackslashIsThatFoldersProject) {
  const std::string data = "DID8SVRC\\VIZ0\\DATA\\";
  struct Case {
    const char* what;
    std::string folder;  // the folder the picker is asked about
  };
  const Case cases[] = {{"the data folder", data}, {"a folder below it", data + "x\\y\\"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<RegisterRow> reg = {{"甲", "2024/03/01", c.folder.substr(0, c.folder.size() - 1), "", "", {}}};
    // sheetDockingProjects is asked about the data folder alone, so the folder below it goes
    // through the other two pickers only.
    if (c.folder == data) {
      EXPECT_EQ(sheetDockingProjects({}, data, reg, "Q80_乙"), std::vector<std::string>{"甲"});
    }
    std::vector<std::string> projects;
    for (const DockProject& p : dockingProjects(reg, c.folder)) projects.push_back(p.name);
    EXPECT_EQ(projects, std::vector<std::string>{"甲"});
    const auto folders = dockingFolders({}, data, reg);
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [&](const DockFolder& f) { return f.folder == c.folder; }));
  }
}

TEST(DockingCheck, CurrentSchemaAndTheSameRebar) {
  tests::TempDir dir;
  db::Connection c = db::Connection::openFile(dir / "Q80_x.mdf", false);
  c.exec("CREATE TABLE 計算情報 (キー int)");
  c.exec("CREATE TABLE 物件概要１ (キー int, 国際鉄筋フラグ tinyint)");
  // Without the column L2以外柱巾加算対象 the project counts as not current; adding it is enough for the
  // next check to pass. A missing row and a NULL flag both read as 0.
  EXPECT_EQ(checkOtherProject(c, false), kNotCurrentText);
  c.exec("ALTER TABLE 計算情報 ADD COLUMN L2以外柱巾加算対象 tinyint");
  EXPECT_EQ(checkOtherProject(c, false), "");  // no row: 0
  c.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, NULL)");
  EXPECT_EQ(checkOtherProject(c, false), "");
  EXPECT_EQ(checkOtherProject(c, true), kOtherNotIntlText);
  c.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
  EXPECT_EQ(checkOtherProject(c, false), kOtherIntlText);
  EXPECT_EQ(checkOtherProject(c, true), "");
  // The flag is the project's state: 2 is the state of a project not brought up to date, any
  // other value is the rebar of neither kind the open project can have.
  const std::tuple<int, bool, const char*> flags[] = {
      {2, false, kNotCurrentText}, {2, true, kNotCurrentText}, {3, false, kOtherIntlText}, {3, true, kOtherIntlText}};
  for (const auto& [flag, openIntl, text] : flags) {
    c.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = ?1", {db::val(flag)});
    EXPECT_EQ(checkOtherProject(c, openIntl), text) << flag << " " << openIntl;
  }
}

class Marks : public ::testing::Test {
 protected:
  // Both servers start with the same row, in which 山田 holds Q80_甲 under number 1.
  Marks() {
    const auto def = estimator::data::tableDefinition("ＲＣ基本情報", "排他共通");
    for (db::Connection* c : {&login, &other}) {
      c->exec(def->statement);
      c->exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('山田', 'Q80_甲', '', 1)");
    }
  }
  std::string row(db::Connection& c, const std::string& user = "山田") {
    const auto rows = c.query("SELECT 処理番号, 物件ファイル名, 参照ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1", {db::val(user)});
    const auto r = rows[0];
    return db::asText(r[0]) + "|" + db::asText(r[1]) + "|" + db::asText(r[2]);
  }
  tests::TempDir dir;
  db::Connection login = db::Connection::openFile(dir / "login.mdf", false);
  db::Connection other = db::Connection::openFile(dir / "other.mdf", false);
  tests::ScriptedPrompt prompt;
};

// With two servers the reference is put only on the other one, while the login row leaves it
// empty. Release brings the login row back to 1 with its project, but blanks the other row and
// sets it to 0.
TEST_F(Marks, BothServersAreMarkedAndBothAreReset) {
  DockingMarks m(login, &other, "山田", prompt);
  ASSERT_TRUE(m.take("Q80_甲", "Q80_乙"));
  EXPECT_EQ(row(login), "5|Q80_甲|");
  EXPECT_EQ(row(other), "5|Q80_甲|Q80_乙");
  m.release();
  EXPECT_EQ(row(login), "1|Q80_甲|");
  EXPECT_EQ(row(other), "0||");
}

// Without a second connection the login row alone carries both project and reference. Taking 甲 as
// the reference fails because the user's own row already holds it, and that row keeps number 1.
TEST_F(Marks, OneServerOneRowAndTheOpenProjectIsRefused) {
  DockingMarks m(login, nullptr, "山田", prompt);
  EXPECT_FALSE(m.take("Q80_甲", "Q80_甲"));  // the user has it open
  EXPECT_EQ(row(login), "1|Q80_甲|");
  ASSERT_TRUE(m.take("Q80_甲", "Q80_乙"));
  EXPECT_EQ(row(login), "5|Q80_甲|Q80_乙");
  m.release();
  EXPECT_EQ(row(login), "1|Q80_甲|");
  // Another user docking from 乙 holds it: refused, nothing marked.
  login.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', 'Q80_丙', 'Q80_乙', 5)");
  // The reference column counts as a hold too: 佐藤 has 丙 as project and 乙 only as reference.
  EXPECT_FALSE(m.take("Q80_甲", "Q80_乙"));
  EXPECT_EQ(row(login), "1|Q80_甲|");
}

}  // namespace
}  // namespace estimator::project::imports::docking
