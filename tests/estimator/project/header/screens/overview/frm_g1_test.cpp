// Overview page 1, opened through the frame's "物件概要１": it shows the header row, refuses a
// close whose checks fail and writes nothing then, offers 1.00 for empty areas, keeps the page
// with its edits when the save fails, and in a new project's start presets the name.
#include <gtest/gtest.h>
#include "ui/grid/grid.h"

#include <QTableView>

#include <QApplication>
#include <QTest>

#include "estimator/project/header/storey_table.h"
#include "estimator/project/header/screens/overview/frm_g1.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Both tests of the empty-area question compare with this one string, so a change of the wording
// is followed here once.
const QString kOverview1EmptyAreas = QStringLiteral("入力されていない項目には 1をｾｯﾄしますがよろしいですか？");

class Overview1Screen : public OverviewFixture {
 protected:
  os::Frm_G1* open() { return openThrough<os::Frm_G1>("Com_G1_Click", "Frm_G1"); }
  // Gives all three areas a value, so that a following requestClose does not stop at the
  // empty-area question. Tests about something else call this before closing; the two tests of the
  // question itself leave the areas empty at first.
  static void fillAreas(os::Frm_G1* s) {
    s->K_MENSEKI->setText("120.5");
    s->Y_MENSEKI->setText("480");
    s->N_YOUSEKI->setText("1500");
  }
};

TEST_F(Overview1Screen, ShowsTheRowAndSavesItOnClosing) {
  // The row is prepared for what loading does to it: the blanks around the name are trimmed, 250.5
  // is shown with two decimals as 250.50, and 延床面積, which is not set here, shows as an empty field
  // and not as zero.
  project.exec("UPDATE 物件概要１ SET 工事名称 = '  本社ビル ', 建築面積 = 250.5, 用途コード = 3, タイトル１ = '題'");
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要１"), "admin");
  // The log grows with each switch of the page's button: opening adds "G1:1", closing adds "G1:0"
  // behind it, so the second check below compares the whole history and not just the last entry.
  EXPECT_EQ(buttons, std::vector<std::string>{"G1:1"});
  EXPECT_EQ(s->KMEI->text(), QStringLiteral("本社ビル"));
  EXPECT_EQ(s->K_MENSEKI->text(), QStringLiteral("250.50"));
  EXPECT_EQ(s->Y_MENSEKI->text(), QString());
  EXPECT_EQ(s->Text1[1]->text(), QStringLiteral("3"));
  EXPECT_EQ(s->YOUTO->currentIndex(), 3);
  // Entry 0 is ten spaces and stands for code 0. It must stay in the list, because the index is
  // used as the stored code: code 3 is found at index 3.
  EXPECT_EQ(s->YOUTO->itemText(0), QString(10, QLatin1Char(' ')));
  EXPECT_EQ(s->SS->text(1, 1), QStringLiteral("題"));
  // Row 0 is the grid's heading row; title 1 is in row 1, column 1. The second column holds the
  // comments, so the text set at (2, 2) below is expected in コメント２.
  EXPECT_EQ(s->SS->text(0, 1), QString());
  s->K_NO_Y->setText("2026");
  s->KMEI->setText("本社ビル新築");
  s->KOZO->setCurrentIndex(2);
  // With 建築面積 loaded from the row, these two values complete the areas, and the close further down
  // asks nothing.
  s->Y_MENSEKI->setText("1000");
  s->N_YOUSEKI->setText("3000");
  s->SS->setText(2, 2, "注記");
  s->hostWindow()->resize(1040, 660);
  // The resize takes effect in the layout only when the events have run; widths measured before
  // that would be the old ones.
  QApplication::processEvents();
  // The name's 80 bytes of full-width characters and both columns of the lines show whole, in
  // whatever font the desktop gives.
  EXPECT_GE(s->KMEI->width(), s->KMEI->fontMetrics().horizontalAdvance(QString(40, QChar(0x6F22))));
  EXPECT_GE(s->SS->view()->viewport()->width(), s->SS->columnWidthPixels(1) + s->SS->columnWidthPixels(2));
  tests::saveScreenshot(*s->hostWindow(), "Frm_G1");

  ASSERT_TRUE(s->requestClose());
  // Pending events have to run before the page is expected to be unloaded; requestClose returning
  // true is not yet taken as proof of that.
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G1")));
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G1:0"}));
  EXPECT_EQ(column("物件概要１", "工事ＮＯ年"), "2026");
  EXPECT_EQ(column("物件概要１", "工事名称"), "本社ビル新築");
  EXPECT_EQ(column("物件概要１", "構造コード"), "2");
  EXPECT_EQ(column("物件概要１", "延容積"), "3000");
  EXPECT_EQ(column("物件概要１", "コメント２"), "注記");
}

