// ＰＣ集計表 in the workbook read back: the marks' blocks, the storey subtotals and the element's
// total with their weight sums, an element a page, a block cut by a page naming its mark again,
// rebar in metres without weights and a zero shown left empty.
#include <gtest/gtest.h>

#include "tests/estimator/output/excel/workbook_fixture.h"

namespace xl = platform::office;

namespace {

using namespace tests::workbook;

class PcSheet : public Workbook {
 protected:
  void SetUp() override {
    Workbook::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 1}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 1, 0), (7, '大梁', 2, 1)");
    floor(2, "2F");
    floor(3, "3F");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 22, 3.04)");
    unit(1);
    state.settings.flags[25] = true;
  }
  void unit(int rebarUnit) {
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分, 鉄筋集計単位) VALUES (1, 0, ?)", {platform::db::val(rebarUnit)});
  }
  // A PC row of 計算, two units of mark 1: element, storey, kind (1 concrete "A", 3 bars of
  // material 1), diameter, quantity.
  void add(int element, int storey, int kind, int diameter, const char* quantity) {
    using platform::db::val;
    const char* column = kind == 1 ? "コンクリート数量" : "鉄筋数量";
    const char* key = kind == 1 ? "コンクリート強度" : "材種コード";
    db.exec(std::string("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, ") + key +
                ", 鉄筋タイプ, 鉄筋径, " + column +
                ", 躯体区分コード, PC区分コード, 通り倍数, プルーフＳＥＱ, 資料拾い) VALUES (?, ?, ?, 0, '1', ?, 0, ?, 0, ?, ?, 1, 1, 2, '0001', 0)",
            {val(++serial_), val(element), val(storey), val(kind), val(std::string(kind == 1 ? "A" : "1")), val(diameter),
             val(platform::numeric::Currency::parse(quantity))});
  }
  static std::vector<std::vector<std::string>> rows(const tests::XlsxReadBack& r, int first, int last) {
    std::vector<std::vector<std::string>> out;
    for (int row = first; row <= last; ++row) {
      std::vector<std::string> line;
      for (const char* c : {"A", "B", "C", "E", "I", "J", "K"}) line.push_back(r.value(kSheet, c + std::to_string(row)));
      out.push_back(line);
    }
    return out;
  }
  static constexpr const char* kSheet = "ＰＣ集計表";
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(PcSheet, MarksSubtotalsAndTheElementTotalWithTheWeightSums) {
  add(6, 2, 1, 0, "2");
  add(6, 2, 3, 13, "10");
  add(6, 2, 3, 22, "5");
  add(6, 3, 3, 13, "20");
  const fs::path out = dir / "pc.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, std::vector<std::string>{kSheet});
  EXPECT_EQ(r.value(kSheet, "L1"), "2026/12/28");
  EXPECT_EQ(r.value(kSheet, "O1"), "PAGE-   1");
  EXPECT_EQ(r.value(kSheet, "A4"), "柱");
  EXPECT_EQ(r.value(kSheet, "K5"), "重量 (kg)");
  // 10 m × 0.995, 5 m × 3.04, 20 m × 0.995; the total's D13 is what the subtotals show, added
  EXPECT_EQ(rows(r, 6, 16), (Lines{{"2F", "C1", "2", "2", "D13", "10", "9.95"},
                                   {"", "", "", "", "D22", "5", "15.2"},
                                   {"", "** 2F階計 **", "2", "2", "D13", "10", "9.95"},
                                   {"", "", "", "", "D22", "5", "15.2"},
                                   {"", "", "", "", "** 計 **", "", "25.15"},
                                   {"3F", "C1", "2", "", "D13", "20", "19.9"},
                                   {"", "** 3F階計 **", "2", "", "D13", "20", "19.9"},
                                   {"", "", "", "", "** 計 **", "", "19.9"},
                                   {"", "** 合計 **", "4", "2", "D13", "30", "29.85"},
                                   {"", "", "", "", "D22", "5", "15.2"},
                                   {"", "", "", "", "** 計 **", "", "45.05"}}));
  EXPECT_TRUE(r.cell(kSheet, "C6")->number);
  EXPECT_EQ(r.cell(kSheet, "B8")->align, "right");
  EXPECT_EQ(r.cell(kSheet, "A8")->edges, "thin,thin,,");  // the rule under the block above
}

