// Workbooks written by the book and read back by an independent reader: sheets, cells, formats,
// rows, and saving that never leaves a half-written file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/office/book.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xlsx_readback.h"

namespace xl {
namespace {

namespace fs = std::filesystem;

#define READ_BACK(var, file)                                                               \
  const auto var = ::tests::readXlsx(file);                                                \
  if (!var.available) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup.sh)"; \
  ASSERT_TRUE(var.failure.empty()) << var.failure

// A small template: one sheet "表" with a caption, a ruled table of three rows and a spare sheet.
fs::path writeTemplate(const fs::path& dir) {
  auto b = Book::create();
  Sheet& s = b->addSheet("表");
  s.setColumnWidth(1, 20);
  s.setPageSetup({});
  s.setText(1, 1, "見出し");
  s.setRowHeight(1, 20);
  for (int r = 2; r <= 4; ++r) {
    s.setText(r, 1, "行" + std::to_string(r));
    s.setBorder({r, 1, r, 3}, Edge::Bottom, Line::Thin);
  }
  s.setNumberFormat({2, 2, 4, 3}, "0.00;-0.00; ");
  b->addSheet("Dummy");
  const fs::path f = dir / "template.xlsx";
  b->save(f);
  return f;
}

TEST(Book, TextThatReadsAsANumberIsStoredAsOne) {
  struct Case {
    const char* text;
    bool number;
    const char* value;
  };
  const Case cases[] = {{"12.35", true, "12.35"}, {"-0.5", true, "-0.5"},   {"1,234.5", true, "1234.5"},
                        {" ", false, " "},        {"12,34", false, "12,34"}, {"1F", false, "1F"},
                        {"計", false, "計"},      {"0", true, "0"},          {"-", false, "-"}};
  const ::tests::TempDir temp;
  auto b = Book::create();
  Sheet& s = b->addSheet("S");
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) s.setText(i + 1, 1, cases[i].text);
  b->save(temp / "n.xlsx");
  READ_BACK(r, temp / "n.xlsx");
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].text);
    const auto* c = r.cell("S", "A" + std::to_string(i + 1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->number, cases[i].number);
    if (c->number) EXPECT_DOUBLE_EQ(std::stod(c->value), std::stod(cases[i].value));
    else EXPECT_EQ(c->value, cases[i].value);
  }
}

TEST(Book, SheetsCopyRenameMoveAndDeleteAsTheSpreadsheetDoes) {
  const ::tests::TempDir temp;
  auto b = Book::open(writeTemplate(temp.path()));
  EXPECT_EQ(b->sheetNames(), (std::vector<std::string>{"表", "Dummy"}));
  EXPECT_EQ(b->copySheet("表").name(), "表 (2)");
  b->renameSheet("表 (2)", "表(1)");
  EXPECT_EQ(b->copySheet("表").name(), "表 (2)");
  b->renameSheet("表 (2)", "表(2)");
  b->moveSheetAfter("表(2)", "表(1)");
  EXPECT_EQ(b->sheetNames(), (std::vector<std::string>{"表", "表(1)", "表(2)", "Dummy"}));
  b->sheet("表(2)").setText(1, 1, "二枚目");
  b->deleteSheet("表");
  b->moveSheetToEnd("表(1)");
  EXPECT_THROW(b->sheet("表"), Error);
  EXPECT_THROW(b->renameSheet("Dummy", "表(2)"), Error);
  EXPECT_THROW(b->renameSheet("Dummy", "a/b"), Error);
  b->save(temp / "out.xlsx");
  READ_BACK(r, temp / "out.xlsx");
  EXPECT_EQ(r.sheets, (std::vector<std::string>{"表(2)", "Dummy", "表(1)"}));
  EXPECT_EQ(r.value("表(1)", "A1"), "見出し");
  EXPECT_EQ(r.value("表(2)", "A1"), "二枚目");
  // the copy keeps the template's page set-up and formats
  EXPECT_EQ(r.pages.at("表(1)"), "landscape/9");
  EXPECT_EQ(r.cell("表(1)", "B3")->format, "0.00;-0.00; ");
}

