// The stair standards menu of the project edition (lock 13, 基準(&S) and btnX0 disabled while a
// page is open) and its five pages, on a row copied from the first master standard as a new
// project gets it: each closes unchanged on that row; their displays, keys, choices and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/calc/stairs/stairs_run.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "estimator/standards/stair/screens/stair_pages.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace stair_pages {

using estimator::standards::TypeGroup;
using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::StandardsPage;
using estimator::standards::stair::screens::StairGroupsPage;

// Menu buttons 0 to 2 open a StairGroupsPage with type group boxes, buttons 3 and 4 a ChoicePage
// with option pairs. The tests pass the button index together with the form name that belongs to
// it.
class StairPages : public tests::StandardsPages {
 protected:
  StairPages()
      : StandardsPages("階段基準", "Com_K6_Click", "Frm_KDK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          sc::copyOneRowTable(job, sc::stairStandards(), 0);
        }) {}
};

TEST_F(StairPages, TheMenuHoldsLockThirteenAndDisablesTheStairButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("階段基準メニュー"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command13"));
  EXPECT_EQ(lockHolder("階段基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 5);
  for (int b = 0; b < 5; ++b) EXPECT_TRUE(menu->button(b)->isEnabled()) << b;
  tests::saveScreenshot(*menu, "Frm_KDK_Menu");
  auto* page = open<ChoicePage>(3, "Frm_KDK_M4");
  ASSERT_TRUE(page);
  EXPECT_FALSE(menu->isEnabled());
  // Both the menu item and the stair tool button are disabled, in this order; the close adds the
  // two enabling entries in the same order.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnX0:0"}));
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnX0:0", "mnu_KIJYUN:1", "btnX0:1"}));
  // Focus goes back to the button the page was opened from, here index 3.
  EXPECT_EQ(QApplication::focusWidget(), menu->button(3));
  menu->requestClose();
  settle();
  // Cleared after the menu has closed, so the pointer to it is not used again.
  menu = nullptr;
  EXPECT_EQ(lockHolder("階段基準"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"K6:1", "K6:0"}));
}

// The parameter is the index of the menu button.
class StairFresh : public StairPages, public testing::WithParamInterface<int> {};

TEST_P(StairFresh, ClosesUnchangedAndFits) {
  ASSERT_TRUE(menu);
  const auto before = row();
  // openAny gives the base type, as the five buttons lead to pages of two different classes.
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  // Naming the picture by the page's own form keeps the five runs from overwriting one another's.
  tests::saveScreenshot(*page, page->formName());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

// The end of Range is left out, so this runs buttons 0 to 4.
INSTANTIATE_TEST_SUITE_P(Buttons, StairFresh, testing::Range(0, 5));

// A close without input still writes: a group of NULLs is stored as type 0, a blank symbol and
// multiple 0. A group that already holds a blank symbol keeps it.
TEST_F(StairPages, AnUntouchedCloseWritesTheShownValues) {
  set("二通上定着タイプ", "NULL");
  set("二通上定着記号", "NULL");
  set("二通上定着径倍", "NULL");
  set("二通下定着タイプ", "1");
  set("二通下定着記号", "' '");
  auto* page = open<StairGroupsPage>(0, "Frm_KDK_M1");
  ASSERT_TRUE(page);
  // Box 0 is empty because its type is NULL, box 1 because type 1 shows the symbol and the symbol
  // is blank.
  EXPECT_EQ(page->Text1[0]->text(), "");
  EXPECT_EQ(page->Text1[1]->text(), "");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("二通上定着タイプ"), "0");
  EXPECT_EQ(stored("二通上定着記号"), " ");
  EXPECT_EQ(stored("二通上定着径倍"), "0");
  EXPECT_EQ(stored("二通下定着記号"), " ");
}

// The box of a group by its type: the stair groups know types 1 to 3 only.
struct ShownCase {
  const char* name;
  // The type and the three values after it are SQL literals for set(), so a symbol carries its own
  // quotes; shown is the plain text expected in the box.
  const char* type;
  const char* symbol;
  const char* multiple;
  const char* length;
  const char* shown;
};
std::ostream& operator<<(std::ostream& os, const ShownCase& c) { return os << c.name; }
class StairShown : public StairPages, public testing::WithParamInterface<ShownCase> {};

TEST_P(StairShown, OnTheStepSlabPage) {
  const ShownCase& c = GetParam();
  set("片段下継手タイプ", c.type);
  set("片段下継手記号", c.symbol);
  set("片段下継手径倍", c.multiple);
  set("片段下継手長さ", c.length);
  auto* page = open<StairGroupsPage>(0, "Frm_KDK_M1");
  ASSERT_TRUE(page);
  // Box 19, the last on this page, shows the 片段下継手 group. The type picks the value: 1 gives the
  // symbol as S2, 2 the multiple as 40d, 3 the length 1.2 as 1.20m.
  EXPECT_EQ(page->Text1[19]->text(), QString::fromUtf8(c.shown));
  EXPECT_TRUE(closeWith(page, ""));
}

// Apart from the blank symbol, the cases share one symbol, multiple and length, so a different
// display can come from the type alone. Types 0, 4 and NULL show nothing although the other three
// columns are filled.
INSTANTIATE_TEST_SUITE_P(Cases, StairShown,
                         testing::Values(ShownCase{"symbol", "1", "'2'", "40", "1.2", "S2"},
                                         ShownCase{"blank_symbol", "1", "' '", "40", "1.2", ""},
                                         ShownCase{"multiple", "2", "'2'", "40", "1.2", "40d"},
                                         ShownCase{"length", "3", "'2'", "40", "1.2", "1.20m"},
                                         ShownCase{"zero", "0", "'2'", "40", "1.2", ""},
                                         ShownCase{"null", "NULL", "'2'", "40", "1.2", ""},
                                         ShownCase{"type_four", "4", "'2'", "40", "1.2", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StairPages, FillersHoldNothingAndOpenNothing) {
  auto* page = open<StairGroupsPage>(0, "Frm_KDK_M1");
  ASSERT_TRUE(page);
  // The fillers are kept apart from Text1, so the field indexes run from 0 to 19 without them.
  ASSERT_EQ(page->Text1.size(), 20u);
  ASSERT_EQ(page->fillers.size(), 4u);
  QStringList names;
  for (ui::TextBox* f : page->fillers) {
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(f->text(), "");
    names << f->objectName();
  }
  // Sorted because the order of the fillers is of no concern here, just their names.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Text1(96)", "Text1(97)", "Text1(98)", "Text1(99)"}));
  ui::ScriptedDialogs dialogs;  // none expected
  QTest::mouseDClick(page->fillers[0], Qt::LeftButton);
  QTest::keyClick(page->fillers[0], Qt::Key_F1);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(closeWith(page, ""));
}

// Enter runs through the boxes by field index and round; Shift+Enter back.
struct RingCase {
  const char* name;
  int button;
  const char* form;
  // Index of the last box, not the number of boxes: 19 means a page of 20.
  int last;
};
std::ostream& operator<<(std::ostream& os, const RingCase& c) { return os << c.name; }
class StairRing : public StairPages, public testing::WithParamInterface<RingCase> {};

TEST_P(StairRing, EnterGoesRound) {
  const RingCase& c = GetParam();
  auto* page = open<StairGroupsPage>(c.button, c.form);
  ASSERT_TRUE(page);
  // A box added or removed must be noticed first, or the wrap below would be tried from the wrong
  // box.
  ASSERT_EQ(static_cast<int>(page->Text1.size()), c.last + 1);
  // Three steps cover the ring: Enter from 0 to 1, Enter from the last box to 0, Shift+Enter from
  // 0 to the last. On the landing page the last is 3.
  page->Text1[0]->setFocus();
  QTest::keyClick(page->Text1[0], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[1]);
  page->Text1[static_cast<std::size_t>(c.last)]->setFocus();
  QTest::keyClick(page->Text1[static_cast<std::size_t>(c.last)], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[0]);
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[static_cast<std::size_t>(c.last)]);
  EXPECT_TRUE(closeWith(page, ""));
}

INSTANTIATE_TEST_SUITE_P(Pages, StairRing,
                         testing::Values(RingCase{"StepSlab", 0, "Frm_KDK_M1", 19}, RingCase{"Landing", 1, "Frm_KDK_M2", 3},
                                         RingCase{"Reinforcing", 2, "Frm_KDK_M3", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picked group is written whole; the other pages' columns stay.
TEST_F(StairPages, APickedGroupIsWrittenWithItsFourColumns) {
  set("段斜補強定着タイプ", "1");
  set("段斜補強定着記号", "'3'");
  // The two columns set above belong to a group of another page. They are given known values so
  // that a write from this page that touched them would be seen.
  auto* page = open<StairGroupsPage>(1, "Frm_KDK_M2");
  ASSERT_TRUE(page);
  ui::ScriptedDialogs dialogs;
  // F1 on box 3 receives this group; the later double click on box 0 receives the cancel and must
  // change nothing.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"3", "2", "35", "1.5"}));
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  page->Text1[3]->setFocus();
  QTest::keyClick(page->Text1[3], Qt::Key_F1);
  QTest::mouseDClick(page->Text1[0], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[3]->text(), "1.50m");
  // Read before the close, to compare the group whose picker was cancelled with what the close
  // leaves.
  const std::string top = stored("踊通上定着タイプ");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("踊通下継手タイプ"), "3");
  // Type 3 displays the length alone, but the symbol and the multiple picked with it are stored
  // too.
  EXPECT_EQ(stored("踊通下継手記号"), "2");
  EXPECT_EQ(stored("踊通下継手径倍"), "35");
  EXPECT_EQ(stored("踊通下継手長さ"), "1.5");
  EXPECT_EQ(stored("踊通上定着タイプ"), top);
  EXPECT_EQ(stored("段斜補強定着タイプ"), "1");
  EXPECT_EQ(stored("段斜補強定着記号"), "3");
}

// The stair choices: a stored 1 shows the first option, anything else the second, which the
// close then writes.
struct ChoiceCase {
  const char* name;
  int button;
  const char* form;
  const char* column;
  // Which option pair of the page is meant; Frm_KDK_M5 has two, 0 for 二イナ定着数 and 1 for 片イナ定着数.
  int group;
  const char* value;
  // shown is the index of the option, written the value stored for it; the two differ, as option 0
  // stores 1.
  int shown;
  const char* written;
};
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }
class StairChoices : public StairPages, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(StairChoices, ShowAndWrite) {
  const ChoiceCase& c = GetParam();
  set(c.column, c.value);
  auto* page = open<ChoicePage>(c.button, c.form);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options(c.group)->index(), c.shown);
  // A group has two options, so the one not shown is 1 minus the shown one.
  const int other = 1 - c.shown;
  // Labels are numbered through the page, two to a group. For group 1 showing option 0 the black
  // label is 2 and the grey one 3.
  EXPECT_EQ(colour(page->label(2 * c.group + c.shown)), QColor(0, 0, 0));
  EXPECT_EQ(colour(page->label(2 * c.group + other)), QColor(128, 128, 128));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored(c.column), c.written);
}

// The second option is stored differently by page: 0 for the cover, 2 for the two counts. So a
// cover value of 2 turns into 0 on the close, and a count of 0 turns into 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StairChoices,
    testing::Values(ChoiceCase{"cover_one", 3, "Frm_KDK_M4", "上蓋型枠タイプ", 0, "1", 0, "1"},
                    ChoiceCase{"cover_zero", 3, "Frm_KDK_M4", "上蓋型枠タイプ", 0, "0", 1, "0"},
                    ChoiceCase{"cover_null", 3, "Frm_KDK_M4", "上蓋型枠タイプ", 0, "NULL", 1, "0"},
                    ChoiceCase{"cover_two", 3, "Frm_KDK_M4", "上蓋型枠タイプ", 0, "2", 1, "0"},
                    ChoiceCase{"two_side_one", 4, "Frm_KDK_M5", "二イナ定着数", 0, "1", 0, "1"},
                    ChoiceCase{"two_side_zero", 4, "Frm_KDK_M5", "二イナ定着数", 0, "0", 1, "2"},
                    ChoiceCase{"two_side_null", 4, "Frm_KDK_M5", "二イナ定着数", 0, "NULL", 1, "2"},
                    ChoiceCase{"cantilever_null", 4, "Frm_KDK_M5", "片イナ定着数", 1, "NULL", 1, "2"},
                    ChoiceCase{"cantilever_one", 4, "Frm_KDK_M5", "片イナ定着数", 1, "1", 0, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StairPages, ALabelClickChoosesItsOption) {
  set("上蓋型枠タイプ", "0");
  auto* page = open<ChoicePage>(3, "Frm_KDK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("階段基準 上蓋型枠計算"));
  // Label 0 stands for the first option, stored as 1, while the row starts with 0; the click has
  // to move the option, the label colours and, at the close, the column.
  QTest::mouseClick(page->label(0), Qt::LeftButton);
  EXPECT_EQ(page->options()->index(), 0);
  EXPECT_EQ(colour(page->label(1)), QColor(128, 128, 128));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("上蓋型枠タイプ"), "1");
}

TEST_F(StairPages, APageThatCannotLoadOpensNothingAndLeavesTheMenu) {
  // The menu is already open when the row goes, so it is the loading of the page that fails. The
  // menu must stay usable, not be left disabled for a page that never appeared.
  project.exec("DELETE FROM 階段基準");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(open<StairGroupsPage>(2, "Frm_KDK_M3"));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(menu->isEnabled());
}

// A failed write is shown and keeps the page open with its input; the row stays as it was.
TEST_F(StairPages, AFailedWriteKeepsThePageOpenWithItsChoice) {
  const auto before = row();
  auto* page = open<ChoicePage>(4, "Frm_KDK_M5");
  ASSERT_TRUE(page);
  // The copied row decides which option is shown first, so the test reads it and works from there.
  const int shown = page->options(1)->index();
  // Group 1 has labels 2 and 3, and 3 - shown is the one not chosen: label 3 when option 0 is
  // shown, label 2 when option 1 is.
  QTest::mouseClick(page->label(3 - shown), Qt::LeftButton);
  // The SQLite trigger makes an UPDATE of this table fail with the given text, which the message
  // on the close must carry.
  project.exec("CREATE TRIGGER refuse_stairs BEFORE UPDATE ON 階段基準 BEGIN SELECT RAISE(ABORT, 'stairs refused'); END");
  EXPECT_FALSE(closeWith(page, "stairs refused", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  expectSameRow(before, row());
  EXPECT_EQ(page->options(1)->index(), 1 - shown);
  // With the trigger gone the same page can be closed again, and it writes the choice kept from
  // before the failure, without a new click.
  project.exec("DROP TRIGGER refuse_stairs");
  EXPECT_TRUE(closeWith(page, ""));
  // The click moved to the other option: from the first to the second stores 2, from the second to
  // the first stores 1.
  EXPECT_EQ(stored("片イナ定着数"), shown == 0 ? "2" : "1");
}

// What the pages store is what the stairs calculation reads.
TEST_F(StairPages, TheStairsRunReadsWhatThePagesStored) {
  set("片イナ定着数", "NULL");
  auto* lightning = open<ChoicePage>(4, "Frm_KDK_M5");
  ASSERT_TRUE(lightning);
  // Only the first pair is clicked. The second starts from NULL, shows its second option and is
  // written as 2 by the close.
  QTest::mouseClick(lightning->label(0), Qt::LeftButton);
  EXPECT_TRUE(closeWith(lightning, ""));
  settle();
  // The pages are opened one after another, each closed and settled before the next, because the
  // menu is disabled while a page is open.
  auto* cover = open<ChoicePage>(3, "Frm_KDK_M4");
  ASSERT_TRUE(cover);
  QTest::mouseClick(cover->label(0), Qt::LeftButton);
  EXPECT_TRUE(closeWith(cover, ""));
  settle();
  auto* slab = open<StairGroupsPage>(0, "Frm_KDK_M1");
  ASSERT_TRUE(slab);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"2", "", "30", "0.5"}));
  // The picker is started through pickGroup instead of a key or a double click; box 14 holds the
  // 片イナ定着 group.
  slab->pickGroup(14);
  EXPECT_TRUE(closeWith(slab, ""));

  estimator::shell::lookups::StoreyCache storeys;
  // The storeys are loaded from the project before the run is built on them, and the run is built
  // after the three pages have written.
  storeys.KaiKijun_Load(project);
  estimator::calc::stairs::StairsRun run(project, storeys);
  EXPECT_EQ(run.standard("二イナ定着数"), 1);
  // This 2 comes from the untouched pair that started as NULL, so the run sees the written default
  // and not the NULL.
  EXPECT_EQ(run.standard("片イナ定着数"), 2);
  EXPECT_EQ(run.standard("上蓋型枠タイプ"), 1);
  // Type and multiple arrive as the numbers 2 and 30, though the picker handed them over as text.
  EXPECT_EQ(run.standard("片イナ定着タイプ"), 2);
  EXPECT_EQ(run.standard("片イナ定着径倍"), 30);
  EXPECT_EQ(run.standardText("片イナ定着記号"), " ");
}

}  // namespace stair_pages
