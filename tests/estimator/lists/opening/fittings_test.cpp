// The fittings import: the product's servers and data folders, its projects, and the copy of
// O_建具拾1 into the opening list (one transaction, the key limit, the widths).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "estimator/lists/opening/fittings/fittings_import.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/temp_dir.h"

namespace estimator::lists::opening::fittings {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;

// Holds the two ends of the import, the project's list and a source file with the fittings table.
// The temporary folder is declared first, so it is made before both connections and removed after
// they are closed.
class Fittings : public ::testing::Test {
 protected:
  Fittings() {
    tests::createTemplateTable(project, "建具開口リスト");
    // 本体増減巾 is text here, so that a test can store a number with blanks in it.
    vedo.exec("CREATE TABLE O_建具拾1 (キー１ int, キー２ int, 建具記号 varchar(10), 本体巾 float, 本体高さ float, 建具形状 varchar(4),"
              " 本体増減巾 varchar(8), 本体増減高さ float)");
  }
  // Unless a test says otherwise, a fitting is 2000 high and its 本体増減巾 is Null; its shape is 3
  // throughout.
  void fitting(int k1, int k2, const std::string& mark, db::Value w, db::Value h = db::val(2000), db::Value a = db::Null{}) {
    vedo.exec("INSERT INTO O_建具拾1 (キー１, キー２, 建具記号, 本体巾, 本体高さ, 建具形状, 本体増減巾, 本体増減高さ) VALUES (?1, ?2, ?3, ?4, ?5, '3', ?6, 0)",
              {db::val(k1), db::val(k2), db::val(mark), w, h, a});
  }
  db::Rows list() { return project.query("SELECT キー, ＳＥＱ, 区分Ｗ５, 記号, 寸法Ｗ, 寸法Ｈ, 建具形状, 寸法Ａ, 寸法Ｂ, 行色属性 FROM 建具開口リスト ORDER BY キー"); }
  tests::TempDir dir;
  db::Connection project = db::Connection::openFile(dir / "p.mdf", false);
  fs::path source = dir / "V" / "現場.mdf";
  // The comma operator makes the folder first. This runs as a member initialiser, before the
  // constructor body, so the folder cannot be made there.
  db::Connection vedo = (fs::create_directories(dir / "V"), db::Connection::openFile(source, false));
};

TEST_F(Fittings, OneRowPerMarkInTheListsWidths) {
  // The list already has this mark under key 7. Repeats are dropped among the fittings only, so
  // AW1 is copied again, and the new keys start at 7 + 1 = 8.
  project.exec("INSERT INTO 建具開口リスト (キー, 記号) VALUES (7, 'AW1')");
  fitting(2, 2, "AW1", db::val(900.5));
  fitting(1, 1, "AW1", db::val(1200.0));   // the same mark, first by キー２: this one
  fitting(1, 3, "SD12345678", db::val(901.5), db::Null{}, db::val(std::string(" 1 5 ")));
  const FittingsOutcome r = importFittings(project, source);
  ASSERT_TRUE(r.ok) << r.message;
  // Three fittings with two different marks.
  EXPECT_EQ(r.written, 2);
  const auto rows = list();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].integer("キー"), 8);
  EXPECT_EQ(rows[1].text("記号"), "AW1   ");
  EXPECT_EQ(rows[1].text("寸法Ｗ"), "  1200");
  EXPECT_EQ(rows[1].text("ＳＥＱ"), "    ");
  EXPECT_EQ(rows[1].text("区分Ｗ５"), "W5");
  EXPECT_EQ(rows[1].text("建具形状"), " 3");
  EXPECT_EQ(rows[1].text("寸法Ａ"), "      ");  // Null: blanks of its width
  EXPECT_EQ(rows[1].text("寸法Ｂ"), "     0");
  EXPECT_TRUE(db::isNull(rows[1]["行色属性"]));
  EXPECT_EQ(rows[2].text("記号"), "SD1234");  // cut to six
  // 901.5 lies between 901 and 902 and goes to the even 902; 900.5 would go to 900.
  EXPECT_EQ(rows[2].text("寸法Ｗ"), "   902");  // halves to even
  EXPECT_EQ(rows[2].text("寸法Ｈ"), "      ");
  EXPECT_EQ(rows[2].text("寸法Ａ"), "    15");  // its blanks removed, then a number
}

// Text that reads as a number is treated as one, other text is set to the right unchanged, and
// Null gives blanks.
TEST_F(Fittings, NumbersTakeHalvesToEven) {
  struct Case {
    db::Value v;
    const char* expected;
  } cases[] = {{db::val(900.5), "   900"}, {db::val(901.5), "   902"}, {db::val(std::string("850")), "   850"},
               {db::val(std::string("W9")), "    W9"}, {db::Null{}, "      "}};
  // A refused value would show as "?", which matches none of the expected texts.
  for (const auto& c : cases) EXPECT_EQ(listNumber(c.v, 6).value_or("?"), c.expected);
  // Seven digits do not fit six cells: no value comes back, rather than a cut number.
  EXPECT_FALSE(listNumber(db::val(1234567), 6));
}

