// 外構集計表 in the workbook read back: an item's storeys with their subtotals, the blank line and
// the item's total, and a page group per PC division under its heading.
#include <gtest/gtest.h>

#include "tests/estimator/output/excel/workbook_fixture.h"
#include "tests/estimator/output/reports/exterior_fixture.h"

namespace {

using namespace tests::workbook;
using Lines = std::vector<std::vector<std::string>>;

class ExteriorSheet : public WorkbookOn<tests::reports::ExteriorRows> {
 protected:
  void SetUp() override {
    WorkbookOn::SetUp();
    state.settings.flags[36] = true;
  }
  // item, storey, label, concrete caption and quantity, bar size, length and weight
  static Lines rows(const tests::XlsxReadBack& r, int first, int last) {
    Lines out;
    for (int row = first; row <= last; ++row) {
      std::vector<std::string> line;
      for (const char* c : {"A", "B", "C", "D", "E", "I", "J", "K"}) line.push_back(r.value(kSheet, c + std::to_string(row)));
      out.push_back(line);
    }
    return out;
  }
  static constexpr const char* kSheet = "外構集計表";
};

TEST_F(ExteriorSheet, StoreysWithTheirSubtotalsAndTheItemTotal) {
  item(80, 1, 1, "2.5");
  item(80, 1, 3, "12.5", "20");
  item(80, 1, 3, "8", "5", 0, 22);
  item(80, 2, 1, "1.25");
  item(81, 1, 1, "4");
  const fs::path out = dir / "exterior.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, std::vector<std::string>{kSheet});
  EXPECT_EQ(r.value(kSheet, "L1"), "2026/12/28");
  EXPECT_EQ(r.value(kSheet, "O1"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "K6"), "重量 (kg)");
  EXPECT_EQ(rows(r, 7, 17), (Lines{{"塀", "1F", "", "(Fc24)", "2.5", "D13", "20", "12.5"},
                                   {"", "", "", "", "", "D22", "5", "8"},
                                   {"", "", "(計)", "", "2.5", "", "", "20.5"},
                                   {"", "2F", "", "(Fc24)", "1.25", "", "", ""},
                                   {"", "", "(計)", "", "1.25", "", "", ""},
                                   {"", "", "", "", "", "", "", ""},
                                   {"", "", "合計", "", "3.75", "", "", "20.5"},
                                   {"擁壁", "1F", "", "(Fc24)", "4", "", "", ""},
                                   {"", "", "(計)", "", "4", "", "", ""},
                                   {"", "", "", "", "", "", "", ""},
                                   {"", "", "合計", "", "4", "", "", ""}}));
  EXPECT_EQ(r.cell(kSheet, "D9")->edges, ",dotted,dotted,");
  EXPECT_EQ(r.cell(kSheet, "D13")->edges, ",thin,thin,");
}

TEST_F(ExteriorSheet, APageGroupPerPcDivision) {
  item(80, 1, 1, "2");
  item(80, 1, 1, "3", "0", 1);
  const fs::path out = dir / "pc.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.breaks.at(kSheet), "45,90");
  EXPECT_EQ(r.value(kSheet, "A3"), "区分:本体（RC）");
  EXPECT_EQ(r.value(kSheet, "A93"), "区分:本体（合計）");
  EXPECT_EQ(r.value(kSheet, "C100"), "合計");
  EXPECT_EQ(r.value(kSheet, "E100"), "5");
}

// RC and PC mixed: one page group under the division alone, the PC label of each line in C and
// the storey's subtotal and the item's total over both.
TEST_F(ExteriorSheet, RcAndPcMixed) {
  item(80, 1, 1, "2");
  item(80, 1, 1, "3", "0", 1);
  item(80, 2, 1, "1");
  state.settings.pcOption = 1;
  const fs::path out = dir / "mixed.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.breaks.count(kSheet), 0u);
  EXPECT_EQ(r.value(kSheet, "A3"), "区分:本体");
  EXPECT_EQ(rows(r, 7, 14), (Lines{{"塀", "1F", "RC", "(Fc24)", "2", "", "", ""},
                                   {"", "", "PC", "(Fc24)", "3", "", "", ""},
                                   {"", "", "(計)", "", "5", "", "", ""},
                                   {"", "2F", "RC", "(Fc24)", "1", "", "", ""},
                                   {"", "", "(計)", "", "1", "", "", ""},
                                   {"", "", "", "", "", "", "", ""},
                                   {"", "", "合計", "", "6", "", "", ""},
                                   {"", "", "", "", "", "", "", ""}}));
}

// A storey's lines running onto the next page: the item's name comes back on the new page's first
// line only while the item's first storey runs on, the storey's name only on its own first line.
TEST_F(ExteriorSheet, NamesOnTheLineAfterAPageBreak) {
  struct Case {
    bool secondStorey;  // the long storey is the item's second
    const char* item;   // A of the new page's first line
  };
  for (const Case& c : {Case{false, "塀"}, Case{true, ""}}) {
    SCOPED_TRACE(c.secondStorey);
    db.exec("DELETE FROM 外構部位階別集計");
    if (c.secondStorey) item(80, 1, 1, "2");
    for (int d = 0; d < 40; ++d) item(80, c.secondStorey ? 2 : 1, 3, "1", "1", 0, 10 + d);
    const fs::path out = dir / (c.secondStorey ? "second.xlsx" : "first.xlsx");
    ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
    READ_BACK(r, out);
    EXPECT_EQ(r.breaks.at(kSheet), "45");
    EXPECT_EQ(r.value(kSheet, "A52"), c.item);
    EXPECT_EQ(r.value(kSheet, "B52"), "");
    EXPECT_NE(r.value(kSheet, "I52"), "");
  }
}

}  // namespace