// The use list ends at its last name, so End chooses 複合施設, not one of the blank codes after
// it; a project that stored a blank code keeps it, shown and saved.
TEST_F(Overview1Screen, TheUseListEndsAtItsLastNameOrTheStoredCode) {
  // count is the length of the use list and current the chosen index. Code 3 gives 16 entries, 0
  // to 15, with 複合施設 last; code 40 lies behind that name, so the list is extended to 41 entries, 0
  // to 40, and index 40 is current.
  struct Case {
    const char* stored;
    int count, current;
  };
  for (const Case c : {Case{"3", 16, 3}, Case{"40", 41, 40}}) {
    SCOPED_TRACE(c.stored);
    // The areas are set to 1 in the same statement so that the close in each pass goes through
    // without a question.
    project.exec(std::string("UPDATE 物件概要１ SET 用途コード = ") + c.stored + ", 建築面積 = 1, 延床面積 = 1, 延容積 = 1");
    os::Frm_G1* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->YOUTO->count(), c.count);
    EXPECT_EQ(s->YOUTO->currentIndex(), c.current);
    EXPECT_EQ(s->YOUTO->itemText(15), QStringLiteral("複合施設"));
    EXPECT_EQ(s->KOZO->itemText(s->KOZO->count() - 1).trimmed().isEmpty(), false);
    ASSERT_TRUE(s->requestClose());
    settle();
    EXPECT_EQ(column("物件概要１", "用途コード"), c.stored);
  }
  // The last pass left code 40 stored, which would stretch the list to 41 entries and make End
  // land on index 40. Code 0 brings back the short list.
  project.exec("UPDATE 物件概要１ SET 用途コード = 0");
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  // Focus is only reported and moved reliably inside the active window, so the tests that depend
  // on focus activate the host window first.
  QApplication::setActiveWindow(s->hostWindow());
  s->YOUTO->setFocus();
  QTest::keyClick(s->YOUTO, Qt::Key_End);
  EXPECT_EQ(s->YOUTO->currentText(), QStringLiteral("複合施設"));
  ASSERT_TRUE(s->requestClose());
  settle();
}

TEST_F(Overview1Screen, EnterMovesThroughTheFieldsInACircle) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  s->K_NO_Y->setFocus();
  // Shift+Enter goes backwards, and from the first field it must wrap to the last. The plain Enter
  // after it closes the circle the other way, and one more shows the normal step from year to
  // month.
  QTest::keyClick(s->K_NO_Y, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), s->N_YOUSEKI);
  QTest::keyClick(s->N_YOUSEKI, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), s->K_NO_Y);
  QTest::keyClick(s->K_NO_Y, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), s->K_NO_M);
  fillAreas(s);
  ASSERT_TRUE(s->requestClose());
}

// One refused close. change is a plain function pointer, so the lambdas in the list below can
// capture nothing and get the page as their argument. name becomes part of the test's name, where
// googletest takes only letters, digits and underscores.
struct Overview1Refused {
  const char* name;
  void (*change)(os::Frm_G1*);
  const char* text;
  const char* focus;  // "" stays where it was
};
// googletest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const Overview1Refused& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is added to the existing fixture; TestWithParam would bring in a second
// testing::Test base.
class Overview1Refusal : public Overview1Screen, public ::testing::WithParamInterface<Overview1Refused> {};
TEST_P(Overview1Refusal, KeepsThePageAndWritesNothing) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  // The valid areas come before change(), because one case overwrites 延床面積 with 0.5 and must have
  // the last word. Each case then has just one reason to be refused.
  fillAreas(s);
  // A marker: if the refused close wrote anything of the page, this name would turn up in the row,
  // which is checked to be still empty.
  s->KMEI->setText("書かれない");
  GetParam().change(s);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromUtf8(GetParam().text), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  if (*GetParam().focus) {
    ASSERT_TRUE(QApplication::focusWidget());
    // The members of the control array carry their index in the object name, as in "Text1(0)",
    // which lets a case name its field as a string.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(GetParam().focus));
  }
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_G1")));
  EXPECT_EQ(lockHolder("概要１"), "admin");
  EXPECT_EQ(column("物件概要１", "工事名称"), "");
  // A project with 3 general storeys has five rows here, and the refused storey numbers must not
  // have rebuilt the table.
  EXPECT_EQ(h::readStoreyTable(project).size(), 5u);
}
// The storey cases are the first value past each limit: 10 against 9, 81 against 80, 6 against 5.
// 0.5 is below the minimum of 1, and eleven full-width characters take 22 half-width places where
// 20 are allowed. The title case leaves the focus unchecked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview1Refusal,
    ::testing::Values(Overview1Refused{"Basement10", [](os::Frm_G1* s) { s->Text1[0]->setText("10"); }, "地下階は９以下を入力してください",
                              "Text1(0)"},
                      Overview1Refused{"General81", [](os::Frm_G1* s) { s->Text1[1]->setText("81"); }, "一般階は８０以下を入力してください",
                              "Text1(1)"},
                      Overview1Refused{"Penthouse6", [](os::Frm_G1* s) { s->Text1[2]->setText("6"); }, "ＰＨ階は５以下を入力してください",
                              "Text1(2)"},
                      Overview1Refused{"FloorAreaBelowOne", [](os::Frm_G1* s) { s->Y_MENSEKI->setText("0.5"); },
                              "延床面積は１以上を入力してください", "Y_MENSEKI"},
                      Overview1Refused{"TitleOfElevenFullWidth",
                              [](os::Frm_G1* s) { s->SS->setText(3, 1, QStringLiteral("一二三四五六七八九十一")); },
                              "タイトル３を半角20文字以内で入力してください", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Overview1Screen, EmptyAreasAndYesStoreOneInEach) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), kOverview1EmptyAreas, ui::Icon::None, ui::Buttons::YesNo}, ui::Answer::Yes);
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  for (const char* c : {"建築面積", "延床面積", "延容積"}) EXPECT_EQ(column("物件概要１", c), "1") << c;
}