TEST_F(Fittings, NothingToCopyStillFinishes) {
  const FittingsOutcome r = importFittings(project, source);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.written, 0);
  EXPECT_TRUE(list().empty());
}

// The highest key is 9998, so A1 takes 9999 and nothing is left for A2 and A3. They are counted as
// skipped and the message says so, but the import still succeeds and A1 stays.
TEST_F(Fittings, TheKeyLimitKeepsTheRowsBeforeIt) {
  project.exec("INSERT INTO 建具開口リスト (キー, 記号) VALUES (9998, 'X')");
  fitting(1, 1, "A1", db::val(900));
  fitting(1, 2, "A2", db::val(900));
  fitting(1, 3, "A3", db::val(900));
  const FittingsOutcome r = importFittings(project, source);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.written, 1);
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.message, "建具開口リストのＳＥＱが９９９９を超えたため、処理をスキップします。");
  EXPECT_EQ(list().size(), 2u);
  EXPECT_EQ(list()[1].integer("キー"), 9999);
}

TEST_F(Fittings, AFailingRowLeavesTheListAsItWas) {
  fitting(1, 1, "A1", db::val(900));
  fitting(1, 2, "A2", db::val(900));
  // The list is empty, so the fittings take keys 1, 2 and 3. A1 is written before key 2 is
  // refused, and only a rollback can leave the list empty again.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 建具開口リスト WHEN NEW.キー = 2 BEGIN SELECT RAISE(ABORT, 'disk'); END");
  FittingsOutcome r = importFittings(project, source);
  EXPECT_FALSE(r.ok);
  // rfind from position 0 asks whether the message begins with this text.
  EXPECT_EQ(r.message.rfind("レコードエラー", 0), 0u) << r.message;
  EXPECT_TRUE(list().empty());
  // With the trigger gone, A1 and A2 could be written, so the width of A3 is the one thing that
  // can fail the second run.
  project.exec("DROP TRIGGER refuse");
  fitting(1, 3, "A3", db::val(12345678));  // too wide for its column: named, nothing written
  r = importFittings(project, source);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("本体巾"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("A3"), std::string::npos) << r.message;
  EXPECT_TRUE(list().empty());
}

TEST_F(Fittings, AForeignFileIsRefusedWithItsReason) {
  const fs::path foreign = dir / "V" / "other.mdf";
  std::ofstream(foreign) << "not a database at all";
  FittingsOutcome r = importFittings(project, foreign);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message.rfind("参照ＤＢオープンエラー", 0), 0u) << r.message;
  const fs::path empty = dir / "V" / "empty.mdf";
  // The connection is a temporary and ends with this statement, so the import opens a file nobody
  // else holds. It is a real database that lacks the fittings table.
  db::Connection::openFile(empty, false).exec("CREATE TABLE x (a int)");
  r = importFittings(project, empty);
  EXPECT_EQ(r.message.rfind("参照ＤＢオープンエラー", 0), 0u) << r.message;  // no O_建具拾1
  EXPECT_TRUE(list().empty());
}

// The connection closes on return, before a caller connects to the server.
void basicInformation(const fs::path& file, const std::string& drive) {
  db::Connection c = db::Connection::openFile(file, false);
  c.exec("CREATE TABLE 基本情報 (ServerDrive varchar(200))");
  c.exec("INSERT INTO 基本情報 (ServerDrive) VALUES (?1)", {db::val(drive)});
}

