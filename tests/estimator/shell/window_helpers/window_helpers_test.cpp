// Window and grid-cell helpers of the screens.
#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>
#include <fstream>

#include "estimator/shell/window_helpers/grid_cells.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "ui/frame/action_registry.h"
#include "ui/frame/screen_registry.h"
#include "ui/grid/grid.h"

namespace estimator::shell::window_helpers {
namespace {

// The length is the width the helpers pad to, and for a key column it also bounds the numbers: 4
// characters reach up to 9999.
ui::CellStyle textCell(int length) {
  ui::CellStyle s;
  s.kind = ui::CellKind::Text;
  s.maxLength = length;
  return s;
}

TEST(CellHelpersTest, PadAndRightAlignToTheCellsLength) {
  ui::Grid g;
  g.setRowCount(2);
  g.setColumnCount(2);
  g.setColumnStyle(1, textCell(5));
  g.setText(1, 1, "12");
  Cell_SpacePad(g, 1, 1);
  EXPECT_EQ(g.text(1, 1), "12   ");
  g.setText(2, 1, "ab ");
  // The trailing blank of "ab " is dropped before aligning, so the two letters get three blanks in
  // front in a cell of 5.
  Cell_RightAlign(g, 2, 1);
  EXPECT_EQ(g.text(2, 1), "   ab");
  g.setText(2, 1, "toolong");
  // Seven characters do not fit the length of 5; both helpers throw instead of cutting the text.
  EXPECT_THROW(Cell_SpacePad(g, 2, 1), std::invalid_argument);
  EXPECT_THROW(Cell_RightAlign(g, 2, 1), std::invalid_argument);
  // A one-character cell.
  Cell_SpacePad(g, 1, 2);
  EXPECT_EQ(g.text(1, 2), " ");
}

// Mode 1 asks for the equal number, mode 0 for the nearest row from the bottom whose number is not
// above the one given.
struct SeekCase {
  const char* label;
  int mode;
  const char* number;
  int row;
};
class RowSeekTest : public ::testing::TestWithParam<SeekCase> {};
TEST_P(RowSeekTest, FindsTheRowOfASequenceNumberFromTheBottom) {
  ui::Grid g;
  g.setRowCount(8);
  g.setColumnCount(2);
  g.setColumnStyle(2, textCell(4));
  // Blank rows lie between the numbers and one number is padded. Seeking 35 in mode 0 goes up past
  // 50 and 40 and stops at 30, row 4.
  const char* seq[] = {"10", "20", "", "30", " 40", "", "50", ""};
  for (int r = 1; r <= 8; ++r) g.setText(r, 2, seq[r - 1]);
  EXPECT_EQ(Row_Seek(g, 2, GetParam().mode, GetParam().number), GetParam().row);
}
// A miss gives row 1, the same as a hit there would, so a caller cannot tell them apart by the
// result. Row 0 comes from a mode that is neither 0 nor 1.
INSTANTIATE_TEST_SUITE_P(Cases, RowSeekTest,
                         ::testing::Values(SeekCase{"exact", 1, "30", 4}, SeekCase{"exactPadded", 1, "40 ", 5},
                                           SeekCase{"exactMissing", 1, "35", 1}, SeekCase{"notAbove", 0, "35", 4},
                                           SeekCase{"notAboveLast", 0, "99", 7}, SeekCase{"belowAll", 0, "5", 1},
                                           SeekCase{"otherMode", 2, "30", 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FreeKeyNoTest, SkipsKeysOfTheTableAndOfTheGrid) {
  ui::Grid g;
  g.setRowCount(3);
  g.setColumnCount(1);
  g.setColumnStyle(1, textCell(4));
  g.setText(1, 1, " 3 ");
  // The padded " 3 " counts as key 3. With 1, 2 and 4 taken by the table, the first free number is
  // 5.
  EXPECT_EQ(Free_KeyNo({1, 2, 4}, g, 1), 5);
  EXPECT_EQ(Free_KeyNo({}, g, 1), 1);
  std::vector<int> all;
  for (int i = 1; i <= 9999; ++i) all.push_back(i);
  // With 1 to 9999 taken, a four-character column has no number left, and 0 reports that.
  EXPECT_EQ(Free_KeyNo(all, g, 1), 0);
}

TEST(WindowHelpersTest, TopMostModesAndThePictureCheck) {
  QWidget w;
  EXPECT_EQ(Form_TopMost(&w, 0, 0, 1), 1);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Form_TopMost(&w, 0, 0, 0), 1);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  // A mode other than 0 and 1 is answered with 0, where the two known modes return 1.
  EXPECT_EQ(Form_TopMost(&w, 0, 0, 2), 0);

  ui::ScreenRegistry screens;
  QWidget errors;
  screens.add("Frm_ErrorList", &errors);
  // The argument runs the other way round from Form_TopMost: 0 puts the error list on top and 1
  // takes it down. The window is found by its registered name.
  ErrList_ZOrder(screens, 0);
  EXPECT_TRUE(errors.windowFlags() & Qt::WindowStaysOnTopHint);
  ErrList_ZOrder(screens, 1);
  EXPECT_FALSE(errors.windowFlags() & Qt::WindowStaysOnTopHint);

  tests::TempDir dir;
  tests::ScriptedPrompt prompt;
  // The temporary stream closes at the end of the statement, so the file is there for the check.
  // It holds one letter and no picture: existence is what counts.
  std::ofstream(dir / "zu.bmp") << "x";
  EXPECT_EQ(Zu_FileChk(dir / "zu.bmp", prompt), 0);
  EXPECT_EQ(Zu_FileChk(dir / "none.bmp", prompt), 1);
  // One message after two calls shows that the existing file was passed silently.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text,
            (dir / "none.bmp").string() + " ファイルが存在しないため図表示できません。正しくインストールしてください。");
}

// Every item of a menu table is shown as the table says, whatever it is: a command, a separator,
// a sub-menu (with all it holds) and an item inside a shown sub-menu.
TEST(MenuBuilderTest, EveryItemIsShownAsItsTableSays) {
  const std::vector<menus::MenuItemDef> table = {
      {"mnu_Shown", "Shown", "mnu_Shown"},
      {"mnu_Hidden", "Hidden", "mnu_Hidden", "", false},
      {"mnu_Rule", ""},
      {"mnu_HiddenRule", "", "", "", false},
      {"mnu_Sub", "Sub", "", "", true, {{"mnu_Sub(0)", "In", "mnu_Sub(0)"}, {"mnu_Sub(1)", "Out", "mnu_Sub(1)", "", false}}},
      {"mnu_HiddenSub", "Hidden sub", "", "", false, {{"mnu_HiddenSub(0)", "In", "mnu_HiddenSub(0)"}}},
  };
  QMenu menu;
  ui::ActionRegistry actions;
  addMenuItems(&menu, table, actions, {[](const QString&) {}});
  // The lambda gets itself as an argument to descend into sub-menus. It returns void because
  // ASSERT_TRUE leaves by a plain return, which ends just the current level.
  const auto expect = [&](const auto& self, const std::vector<menus::MenuItemDef>& items) -> void {
    for (const menus::MenuItemDef& i : items) {
      const QString name = QString::fromUtf8(i.name.data(), static_cast<qsizetype>(i.name.size()));
      ASSERT_TRUE(actions.contains(name)) << i.name;
      EXPECT_EQ(actions.action(name)->isVisible(), i.visible) << i.name;
      self(self, i.items);
    }
  };
  expect(expect, table);
  QStringList shown;
  // Looks at the top level alone, so "In" is missing from the result although its own action is
  // visible.
  for (QAction* a : menu.actions())
    if (a->isVisible() && !a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), "Shown|Sub");
}

TEST(DiskFreeChkTest, MegabytesOf1024000Bytes) {
  tests::ScriptedPrompt prompt;
  auto bytes = [](std::uintmax_t n) { return [n](const std::filesystem::path&) { return std::optional(n); }; };
  Disk_FreeChk("/srv", 10, prompt, bytes(10240000));  // exactly 10
  EXPECT_TRUE(prompt.shown.empty());
  Disk_FreeChk("/srv", 10, prompt, bytes(10485759));  // 10.24: still 10 whole and a bit
  EXPECT_TRUE(prompt.shown.empty());
  // 10485759 / 1024000 is about 10.24, which is short of 11, so the message appears.
  Disk_FreeChk("/srv", 11, prompt, bytes(10485759));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "/srvﾄﾞﾗｲﾌﾞに11MB以上のﾃﾞｨｽｸ空領域が必要です");
  // An empty result means the free space could not be read; that has its own message, whatever
  // size was asked for.
  Disk_FreeChk("/srv", 1, prompt, [](const std::filesystem::path&) { return std::optional<std::uintmax_t>(); });
  EXPECT_EQ(prompt.shown.back().text, "ﾃﾞｨｽｸ領域ﾁｪｯｸｴﾗｰ");
}

}  // namespace
}  // namespace estimator::shell::window_helpers
