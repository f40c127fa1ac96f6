// The earthwork subjects: the grid's rows, the checks of "O K" (a name without a code, 0, the same
// code twice in any spelling), a project's subjects still used by a sheet kept, the table written
// in one go; the master's item under 232 and the frame's 土工事科目設定 on the project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <map>

#include "estimator/masters/earthwork_subjects.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/masters/screens/subjects_screen.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
namespace ps = estimator::project::screens;
using em::SubjectRow;
using platform::db::Value;

// Pure checks on the row list, with no screen or database involved. A refusal carries the message
// and the row it applies to; an accepted list gives an empty result.
TEST(Subjects, TheChecksNameTheRowTheyRefuse) {
  const auto check = [](std::vector<SubjectRow> rows) { return em::checkSubjects(rows); };
  // A code without a name, such as 2, passes, and so does a wholly blank row between filled ones.
  EXPECT_FALSE(check({{"1", "掘削", ""}, {"2", "", ""}, {"", "", ""}, {"10", "埋戻し", "7"}}));
  // Codes compare by value, so 007 collides with 7 and the message shows the plain 7. The row is a
  // zero-based index that counts the blank row too, hence 2 and not 1.
  auto r = check({{"7", "a", ""}, {"", "", ""}, {"007", "b", ""}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, "コードが重複しています\n科目コード：7");
  EXPECT_EQ(r->row, 2);
  // Zero is also judged by value, so 000 is refused like 0.
  r = check({{"1", "a", ""}, {"000", "b", ""}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, "コードに０以外の数値を入力してください");
  EXPECT_EQ(r->row, 1);
  EXPECT_EQ(check({{"", "名前だけ", ""}})->text, "科目コードを入力してください．");
  EXPECT_EQ(check({{"1a", "x", ""}})->text, "コードに数値を入力してください");
}

using Commands = tests::RecordedCommands;

// Opens the subjects screen by both routes: the manager command, which places it under the parent
// widget, and the project command, which leaves it a top-level window.
class SubjectScreens : public ::testing::Test {
 protected:
  SubjectScreens() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  ~SubjectScreens() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
    // Screens under the parent are not top-level widgets, so the loop above does not reach them.
    for (auto* s : parent.findChildren<ui::Screen*>()) s->requestClose();
    // No event loop runs here, so deferred deletions are delivered by hand while the server and
    // connections still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

TEST_F(SubjectScreens, TheMastersSubjectsAreWrittenOnOkOnly) {
  auto master = server.catalogue().open(estimator::project::kEarthworkMaster);
  master.exec("DELETE FROM 土工事科目");
  // Thirty codes stored as text. Sorted as text, 10 would come second; the check on row 10 below
  // holds the numeric order.
  for (int k = 1; k <= 30; ++k) master.exec("INSERT INTO 土工事科目 VALUES (?1, 's', NULL)", {Value(std::to_string(k))});
  pm::ManagerCommandContext ctx{host, basic, &parent};
  commands.all().at("mnu_DEdit(1)")(ctx);
  auto* s = parent.findChild<em::screens::SubjectsScreen*>(QStringLiteral("Form_M06"), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 40);
  EXPECT_EQ(s->SS->text(10, 1), QStringLiteral("10"));
  tests::saveScreenshot(*s, "Form_M06");
  // Blanking code and name drops subject 2, while row 31, the first free one, gains a subject
  // without a name: 30 - 1 + 1 = 30 rows.
  s->SS->setText(2, 1, QString());
  s->SS->setText(2, 2, QString());
  s->SS->setText(31, 1, QStringLiteral("31"));
  // Set directly rather than typed, so the digits-only refusal does not apply and MR reaches the
  // table.
  s->SS->setText(31, 3, QStringLiteral("MR"));
  s->ok->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A new connection reads what was really stored, not what the screen holds.
  auto after = server.catalogue().open(estimator::project::kEarthworkMaster);
  EXPECT_EQ(platform::db::asText(after.query("SELECT COUNT(*) FROM 土工事科目")[0][0]), "30");
  // Only row 31 has an MR7 code; the blank ones must be written back as NULL, not as empty text.
  EXPECT_EQ(platform::db::asText(after.query("SELECT COUNT(*) FROM 土工事科目 WHERE MR7用科目コード IS NULL")[0][0]), "29");
  EXPECT_EQ(platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]), "0");
}

// The code and the MR7 code take digits only, refused as they are typed; the name takes any text.
TEST_F(SubjectScreens, TheCodeAndTheMr7CodeTakeDigitsOnly) {
  pm::ManagerCommandContext ctx{host, basic, &parent};
  commands.all().at("mnu_DEdit(1)")(ctx);
  auto* s = parent.findChild<em::screens::SubjectsScreen*>(QStringLiteral("Form_M06"), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(s);
  // Without an active window QApplication::focusWidget() returns null and the editor could not be
  // found below.
  QApplication::setActiveWindow(s);
  QApplication::processEvents();
  const struct {
    int col;
    QString typed, kept;
    // One message per refused character: AB gives two. A refused character is dropped and typing
    // goes on, so 1-23 leaves 123. A full-width digit counts as refused.
    int refusals;
  } cases[] = {{1, QStringLiteral("7A"), QStringLiteral("7"), 1},
               {1, QStringLiteral("x12"), QStringLiteral("12"), 1},
               {3, QStringLiteral("AB"), QString(), 2},
               {3, QStringLiteral("1-23"), QStringLiteral("123"), 1},
               {3, QStringLiteral("７0"), QStringLiteral("0"), 1},
               {2, QStringLiteral("土工A1"), QStringLiteral("土工A1"), 0}};
  // Incremented before use, so the six cases take the last six rows; with 40 rows these are 35 to
  // 40. Another case needs a larger offset.
  int row = s->SS->rowCount() - 6;  // rows left empty after the subjects
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    ++row;
    s->SS->setActiveCell({row, c.col});
    s->SS->setFocus();
    s->SS->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    ui::ScriptedMessages shown;
    // Queued before typing, because each message appears in the middle of the keystrokes.
    for (int i = 0; i < c.refusals; ++i) shown.expect({{}, QStringLiteral("は入力できません")});
    ui::typeText(c.typed, editor);
    s->SS->commitEditor();
    s->SS->setEditMode(false);
    EXPECT_TRUE(shown.verify()) << shown.report();
    EXPECT_EQ(s->SS->text(row, c.col).toStdString(), c.kept.toStdString());
  }
}

TEST_F(SubjectScreens, AProjectKeepsTheSubjectsItsSheetsUse) {
  server.addProject("甲");
  platform::db::Connection project = server.catalogue().open("Q80_甲");
  project.exec("DELETE FROM 土工事科目");
  project.exec("INSERT INTO 土工事科目 VALUES ('5', '掘削', NULL), ('6', '残土', NULL)");
  // One sheet row uses subject 5 and none uses 6, so only the removal of 5 can be refused.
  project.exec("INSERT INTO 手拾い０３ (キー, 科目コード) VALUES (1, 5)");
  estimator::project::ScreenLocks locks(project, server.user(), estimator::shell::ui_bridge::messagePrompt());
  ps::ScreenContext ctx{project, locks, nullptr};
  Commands registry;
  em::screens::registerScreens(registry);
  ASSERT_TRUE(registry.commands.count("mnu_DokouKam"));
  registry.commands.at("mnu_DokouKam")(ctx);
  em::screens::SubjectsScreen* s = nullptr;
  // The context names no parent here, so the screen is looked for among the top-level windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<em::screens::SubjectsScreen*>(w)) s = found;
  ASSERT_TRUE(s);
  s->SS->setText(1, 1, QString());
  s->SS->setText(1, 2, QString());
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("土工事汎用拾いで使用している以下の科目コードが未登録です。\n科目コード：5"), ui::Icon::None});
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  // The refusal comes before anything is written: both subjects are still stored.
  EXPECT_EQ(platform::db::asText(project.query("SELECT COUNT(*) FROM 土工事科目")[0][0]), "2");
  // Row 1 is still blank in the grid at this point, so the count below also shows that cancelling
  // discards the edit.
  s->cancel->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(platform::db::asText(project.query("SELECT COUNT(*) FROM 土工事科目")[0][0]), "2");
}

}  // namespace
