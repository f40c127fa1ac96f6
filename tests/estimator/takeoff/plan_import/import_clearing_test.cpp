/*
 * Stores take-off rows, clears them element by element and reads back which rows stay and under
 * which keys. An element is picked by its flag and a destination number, and is then cleared
 * whole, down to its protected rows, or down to the ticked preview rows. For the last way the
 * preview has to be loaded first, its rows marked to keep, and the same rows handed back to the
 * clearing. Loading the columns' preview also fills work tables, which either the clearing or an
 * explicit discard must empty again. The tick buttons' logic is checked on plain rows without a
 * project.
 */
#include "estimator/takeoff/plan_import/import_clearing.h"

#include <gtest/gtest.h>

#include "estimator/plan_link/import/import_driver.h"
#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::takeoff::plan_import {
namespace {

using namespace plan_link::import;  // the element flags

class Clearing : public testing::Test {
 protected:
  // Returns the first column of every row, so a query that needs key and mark together joins them
  // in SQL.
  std::vector<std::string> texts(const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& r : p.conn().query(sql)) out.push_back(platform::db::asText(r[0]));
    return out;
  }
  // Five column lines C1 .. C5, each a header and one storey row.
  void fiveColumnLines() {
    int key = 0;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      p.row("柱拾い", {{"キー", std::to_string(++key)}, {"区分Ｃ９", "C9"}, {"Ｔ", "T"}, {"記号", "X" + n + " Y1"}});
      p.row("柱拾い", {{"キー", std::to_string(++key)}, {"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C" + n}, {"階１", " 1"}, {"階高", " 3000"}});
    }
  }
  tests::ExportProject p;
};

TEST_F(Clearing, KeepProtectedRenumbersWhatStays) {
  // Only 行色属性 255 protects a row. A and D have it; B has no value and C has 0, so both go. The
  // keys 3 and 9 that stay are closed up to 1 and 2, giving "1A" and "2D".
  p.row("壁拾い", {{"キー", "3"}, {"記号", "A"}, {"行色属性", "255"}});
  p.row("壁拾い", {{"キー", "5"}, {"記号", "B"}});
  p.row("壁拾い", {{"キー", "8"}, {"記号", "C"}, {"行色属性", "0"}});
  p.row("壁拾い", {{"キー", "9"}, {"記号", "D"}, {"行色属性", "255"}});
  clearElement(p.conn(), clearingElement(kFlagKabe, 0), ClearMode::KeepProtected);
  EXPECT_EQ(texts("SELECT キー || 記号 FROM 壁拾い ORDER BY キー"), (std::vector<std::string>{"1A", "2D"}));
  // Clearing everything takes the protected rows too.
  clearElement(p.conn(), clearingElement(kFlagKabe, 0), ClearMode::All);
  EXPECT_TRUE(texts("SELECT 記号 FROM 壁拾い").empty());
}