// A mark is labelled with the element's letters as they are stored (a one-letter code keeps its
// blank), then the mark.
TEST_F(PcSheet, LabelKeepsStoredLetters) {
  add(6, 2, 1, 0, "2");
  for (const auto& [letters, label] : std::vector<std::pair<std::string, std::string>>{{"C ", "C 1"}, {"C", "C1"}, {"CW", "CW1"}}) {
    names.assign({{6, letters, "柱", 1, 0}, {7, "G", "大梁", 2, 1}});
    const fs::path out = dir / "letters.xlsx";
    const auto o = write(out);
    ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
    READ_BACK(r, out);
    EXPECT_EQ(r.value(kSheet, "B6"), label) << "[" << letters << "]";
  }
}

// An unnamed division is headed "区分:" while the project has more than one division chosen, also
// when the range prints only that one, as the printout heads it.
TEST_F(PcSheet, AnUnnamedDivisionOfSeveralIsHeaded) {
  db.exec("UPDATE 物件概要３躯体区分 SET 躯体区分名称 = '' WHERE 躯体区分コード = 1");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, 'B', 1)");
  state.divisionCount = 2;
  state.settings.divisionRange = 1;
  state.settings.divisionFrom = 1;
  state.settings.divisionTo = 1;
  add(6, 2, 1, 0, "2");
  const fs::path out = dir / "unnamed.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.value(kSheet, "A3"), "区分:");
}

TEST_F(PcSheet, EachElementOnItsOwnPageABlockCutByAPageNamedAgain) {
  db.exec("BEGIN");
  for (int d = 1; d <= 40; ++d) add(6, 2, 3, d, "1");
  db.exec("COMMIT");
  add(7, 2, 1, 0, "1");
  unit(2);
  const fs::path out = dir / "pages.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.value(kSheet, "I42"), "D37");
  EXPECT_EQ(r.value(kSheet, "A51"), "柱");  // the headings of page 2
  EXPECT_EQ(rows(r, 53, 53), (Lines{{"2F", "C1", "2", "", "D38", "1", ""}}));
  // metres: no weight caption, no weights; lengths still show
  EXPECT_EQ(r.value(kSheet, "K5"), "");
  EXPECT_EQ(r.value(kSheet, "K6"), "");
  // 大梁 from the page after 柱's last
  // 柱: 40 lines of the mark, 41 of the subtotal and of the total on four pages
  EXPECT_EQ(r.breaks.at(kSheet), "47,94,141,188");
  EXPECT_EQ(r.value(kSheet, "A192"), "大梁");
  EXPECT_EQ(r.value(kSheet, "B194"), "G1");
}

// 1 mm of D13: length and weight round to zero and are left empty, the size stays.
TEST_F(PcSheet, AZeroShownIsLeftEmpty) {
  add(6, 2, 3, 13, "0.001");
  const fs::path out = dir / "zero.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(rows(r, 6, 6), (Lines{{"2F", "C1", "2", "", "D13", "", ""}}));
  EXPECT_EQ(r.cell(kSheet, "J6")->format, "0.00_ ");
}

// A concrete quantity that rounds to zero still shows, as the printout shows it; the subtotal's
// and the total's too.
TEST_F(PcSheet, AQuantityThatRoundsToZeroStillShows) {
  add(6, 2, 1, 0, "0.001");
  const fs::path out = dir / "small.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  for (const char* cell : {"E6", "E7", "E8"}) {
    EXPECT_EQ(r.value(kSheet, cell), "0") << cell;
    EXPECT_EQ(r.cell(kSheet, cell)->format, "0.00_ ") << cell;
  }
}

// One storey of n sizes in metres takes n lines, n + 1 of the subtotal and n + 1 of the total,
// 37 a page: 17,192 sizes fill 1,394 pages exactly and are written, one more size is refused by
// the sizing pass with nothing written.
TEST_F(PcSheet, ThePageLimit) {
  unit(2);
  db.exec("BEGIN");
  for (int d = 1; d <= 17193; ++d) add(6, 2, 3, d, "1");
  db.exec("COMMIT");
  const auto book = refusedThenWritten(kSheet, [&] { db.exec("DELETE FROM 計算 WHERE 鉄筋径 = 17193"); });
  ASSERT_TRUE(book);
  xl::Sheet& s = book->sheet(kSheet);
  EXPECT_EQ(s.value(1393 * 47 + 1, 15), "PAGE-1394");
  EXPECT_FALSE(s.value(1393 * 47 + 42, 9).empty());  // the last page filled to its last line
  EXPECT_EQ(s.value(1394 * 47 + 6, 9), "");
}

}  // namespace