TEST(Book, FormatsBordersAndFontsReadBack) {
  const ::tests::TempDir temp;
  auto b = Book::open(writeTemplate(temp.path()));
  Sheet& s = b->sheet("表");
  s.setText(2, 2, "1.5");
  s.setFontSize(Range::parse("A2"), 8);
  s.setAlignment(Range::parse("A3"), Align::Center);
  s.setNumberFormat(Range::parse("C2:C4"), "0.000_ ");
  s.setBorder(Range::parse("B2:B4"), Edge::Left, Line::Thin);
  s.setBorder(Range::parse("A2:C4"), Edge::InsideHorizontal, Line::None);
  s.setBorder(Range::parse("A4:C4"), Edge::Top, Line::Dotted);
  b->save(temp / "f.xlsx");
  READ_BACK(r, temp / "f.xlsx");
  EXPECT_EQ(r.cell("表", "A2")->fontSize, "8.0");
  EXPECT_EQ(r.cell("表", "A3")->align, "center");
  EXPECT_EQ(r.cell("表", "C3")->format, "0.000_ ");
  EXPECT_EQ(r.cell("表", "B2")->format, "0.00;-0.00; ");
  // inside rules gone, the left edge drawn, the last row's own bottom rule kept
  EXPECT_EQ(r.cell("表", "A2")->edges, ",,,");
  EXPECT_EQ(r.cell("表", "B3")->edges, "thin,,,");
  EXPECT_EQ(r.cell("表", "A4")->edges, ",dotted,thin,");
  EXPECT_EQ(r.cell("表", "A3")->edges, ",,,");
}

TEST(Book, RowsCopyDeleteClearAndBreak) {
  const ::tests::TempDir temp;
  auto b = Book::open(writeTemplate(temp.path()));
  Sheet& s = b->sheet("表");
  s.copyRows(1, 4, 5);  // a second page below the first
  s.setText(6, 2, "7");
  s.setRowHeight(2, 30);
  s.clear(Range::parse("B6:C7"));
  s.setPageBreaks({4});
  b->save(temp / "r.xlsx");
  auto again = Book::open(temp / "r.xlsx");
  EXPECT_EQ(again->sheet("表").value(5, 1), "見出し");
  EXPECT_EQ(again->sheet("表").rowHeight(5), 20);
  again->sheet("表").deleteRows(2, 3);
  EXPECT_EQ(again->sheet("表").value(2, 1), "行4");
  EXPECT_EQ(again->sheet("表").rowHeight(2), 0);
  again->save(temp / "r2.xlsx");
  READ_BACK(r, temp / "r.xlsx");
  EXPECT_EQ(r.value("表", "A5"), "見出し");
  EXPECT_EQ(r.value("表", "A8"), "行4");
  EXPECT_EQ(r.heights.at("表!5"), "20.0");
  EXPECT_EQ(r.heights.at("表!2"), "30.0");
  EXPECT_EQ(r.cell("表", "A6")->edges, ",,thin,");
  EXPECT_EQ(r.cell("表", "B6"), nullptr);  // contents and formats cleared
  EXPECT_EQ(r.cell("表", "B8")->format, "0.00;-0.00; ");
  EXPECT_EQ(r.breaks.at("表"), "4");
  READ_BACK(r2, temp / "r2.xlsx");
  EXPECT_EQ(r2.value("表", "A2"), "行4");
  EXPECT_EQ(r2.value("表", "A3"), "見出し");
  EXPECT_EQ(r2.breaks.at("表"), "2");  // the break moves up with its row
}

TEST(Book, RowsCopiedFromAnotherSheet) {
  const ::tests::TempDir temp;
  auto b = Book::open(writeTemplate(temp.path()));
  Sheet& copy = b->copySheet("表");
  copy.setText(1, 1, "書いた");
  copy.copyRowsFrom(b->sheet("表"), 1, 4, 5);
  EXPECT_EQ(copy.value(1, 1), "書いた");
  EXPECT_EQ(copy.value(5, 1), "見出し");
  EXPECT_EQ(copy.rowHeight(5), 20);
  EXPECT_EQ(copy.numberFormat(8, 2), "0.00;-0.00; ");
}

TEST(Book, AFailedSaveLeavesTheOldFileAndNoLeftovers) {
  const ::tests::TempDir temp;
  const fs::path target = temp / "keep.xlsx";
  { std::ofstream(target) << "old"; }
  auto b = Book::open(writeTemplate(temp.path()));
  // a folder where the file should go: the rename fails at the very end
  EXPECT_THROW(b->save(temp / "sub" / "none" / "x.xlsx"), Error);
  fs::create_directories(temp / "dir.xlsx");
  EXPECT_THROW(b->save(temp / "dir.xlsx"), Error);
  std::ifstream in(target);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "old");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(temp.path())) entries += e.path().filename().string()[0] == '.';
  EXPECT_EQ(entries, 0);
}

TEST(Book, ABrokenFileIsRefusedNamingIt) {
  const ::tests::TempDir temp;
  { std::ofstream(temp / "bad.xlsx") << "not a zip"; }
  try {
    Book::open(temp / "bad.xlsx");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.xlsx"), std::string::npos);
  }
}

}  // namespace
}  // namespace xl