TEST_F(Overview1Screen, EmptyAreasAndNoKeepThePageOnTheBuildingArea) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), kOverview1EmptyAreas, ui::Icon::None, ui::Buttons::YesNo}, ui::Answer::No);
    // No is an answer that stops the close, unlike on page 2, where No lets the page go. The focus
    // then shows the user the first of the three empty areas.
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(QApplication::focusWidget(), s->K_MENSEKI);
  EXPECT_EQ(column("物件概要１", "建築面積"), "");
  fillAreas(s);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview1Screen, MoreStoreysRebuildTheStoreyTable) {
  // Both values are padded with blanks. The height is given to storey 3 so that the rebuild can be
  // seen to carry the existing storey over exactly, blank included.
  project.exec("UPDATE 階基準 SET 階高 = '3500 ' WHERE 階垂直 = ' 3'");
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  fillAreas(s);
  s->Text1[1]->setText("4");
  ASSERT_TRUE(s->requestClose());
  const auto rows = h::readStoreyTable(project);
  // One general storey more than the initial 3 makes six rows out of five. Storey 3 stays at index
  // 3 with its height, and the new storey 4 follows at index 4.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[3].vertical(), " 3");
  EXPECT_EQ(rows[3].values[2], "3500 ");
  EXPECT_EQ(rows[4].vertical(), " 4");
}

TEST_F(Overview1Screen, ASaveThatFailsKeepsThePageWithItsEditsAndTheLock) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  // SQLite aborts each insert into the storey table with this text, which the error box has to
  // show. The trigger is created after the page has loaded, so only the save meets it.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 階基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  fillAreas(s);
  s->KMEI->setText("保存されない");
  // The basement number goes from 0 to 2, which makes the save rebuild the storey table and so run
  // into the trigger.
  s->Text1[0]->setText("2");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_G1")));
  EXPECT_FALSE(s->hostWindow()->isHidden());
  EXPECT_EQ(s->KMEI->text(), QStringLiteral("保存されない"));
  EXPECT_EQ(lockHolder("概要１"), "admin");
  // The name belongs to another table than the one that failed. That it is still empty shows the
  // save is undone as a whole.
  EXPECT_EQ(column("物件概要１", "工事名称"), "");
  EXPECT_EQ(column("物件概要１", "階構成地下"), "0");
  EXPECT_EQ(h::readStoreyTable(project).size(), 5u);
  project.exec("DROP TRIGGER refuse");
  // The same page, with its edits untouched, is closed again once the cause is gone; the edits are
  // not typed a second time.
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("物件概要１", "階構成地下"), "2");
}

TEST_F(Overview1Screen, ANameLongerThan80BytesIsCutWhenLeft) {
  os::Frm_G1* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  s->KMEI->setFocus();
  s->KMEI->setText(QString(41, QChar(0x3042)));  // 82 bytes
  // Leaving the field is what cuts the name. At two bytes a character, 41 characters make 82
  // bytes, and 40 characters, exactly 80 bytes, remain.
  s->K_NO_Y->setFocus();
  EXPECT_EQ(s->KMEI->text(), QString(40, QChar(0x3042)));
  fillAreas(s);
  ASSERT_TRUE(s->requestClose());
}

// Closed from the frame with the caret still in the box, the name never left it: the save keeps
// its first 80 bytes all the same.
TEST_F(Overview1Screen, ANameLongerThan80BytesIsCutAlsoWhenTheCloseTakesNoFocus) {
  struct Case {
    QString typed, stored;
  };
  // Two-byte characters are cut from 82 bytes to 80, single-byte ones from 81 to 80, and a name of
  // exactly 80 bytes has to pass unchanged.
  const Case cases[] = {
      {QString(41, QChar(0x3042)), QString(40, QChar(0x3042))},
      {QString(81, QLatin1Char('x')), QString(80, QLatin1Char('x'))},
      {QString(80, QLatin1Char('y')), QString(80, QLatin1Char('y'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    os::Frm_G1* s = open();
    ASSERT_TRUE(s);
    s->KMEI->setText(c.typed);
    fillAreas(s);
    ASSERT_TRUE(s->requestClose());
    settle();
    EXPECT_EQ(column("物件概要１", "工事名称"), c.stored.toStdString());
  }
}

}  // namespace
