// The tag colour's record rows, the sheets it paints, the frame's error texts and the printer
// dialog.
#include <gtest/gtest.h>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/frame/printer_setup.h"
#include "estimator/app/frame/tag_colour.h"
#include "platform/db/error.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"

namespace estimator::app::frame {
namespace {

// Checks the frame's helper functions without opening a frame or a project. The record height is
// tested from a table of cases, where a small grid is filled with keys and measured; the sheet
// titles, error texts and printer choice are checked by direct calls, with the printer dialog
// answered from a script.
struct RecordCase {
  const char* label;
  std::vector<std::pair<QString, QString>> keys;  // columns 1 and 2 of each row
  int rows;
};
class RowsPerRecordTest : public ::testing::TestWithParam<RecordCase> {};
TEST_P(RowsPerRecordTest, DistanceToTheNextRowWithRowOnesKey) {
  ui::Grid g;
  g.setColumnCount(3);
  g.setRowCount(int(GetParam().keys.size()));
  for (std::size_t i = 0; i < GetParam().keys.size(); ++i) {
    // The vector counts from 0 and the grid's rows from 1, hence the + 1.
    g.setText(int(i) + 1, 1, GetParam().keys[i].first);
    g.setText(int(i) + 1, 2, GetParam().keys[i].second);
  }
  EXPECT_EQ(rowsPerRecord(g), GetParam().rows);
}
// In the one-character case columns 1 and 2 are joined: "C1" comes back in row 3, giving 3 - 1 =
// 2, where column 1 alone would give 1. "AB" is long enough by itself, so "x" and "y" do not
// matter. Without a repeat the height is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowsPerRecordTest,
    ::testing::Values(RecordCase{"twoRowRecords", {{"C1", ""}, {"", ""}, {"C1", ""}, {"", ""}}, 2},
                      RecordCase{"oneCharacterKeyUsesTwoColumns", {{"C", "1"}, {"C", "2"}, {"C", "1"}}, 2},
                      RecordCase{"threeRows", {{"AB", "x"}, {"", ""}, {"", ""}, {"AB", "y"}}, 3},
                      RecordCase{"noRepeat", {{"C1", ""}, {"C2", ""}}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TagColourTest, PaintsListAndTakeOffSheetsOnly) {
  EXPECT_TRUE(takesTagColour("C1 柱リスト"));
  EXPECT_TRUE(takesTagColour("C9 柱拾い"));
  EXPECT_TRUE(takesTagColour("Z9 雑拾い２"));
  EXPECT_FALSE(takesTagColour("物件概要１"));
  EXPECT_FALSE(takesTagColour("柱基準"));
}

TEST(FrameErrorTextTest, NumberedTexts) {
  using platform::db::Error;
  using platform::db::ErrorKind;
  EXPECT_EQ(frameErrorText(Error(ErrorKind::NoRow, "x")), "レコードが見つかりません (3021)");
  EXPECT_EQ(frameErrorText(Error(ErrorKind::Closed, "x")), "オブジェクトは閉じています (3704)");
  EXPECT_EQ(frameErrorText(Error(ErrorKind::DbUnavailable, "x")), "データはデタッチ状態です (3709)");
  EXPECT_EQ(frameErrorText(Error(ErrorKind::Sql, "x", 11)), "ファイルが破損している可能性があります (11)");
  // An exception that is not a database error has no number, so the text ends in 0.
  EXPECT_EQ(frameErrorText(std::runtime_error("x")), "ファイルが破損している可能性があります (0)");
}

TEST(PrinterSetupTest, TheChosenPrinterBecomesCurrentCancelKeepsIt) {
  ui::ScriptedDialogs dialogs;
  CurrentPrinter p{"PRN-A", {"PRN-A", "Office-B"}};
  // The dialog answers in capitals; the name kept is the spelling from the printer list.
  dialogs.expectPrinter(QStringLiteral("OFFICE-B"));
  EXPECT_EQ(Printer_Setup("Frm_Print", p), -1);
  EXPECT_EQ(p.name, "Office-B");
  // A cancelled dialog returns 0 instead of -1 and leaves the printer chosen before.
  dialogs.expectPrinter(std::nullopt);
  EXPECT_EQ(Printer_Setup("Frm_PageSelect", p), 0);
  EXPECT_EQ(p.name, "Office-B");
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

}  // namespace
}  // namespace estimator::app::frame
