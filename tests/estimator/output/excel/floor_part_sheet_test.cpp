// 階別部位別集計表 in the workbook read back: an element's lines side by side and the storey's
// 合計, a page group per PC division or RC and PC mixed, and a storey that runs onto a second page
// with its element named again.
#include <gtest/gtest.h>

#include "tests/estimator/output/excel/workbook_fixture.h"

namespace {

using namespace tests::workbook;

class FloorPartSheet : public Workbook {
 protected:
  void SetUp() override {
    Workbook::SetUp();
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 1, 0), (6, '柱', 2, 0), (9, 'スラブ', 3, 1)");
    floor(2, "1");
    floor(3, "2");
    state.settings.flags[24] = true;
  }
  // A row of 部位階別集計: element, storey, kind, key (concrete strength, formwork kind or bar size).
  void add(int element, int storey, int kind, const std::string& key, const char* quantity, int pc = 0) {
    using platform::db::val;
    db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, "
            "鉄筋径, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, 1, ?)",
            {val(element), val(storey), val(kind), val(++serial_), val(kind == 1 ? key : std::string()),
             val(kind == 2 ? key : std::string()), val(kind == 3 ? std::string("1") : std::string()),
             val(kind == 3 ? std::stoi(key) : 0), val(platform::numeric::Currency::parse(quantity)),
             val(platform::numeric::Currency::parse(kind == 3 ? "100" : "0")), val(pc)});
  }
  // The texts of the cells of columns `cols` in rows first to last.
  static std::vector<std::vector<std::string>> rows(const tests::XlsxReadBack& r, int first, int last, const std::string& cols) {
    std::vector<std::vector<std::string>> out;
    for (int row = first; row <= last; ++row) {
      std::vector<std::string> line;
      for (char c : cols) line.push_back(r.value(kSheet, std::string(1, c) + std::to_string(row)));
      out.push_back(line);
    }
    return out;
  }
  static constexpr const char* kSheet = "階別部位別集計表";
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(FloorPartSheet, AnElementTakesTheLinesOfItsLongestKind) {
  add(6, 2, 1, "A", "2");
  add(6, 2, 1, "B", "1");
  add(6, 2, 2, "1", "10");
  for (const char* d : {"10", "13", "16"}) add(6, 2, 3, d, "0.5");
  add(9, 2, 1, "A", "3");
  const fs::path out = dir / "floor.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, std::vector<std::string>{kSheet});
  EXPECT_EQ(r.value(kSheet, "K1"), "2026/12/28");
  EXPECT_EQ(r.value(kSheet, "N1"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "A5"), "階:1");
  EXPECT_EQ(r.value(kSheet, "A4"), "");
  EXPECT_EQ(r.value(kSheet, "C6"), "コンクリート（m3）");
  EXPECT_EQ(r.value(kSheet, "J6"), "重量 (ｔ)");
  EXPECT_EQ(rows(r, 7, 11, "ACDFHJ"), (Lines{{"柱", "(Fc24)", "2", "10", "D10", "0.5"},
                                            {"", "", "1", "", "D13", "0.5"},
                                            {"", "", "", "", "D16", "0.5"},
                                            {"スラブ", "(Fc24)", "3", "", "", ""},
                                            {"合計", "", "6", "10", "", "1.5"}}));
  EXPECT_EQ(r.cell(kSheet, "I7")->value, "100");
  EXPECT_EQ(r.cell(kSheet, "D7")->format, "0.00_ ");
  EXPECT_EQ(r.cell(kSheet, "A11")->edges, "thin,thin,thin,");
  EXPECT_EQ(r.cell(kSheet, "J9")->edges, ",,,thin");
  EXPECT_EQ(r.value(kSheet, "N11"), "");  // no joints: the zero total is empty
}

TEST_F(FloorPartSheet, PcDivisionsAsPageGroupsOrMixed) {
  add(6, 2, 1, "A", "2", 0);
  add(6, 2, 1, "A", "1", 1);
  add(9, 2, 1, "A", "4", 0);
  {
    const fs::path out = dir / "groups.xlsx";
    ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
    READ_BACK(r, out);
    EXPECT_EQ(r.breaks.at(kSheet), "45,90");
    EXPECT_EQ(r.value(kSheet, "A4"), "分類:RC");
    EXPECT_EQ(r.value(kSheet, "A49"), "分類:PC");
    EXPECT_EQ(r.value(kSheet, "A94"), "分類:合計");
    EXPECT_EQ(r.value(kSheet, "A97"), "柱");
    EXPECT_EQ(r.value(kSheet, "D97"), "3");
    EXPECT_EQ(r.value(kSheet, "N91"), "PAGE-   3");
  }
  state.settings.pcOption = 1;
  const fs::path out = dir / "mixed.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.value(kSheet, "A4"), "");
  // the PC part of the column: a blank name and its label; a blank line before the next element
  EXPECT_EQ(rows(r, 7, 11, "ABD"), (Lines{{"柱", "RC", "2"}, {" ", "PC", "1"}, {"", "", ""}, {"スラブ", "RC", "4"}, {"合計", "", "7"}}));
}