TEST_F(Clearing, TickedColumnLinesStayTheOthersGo) {
  fiveColumnLines();
  const auto& e = clearingElement(kFlagHashira, 0);
  auto preview = loadPreview(p.conn(), e);
  ASSERT_EQ(preview.size(), 5u);
  // Compares only the beginning, since the cell may go on after the grid position.
  EXPECT_EQ(preview[1].cells[0].rfind("X2 Y1", 0), 0u);
  preview[1].keep = preview[3].keep = true;
  clearElement(p.conn(), e, ClearMode::KeepTicked, preview);
  EXPECT_EQ(texts("SELECT trim(記号) FROM 柱拾い ORDER BY キー"), (std::vector<std::string>{"X2 Y1", "C2", "X4 Y1", "C4"}));
  EXPECT_EQ(texts("SELECT キー FROM 柱拾い ORDER BY キー"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(texts("SELECT Key1 FROM 柱拾い1").empty());
}

TEST_F(Clearing, ADroppedPreviewLeavesTheTable) {
  fiveColumnLines();
  const auto& e = clearingElement(kFlagHashira, 0);
  // Called for its effect on the work tables; the rows it returns are not needed here.
  loadPreview(p.conn(), e);
  discardPreview(p.conn(), e);
  EXPECT_TRUE(texts("SELECT Key1 FROM 柱拾い1").empty());
  EXPECT_TRUE(texts("SELECT Key1 FROM 柱拾い2").empty());
  // All ten rows are still there: loading a preview and dropping it leaves the take-off table
  // itself alone.
  EXPECT_EQ(texts("SELECT キー FROM 柱拾い").size(), 10u);
}

// Unlike the walls and columns, these rows are not renumbered, so the gaps left by deleted keys
// remain.
TEST_F(Clearing, MiscEntryGoesItsCommentRowsAndGapsStay) {
  p.row("雑拾いＡ", {{"キー", "1"}, {"部位", "**"}, {"記号", "********"}});
  p.row("雑拾いＡ", {{"キー", "2"}, {"部位", "W "}, {"記号", "W1"}});
  p.row("雑拾いＡ", {{"キー", "3"}, {"部位", "  "}, {"記号", "  "}});
  p.row("雑拾いＡ", {{"キー", "4"}, {"部位", "**"}, {"記号", "********"}});
  p.row("雑拾いＡ", {{"キー", "5"}, {"部位", "C "}, {"記号", "C1"}});
  const auto& e = clearingElement(kFlagMashiuchi, 0);
  auto preview = loadPreview(p.conn(), e);
  ASSERT_EQ(preview.size(), 2u);
  // The first entry starts at W1 and reaches to the row before C1, so it spans keys 2 to 4. The
  // blank row 3 goes with it, but the comment row 4 stays although it lies within the span.
  EXPECT_EQ(preview[0].firstKey, 2);
  EXPECT_EQ(preview[0].lastKey, 4);
  preview[1].keep = true;
  clearElement(p.conn(), e, ClearMode::KeepTicked, preview);
  EXPECT_EQ(texts("SELECT キー FROM 雑拾いＡ ORDER BY キー"), (std::vector<std::string>{"1", "4", "5"}));
}

TEST_F(Clearing, SlabDataRowsWithTheirContinuations) {
  p.row("スラブ拾い", {{"キー", "1"}, {"記号", "S1"}});
  p.row("スラブ拾い", {{"キー", "2"}, {"記号", ""}});
  p.row("スラブ拾い", {{"キー", "3"}, {"記号", "S2"}});
  p.row("礎版拾い", {{"キー", "1"}, {"記号", "FS1"}, {"階", "F "}});
  // Destination 1 means the slab data, which covers two tables in one preview.
  const auto& e = clearingElement(kFlagYuka, 1);
  auto preview = loadPreview(p.conn(), e);
  // Four stored rows make three preview rows, because the slab row without a mark continues S1.
  // The 礎版 row comes first, so the indexes are 0 for FS1, 1 for S1 and 2 for S2.
  ASSERT_EQ(preview.size(), 3u);
  EXPECT_EQ(preview[0].table, "礎版拾い");
  EXPECT_EQ(preview[0].cells[0], "F ");
  preview[0].keep = preview[2].keep = true;
  clearElement(p.conn(), e, ClearMode::KeepTicked, preview);
  // S1 goes together with its continuation, and S2 moves from key 3 to key 1.
  EXPECT_EQ(texts("SELECT キー || trim(記号) FROM スラブ拾い ORDER BY キー"), std::vector<std::string>{"1S2"});
  EXPECT_EQ(texts("SELECT 記号 FROM 礎版拾い").size(), 1u);
}

TEST_F(Clearing, FootingsShowTheShapeOfTheirListRow) {
  p.threeStoreys();
  p.row("基礎リスト", {{"キー", "1"}, {"記号", "F1"}, {"階１", "F "}, {"階２", ""}, {"形状コード", ""}, {"断面短辺１", " 1500"},
                        {"断面長辺１", " 1800"}, {"断面高さ１", " 800"}});
  // F2 is listed for the storeys F to 2, so the take-off row on storey 1 below matches it without
  // naming either end.
  p.row("基礎リスト", {{"キー", "2"}, {"記号", "F2"}, {"階１", "F "}, {"階２", " 2"}, {"形状コード", "G"}});
  p.row("基礎拾い", {{"キー", "1"}, {"記号", "F1"}, {"階", "F "}, {"台数", "  3"}, {"ＳＥＱ", "  10"}});
  p.row("基礎拾い", {{"キー", "2"}, {"記号", "F2"}, {"階", " 1"}, {"左端部タイプ", "C"}, {"芯寸法", "12301"}});
  // No list row has the mark F9, so its shape is ten blanks and its sizes are empty.
  p.row("基礎拾い", {{"キー", "3"}, {"記号", "F9"}, {"階", "F "}});
  const auto& e = clearingElement(kFlagKiso, 0);
  const auto preview = loadPreview(p.conn(), e);
  ASSERT_EQ(preview.size(), 3u);
  EXPECT_EQ(preview[0].cells[3].rfind(" :独立基礎", 0), 0u);
  EXPECT_EQ(preview[1].cells[3].rfind("G:連続基礎", 0), 0u);  // within the list row's range
  EXPECT_EQ(preview[2].cells[3], std::string(10, ' '));
  // The take-off row's own columns and the sizes of its list row, the key before the end types.
  const auto headings = previewHeadings(e);
  // Headings and cells run in parallel; the lookup below relies on the same index for both.
  ASSERT_EQ(headings.size(), preview[0].cells.size());
  const auto cell = [&](std::size_t row, const std::string& heading) {
    for (std::size_t c = 0; c < headings.size(); ++c)
      if (headings[c] == heading) return preview[row].cells[c];
    // A text that no check expects: an empty return would let a missing column pass where "" is
    // expected.
    return std::string("(no such column)");
  };
  EXPECT_EQ(headings[5], "キー");
  EXPECT_EQ(headings.back(), "ＳＥＱ");
  EXPECT_EQ(cell(0, "台数"), "  3");
  EXPECT_EQ(cell(0, "ＳＥＱ"), "  10");
  EXPECT_EQ(cell(0, "断面短辺１"), " 1500");
  EXPECT_EQ(cell(0, "断面長辺１"), " 1800");
  EXPECT_EQ(cell(0, "断面高さ１"), " 800");
  EXPECT_EQ(cell(1, "左端部タイプ"), "C");
  EXPECT_EQ(cell(1, "芯寸法"), "12301");
  // F2 has a list row but no size stored in it, which also shows as empty.
  EXPECT_EQ(cell(1, "断面短辺１"), "");
  EXPECT_EQ(cell(2, "断面短辺１"), "");  // no list row
}

// The slab data are cleared table by table, each told by its own status.
TEST_F(Clearing, SlabDataTellEachTableItClears) {
  // Records the status texts and ignores the row counts.
  struct Told : ClearingProgress {
    void deleting(const std::string& s) override { statuses.push_back(s); }
    void rows(int, int) override {}
    std::vector<std::string> statuses;
  };
  for (ClearMode mode : {ClearMode::All, ClearMode::KeepProtected}) {
    Told told;
    // This test stores no slab rows, and both tables are announced all the same, in the order
    // slab, then 礎版. In the preview that order is the other way round.
    clearElement(p.conn(), clearingElement(kFlagYuka, 1), mode, {}, &told);
    EXPECT_EQ(told.statuses, (std::vector<std::string>{"スラブ拾いデータ削除中", "礎版拾いデータ削除中"})) << static_cast<int>(mode);
  }
}

TEST(TickButtons, UpAndDownStopAtATickedRow) {
  std::vector<PreviewRow> rows(10);
  rows[2].keep = true;
  // Indexes count from 0. Rows 5, 4 and 3 get ticked and the already ticked row 2 ends the run, so
  // rows 2 to 5 are kept and 0 and 1 are not.
  tickUp(rows, 5);
  std::vector<bool> kept;
  for (const auto& r : rows) kept.push_back(r.keep);
  EXPECT_EQ(kept, (std::vector<bool>{false, false, true, true, true, true, false, false, false, false}));
  // Starting on the last row ticks that row alone.
  tickDown(rows, 9);
  EXPECT_TRUE(rows[9].keep);
  EXPECT_FALSE(rows[8].keep);
  std::vector<PreviewRow> none;
  // With no rows at all, index 0 is already out of range, and the call must do nothing.
  tickUp(none, 0);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace estimator::takeoff::plan_import