// Each step supplies what the connection before it lacked: a name, the basic information, then the
// shared folder.
TEST(FittingsServers, TheDataFolderOfAServer) {
  tests::TempDir dir;
  const fs::path local = dir / "local", other = dir / "other", drive = dir / "drive";
  const VedoVersion& v6 = vedoVersions()[1];
  // Two hosts: thispc is this machine and uses `local`, OFFICE is reached through `other`.
  project::ServerDirectory servers{local, {{"OFFICE", other}}, "thispc"};
  EXPECT_EQ(connectVedo(servers, v6, " ").message, kNoServerText);
  EXPECT_EQ(connectVedo(servers, v6, "thispc").message, "指定したサーバーは、接続できません。");  // no basic information
  fs::create_directories(local);
  basicInformation(local / "V60_Vedo基本情報.mdf", drive.string());
  // The part after the backslash and the case of the letters do not matter in finding the host.
  VedoConnection c = connectVedo(servers, v6, "THISPC\\SQL");
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.message, "指定したサーバーは、'ZAV6SVVedo'が共有されていないか、存在しません。");
  fs::create_directories(drive / "ZAV6SVVedo" / "Vedo" / "DATA" / "2024" / "b");
  fs::create_directories(drive / "ZAV6SVVedo" / "Vedo" / "DATA" / "2023");
  c = connectVedo(servers, v6, "thispc");
  ASSERT_TRUE(c.ok) << c.message;
  EXPECT_EQ(c.dataFolder, drive / "ZAV6SVVedo" / "Vedo" / "DATA");
  const auto folders = vedoFolders(c.dataFolder);
  // The data folder comes first at depth 0, then its folders by name: 2023 stands before 2024
  // although it was made later, and b follows its parent 2024.
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[0].shown, "DATA");
  EXPECT_EQ(folders[1].shown, "2023");
  EXPECT_EQ(folders[3].shown, "b");
  EXPECT_EQ(folders[3].depth, 2);
  // Another host: its share is its server root.
  fs::create_directories(other / "ZAV6SVVedo" / "Vedo" / "DATA");
  // "D:\\" is a path on that other host, so it must not appear in the data folder found.
  basicInformation(other / "V60_Vedo基本情報.mdf", "D:\\");
  c = connectVedo(servers, v6, "office\\SQL");
  ASSERT_TRUE(c.ok) << c.message;
  EXPECT_EQ(c.dataFolder, other / "ZAV6SVVedo" / "Vedo" / "DATA");

  const fs::path projects = drive / "ZAV6SVVedo" / "Vedo" / "DATA" / "2023";
  // The extension decides, in either case of letters; the files are empty and are listed all the
  // same.
  for (const char* f : {"b.mdf", "a.MDF", "c.txt"}) std::ofstream(projects / f) << "";
  const auto list = vedoProjects(projects);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "a");  // the same date: by name
  EXPECT_EQ(list[0].date.size(), 10u);
}

// A folder is left out of the list when its path takes 256 bytes or more in Shift-JIS, where a
// full-width character takes two bytes, however many it takes here.
TEST(FittingsServers, PathBytesInShiftJis) {
  for (const std::size_t bytes : {255u, 256u}) {
    tests::TempDir dir;
    const fs::path data = dir / "DATA";
    fs::path deep = data;
    // The Shift-JIS bytes still to be filled, with the path so far counted at one byte a
    // character.
    std::size_t left = bytes - data.string().size();
    while (left > 0) {
      // Names stop at 120 Shift-JIS bytes, since 60 of these characters already take 180 bytes in
      // UTF-8 and file systems commonly limit a name to 255. With 130 left, one name of 120 leaves
      // 9, and one of 8 then ends at 0.
      const std::size_t part = std::min<std::size_t>(left - 1, 120);  // a separator, then the name
      // An odd count gets one single-byte letter, as the full-width characters fill two bytes
      // each.
      std::string name(part % 2, 'a');
      for (std::size_t i = 0; i < part / 2; ++i) name += "漢";
      deep /= name;
      left -= part + 1;
    }
    fs::create_directories(deep);
    // Makes sure that the path counted in UTF-8 is over the limit in both cases, so a count of
    // those bytes would wrongly drop the 255 case.
    ASSERT_GT(deep.string().size(), 256u);
    const auto folders = vedoFolders(data);
    const bool listed = std::any_of(folders.begin(), folders.end(), [&](const VedoFolder& f) { return f.path == deep; });
    EXPECT_EQ(listed, bytes < 256) << bytes;
  }
}

TEST(FittingsServers, TheServersOfAVersion) {
  tests::TempDir dir;
  platform::config::UserSettings settings(dir.path());
  const VedoVersion& v6 = vedoVersions()[1];
  settings.set(project::kSettingsApp, "ServerGroup", "ServerName0", "OWN");
  EXPECT_EQ(vedoServers(settings, v6), (std::vector<std::string>{"OWN"}));  // none of its own: the program's
  settings.set("ZAV6\\Vedo", "ServerGroup", "ServerName0", "(LOCAL)");
  settings.set("ZAV6\\Vedo", "ServerGroup", "ServerName1", "FIN1");
  settings.set(project::kSettingsApp, "Vedo60ServeGroup", "ServerName0", "FIN2");
  // The version's own names come first, then the remembered ones. (LOCAL) is left out, and OWN no
  // longer appears now that the version has names.
  EXPECT_EQ(vedoServers(settings, v6), (std::vector<std::string>{"FIN1", "FIN2"}));
  rememberServer(settings, v6, "fin2");  // listed already
  rememberServer(settings, v6, "FIN3");
  // FIN3 takes the number right after FIN2, which shows that "fin2" was not stored.
  EXPECT_EQ(settings.get(project::kSettingsApp, "Vedo60ServeGroup", "ServerName1"), "FIN3");
  EXPECT_EQ(vedoVersions()[0].caption, std::string("Vedo Ver.5.5"));
}

}  // namespace
}  // namespace estimator::lists::opening::fittings
