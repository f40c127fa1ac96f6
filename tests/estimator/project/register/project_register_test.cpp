/*
 * Checks the writer, finder and folder reader of the project register against a DATATBL in a
 * temporary database file. A write goes through DataTbl_Update, whose mode number picks the
 * statement, and is judged by the row that DataTbl_Find reads back. The fixture starts with one
 * row, 既存, whose values differ from those the cases pass in, so a change to a column that should
 * stay as it was shows up. Further tests cover duplicate names, column order, the stamp of the
 * open project and the variant that connects through a server folder.
 */
#include "estimator/project/project_register.h"

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"

using namespace estimator::project;
using platform::db::Connection;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

namespace {

const RegisterDate kDate = std::chrono::year_month_day{year{2024}, month{3}, day{5}};
constexpr const char* kFolder = "DID8SVRC\\VIZ0\\DATA\\現場\\";

class RegisterTest : public ::testing::Test {
 protected:
  RegisterTest() : db(Connection::openFile(dir / "basic.mdf", false)) {
    tests::createBasicInfoTables(db);
    // One registered project to update: 物件名, 更新日付, 物件フォルダ, 物件管理番号, 備考, 背景色.
    db.exec("INSERT INTO DATATBL VALUES ('既存', '2001/01/01', 'DID8SVRC\\VIZ0\\DATA\\', 'N-1', 'メモ', 255)");
  }
  // A missing row is reported as a failure and replaced by an empty one, so the comparisons after
  // it still run and no empty optional is dereferenced.
  RegisterRow row(const std::string& name) {
    auto r = DataTbl_Find(db, name);
    EXPECT_TRUE(r) << name;
    return r.value_or(RegisterRow{});
  }
  // Declared before db because the constructor builds the database path from it; destruction in
  // reverse order then drops the connection first.
  tests::TempDir dir;
  Connection db;
};

// One call of the writer and the row it leaves, read back by position.
struct WriteCase {
  const char* name;
  // 0 inserts, 1 updates date, folder and number, 2 deletes, 3 renames, 4 writes folder and date,
  // 5 the remarks, 6 the colour; 7 stands for a mode that does nothing.
  int mode;
  const char* project;
  RegisterDate date;
  const char* number;
  const char* remarks;
  std::int32_t colour;
  // The row a rename looks up; project then carries the new name.
  const char* oldName;
  // expected row of `lookFor` afterwards (lookFor empty: the row must be gone)
  const char* lookFor;
  RegisterRow expected;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which RegisterTest
// already brings.
class RegisterWriteTest : public RegisterTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(RegisterWriteTest, StatementOfTheMode) {
  const WriteCase& c = GetParam();
  // True does not mean that a row changed: the unknown project なし and mode 7 return it as well.
  EXPECT_TRUE(DataTbl_Update(db, c.mode, c.project, c.date, c.number, c.remarks, c.colour, c.oldName, kFolder));
  if (std::string(c.lookFor).empty()) {
    EXPECT_FALSE(DataTbl_Find(db, c.project));
    return;
  }
  const RegisterRow r = row(c.lookFor);
  EXPECT_EQ(r.name, c.expected.name);
  EXPECT_EQ(r.date, c.expected.date);
  EXPECT_EQ(r.folder, c.expected.folder);
  EXPECT_EQ(r.number, c.expected.number);
  EXPECT_EQ(r.remarks, c.expected.remarks);
  EXPECT_EQ(r.colour, c.expected.colour);
}

// Arguments that a mode ignores carry values such as "X" and 9, so a write to the wrong column
// shows against N-1, メモ and 255. Colour 0 depends on the mode: an insert turns it into null, mode
// 6 stores the 0. A missing date reads back as empty text.
const WriteCase kWriteCases[] = {
    {"InsertTakesTheCurrentFolder", 0, "新規", kDate, "N-2", "備考", 0xff00, "", "新規",
     {"新規", "2024/03/05", kFolder, "N-2", "備考", 0xff00}},
    {"InsertColourZeroIsNull", 0, "新規", kDate, "", "", 0, "", "新規", {"新規", "2024/03/05", kFolder, "", "", std::nullopt}},
    {"InsertZeroDateIsEmpty", 0, "新規", std::nullopt, "", "", 0, "", "新規", {"新規", "", kFolder, "", "", std::nullopt}},
    {"ApostropheStoredUnchanged", 0, "O'Neil's", kDate, "'1", "it's", 0, "", "O'Neil's",
     {"O'Neil's", "2024/03/05", kFolder, "'1", "it's", std::nullopt}},
    {"UpdateDateFolderNumber", 1, "既存", kDate, "N-9", "無視", 7, "", "既存",
     {"既存", "2024/03/05", kFolder, "N-9", "メモ", 255}},
    {"UpdateZeroDate", 1, "既存", std::nullopt, "N-9", "", 0, "", "既存", {"既存", "", kFolder, "N-9", "メモ", 255}},
    {"Delete", 2, "既存", std::nullopt, "", "", 0, "", "", {}},
    {"RenameChangesOnlyTheName", 3, "改名", kDate, "X", "X", 9, "既存", "改名",
     {"改名", "2001/01/01", "DID8SVRC\\VIZ0\\DATA\\", "N-1", "メモ", 255}},
    {"TouchFolderAndDate", 4, "既存", kDate, "X", "X", 9, "", "既存", {"既存", "2024/03/05", kFolder, "N-1", "メモ", 255}},
    {"TouchZeroDate", 4, "既存", std::nullopt, "", "", 0, "", "既存", {"既存", "", kFolder, "N-1", "メモ", 255}},
    {"Remarks", 5, "既存", kDate, "X", "新しい備考", 9, "", "既存",
     {"既存", "2001/01/01", "DID8SVRC\\VIZ0\\DATA\\", "N-1", "新しい備考", 255}},
    {"ColourZeroIsStored", 6, "既存", kDate, "X", "X", 0, "", "既存",
     {"既存", "2001/01/01", "DID8SVRC\\VIZ0\\DATA\\", "N-1", "メモ", 0}},
    {"OtherModeChangesNothing", 7, "既存", kDate, "X", "X", 9, "", "既存",
     {"既存", "2001/01/01", "DID8SVRC\\VIZ0\\DATA\\", "N-1", "メモ", 255}},
    {"NoMatchingRowStillSucceeds", 1, "なし", kDate, "X", "", 0, "", "既存",
     {"既存", "2001/01/01", "DID8SVRC\\VIZ0\\DATA\\", "N-1", "メモ", 255}},
};

INSTANTIATE_TEST_SUITE_P(Modes, RegisterWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterTest, DuplicateInsertFailsSilently) {
  EXPECT_FALSE(DataTbl_Update(db, 0, "既存", kDate, "", "", 0, "", kFolder));
  // && runs from left to right, so the half-width name goes in first and the full-width one then
  // has to collide with it.
  EXPECT_FALSE(DataTbl_Update(db, 0, "ｷｿﾝ", kDate, "", "", 0, "", kFolder) &&
               DataTbl_Update(db, 0, "キソン", kDate, "", "", 0, "", kFolder));  // width folds names together
  EXPECT_EQ(row("既存").number, "N-1");
}

// Readers take whole rows and address the fields by position: 物件名 first, 背景色 sixth.
TEST_F(RegisterTest, ReadersTakeFieldsByPosition) {
  auto rows = db.query("SELECT * FROM DATATBL");
  ASSERT_EQ(rows.columns().size(), 6u);
  const std::vector<std::string> names = {"物件名", "更新日付", "物件フォルダ", "物件管理番号", "備考", "背景色"};
  EXPECT_EQ(rows.columns(), names);
  // Colour 0 goes in as null, which the reader returns as an empty optional. The new row is
  // expected first, so the result does not follow the order of insertion.
  DataTbl_Update(db, 0, "二件目", kDate, "N-2", "", 0, "", "DID8SVRC\\VIZ0\\DATA\\");
  auto folder = DataTbl_ReadFolder(db, "DID8SVRC\\VIZ0\\DATA\\");
  ASSERT_EQ(folder.size(), 2u);
  EXPECT_EQ(folder[0].name, "二件目");
  EXPECT_FALSE(folder[0].colour);
  EXPECT_EQ(folder[1].name, "既存");
  EXPECT_EQ(folder[1].colour, 255);
}

// The stamp of the open project writes its row where the row names the folder it was opened from
// (spelt by an earlier version without its last backslash too). A row naming another folder (the
// project moved there by another user since the list was read) is that folder's: left as it is.
TEST_F(RegisterTest, TouchOpenStampsTheOpenProjectsRowOfItsFolderOnly) {
  struct Case {
    const char* label;
    const char* rowFolder;
    bool stamped;
  };
  const Case cases[] = {{"this folder", kFolder, true},
                        {"this folder spelt without its last backslash", "DID8SVRC\\VIZ0\\DATA\\現場", true},
                        {"another folder", "DID8SVRC\\VIZ0\\DATA\\別\\", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Puts date and folder back before each case, since a stamp in the previous round has changed
    // them.
    db.exec("UPDATE DATATBL SET 更新日付 = '2001/01/01', 物件フォルダ = ?1 WHERE 物件名 = '既存'",
            {platform::db::Value(std::string(c.rowFolder))});
    // The row is found as 既存, without the Q80_ in front. The call returns true even where the row
    // of another folder is left alone.
    EXPECT_TRUE(DataTbl_TouchOpen(db, "Q80_既存", kFolder, kDate));
    EXPECT_EQ(row("既存").date, c.stamped ? "2024/03/05" : "2001/01/01");
    EXPECT_EQ(row("既存").folder, c.stamped ? kFolder : c.rowFolder);
  }
  EXPECT_EQ(DataTbl_DateText(std::chrono::year_month_day{year{987}, month{12}, day{31}}), "0987/12/31");
}

TEST(RegisterOnServer, WritesThroughTheServersBasicInformation) {
  tests::TempDir dir;
  estimator::data::buildServerRoot(dir.path());
  tests::ScriptedPrompt prompt;
  EXPECT_TRUE(DataTbl_Update(dir.path(), prompt, 0, "新規", kDate, "", "", 0, "", kFolder));
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
  // A server root without ＲＣ基本情報: the connection fails, its error shows in a plain box.
  tests::TempDir empty;
  platform::db::ServerRoot(empty.path()).createFolders();
  // The folders alone are not enough to connect, so the write returns false. The prompt is the one
  // used before, and its count of 1 below holds because the first write showed nothing.
  EXPECT_FALSE(DataTbl_Update(empty.path(), prompt, 0, "新規", kDate, "", "", 0, "", kFolder));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::None);
}

}  // namespace