TEST_F(FloorPartSheet, ALongStoreyGoesOnWithTheElementNamedAgain) {
  for (int d = 1; d <= 45; ++d) add(6, 2, 3, std::to_string(d), "0.1");
  db.exec("INSERT INTO 計算情報 (キー, 鉄筋集計単位) VALUES (1, 2)");
  const fs::path out = dir / "long.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.value(kSheet, "H43"), "D37");
  EXPECT_EQ(r.cell(kSheet, "A44")->edges, ",thin,,");  // the rule where the page breaks
  EXPECT_EQ(r.value(kSheet, "A50"), "階:1");
  EXPECT_EQ(r.value(kSheet, "A52"), "柱");
  EXPECT_EQ(r.value(kSheet, "H52"), "D38");
  EXPECT_EQ(r.value(kSheet, "A60"), "合計");
  // metres: no weights, no weight caption; lengths still show
  EXPECT_EQ(r.value(kSheet, "J6"), "");
  EXPECT_EQ(r.value(kSheet, "J7"), "");
  EXPECT_EQ(r.value(kSheet, "J60"), "");
  EXPECT_EQ(r.value(kSheet, "I7"), "100");
}

// An unnamed division is headed "区分:" while the project has more than one division chosen, also
// when the range prints only that one: the heading counts the chosen divisions, as the printout's.
TEST_F(FloorPartSheet, AnUnnamedDivisionOfSeveralIsHeaded) {
  db.exec("UPDATE 物件概要３躯体区分 SET 躯体区分名称 = '' WHERE 躯体区分コード = 1");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, 'B', 1)");
  state.divisionCount = 2;
  state.settings.divisionRange = 1;
  state.settings.divisionFrom = 1;
  state.settings.divisionTo = 1;
  add(6, 2, 1, "A", "2");
  const fs::path out = dir / "unnamed.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.value(kSheet, "A3"), "区分:");
}

// Only an exact zero is left empty (the joints' total here); a quantity that rounds to zero still
// shows, as the printout shows it.
TEST_F(FloorPartSheet, OnlyAnExactZeroIsLeftEmpty) {
  add(6, 2, 1, "A", "1");
  add(6, 2, 2, "1", "0.004");
  add(6, 2, 3, "13", "0.0049");
  const fs::path out = dir / "zeros.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(rows(r, 7, 8, "ADFJN"), (Lines{{"柱", "1", "0", "0", ""}, {"合計", "1", "0", "0", ""}}));
  EXPECT_EQ(r.cell(kSheet, "F7")->format, "0.00_ ");
}

// Two elements of one name on a storey, RC and PC apart: each line names its element.
TEST_F(FloorPartSheet, ElementsOfOneNameAreEachNamed) {
  db.exec("UPDATE 部位名称 SET 変更名称 = '柱' WHERE 部位コード = 9");
  add(6, 2, 1, "A", "2");
  add(9, 2, 1, "A", "3");
  const fs::path out = dir / "names.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(rows(r, 7, 9, "AD"), (Lines{{"柱", "2"}, {"柱", "3"}, {"合計", "5"}}));
}

// A storey a page: 1,457 pages are refused by the sizing pass with nothing written, 1,456 written.
TEST_F(FloorPartSheet, ThePageLimit) {
  db.exec("BEGIN");
  add(6, 2, 1, "A", "1");
  add(6, 3, 1, "A", "1");
  for (int storey = 4; storey <= 1458; ++storey) {
    floor(storey, "S" + std::to_string(storey));
    add(6, storey, 1, "A", "1");
  }
  db.exec("COMMIT");
  const auto book = refusedThenWritten(kSheet, [&] { db.exec("DELETE FROM 部位階別集計 WHERE 階コード = 1458"); });
  ASSERT_TRUE(book);
  EXPECT_EQ(book->sheet(kSheet).value(1455 * 45 + 1, 14), "PAGE-1456");
  EXPECT_EQ(book->sheet(kSheet).value(1455 * 45 + 5, 1).substr(0, 4), "階:");
  EXPECT_EQ(book->sheet(kSheet).value(1456 * 45 + 5, 1), "");
}

}  // namespace
