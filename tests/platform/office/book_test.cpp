// Workbooks written by the book and read back by an independent reader: sheets, cells, formats,
// rows, and saving that never leaves a half-written file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/office/book.h"
#include "platform/office/leftovers.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/xlsx_readback.h"

namespace platform::office {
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

// A sheet laid down page by page, each page finished as the next begins, saves the package the
// same sheet held whole saves (every part alike), saves again after more rows, and refuses to
// read, change, delete or copy a row that has left memory.
TEST(Book, FinishedRowsSaveAsTheWholeSheetDoes) {
  const ::tests::TempDir temp;
  const fs::path templ = writeTemplate(temp.path());
  const auto lay = [&](bool finish, int pages) {
    auto b = Book::open(templ);
    Sheet& s = b->copySheet("表");
    for (int p = 0; p < pages; ++p) {
      const int top = p * 4;
      if (p > 0) s.copyRowsFrom(b->sheet("表"), 1, 4, top + 1);
      s.setText(top + 2, 2, std::to_string(p) + ".25");
      s.setText(top + 3, 3, "頁" + std::to_string(p));
      s.setBorder({top + 4, 1, top + 4, 3}, Edge::Bottom, Line::None);
      if (p % 3 == 2) s.setRowHeight(top + 3, 18);
      if (finish && p > 0 && p % 2 == 0) s.finishRows(top);
    }
    s.setPageBreaks({4, 8});
    return b;
  };
  auto whole = lay(false, 7);
  auto paged = lay(true, 7);
  Sheet& s = paged->sheet("表 (2)");
  EXPECT_EQ(s.cellCount(), whole->sheet("表 (2)").cellCount());
  EXPECT_EQ(s.lastRow(), 29);  // the last bottom rule taken away clears the top of the row below
  paged->save(temp / "paged.xlsx");
  whole->save(temp / "whole.xlsx");
  EXPECT_EQ(partsDigest(temp / "paged.xlsx", ""), partsDigest(temp / "whole.xlsx", ""));
  // rows 1 to 24 are out: each use of one is refused, the sheet's own rows after them are not
  EXPECT_THROW(s.value(24, 1), Error);
  EXPECT_THROW(s.setText(3, 1, "x"), Error);
  EXPECT_THROW(s.setBorder({25, 1, 25, 1}, Edge::Top, Line::None), Error);  // clears row 24's bottom too
  EXPECT_THROW(s.deleteRows(20, 26), Error);
  EXPECT_THROW(s.copyRows(1, 4, 40), Error);
  EXPECT_THROW(paged->copySheet("表 (2)"), Error);
  EXPECT_EQ(s.value(26, 2), "6.25");
  // finished to a row past the last: rows after it stay unwritten until set
  for (auto* b : {whole.get(), paged.get()}) b->sheet("表 (2)").setText(31, 1, "後");
  s.finishRows(30);
  EXPECT_EQ(s.lastRow(), 31);
  s.finishRows(40);
  EXPECT_EQ(s.lastRow(), 31);
  EXPECT_EQ(s.cellCount(), whole->sheet("表 (2)").cellCount());
  paged->save(temp / "paged.xlsx");
  whole->save(temp / "whole.xlsx");
  EXPECT_EQ(partsDigest(temp / "paged.xlsx", ""), partsDigest(temp / "whole.xlsx", ""));
  READ_BACK(r, temp / "paged.xlsx");
  EXPECT_EQ(r.value("表 (2)", "C27"), "頁6");
  EXPECT_EQ(r.value("表 (2)", "A31"), "後");
  EXPECT_EQ(r.heights.at("表 (2)!11"), "18.0");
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

TEST(Book, BookNamesSurviveASaveAndTheDigestSeesAnyRewrittenPart) {
  const ::tests::TempDir temp;
  const fs::path f = writeTemplate(temp.path());
  auto b = Book::open(f);
  b->save(temp / "plain.xlsx");
  const std::string before = partsDigest(temp / "plain.xlsx", "xl/workbook.xml");
  b->setDefinedName("印", "\"1 x\"");
  b->setDefinedName("別", "表!$A$1");
  const fs::path marked = temp / "marked.xlsx";
  b->save(marked);
  // only the workbook part holds the names
  EXPECT_EQ(partsDigest(marked, "xl/workbook.xml"), before);
  EXPECT_NE(partsDigest(marked, ""), partsDigest(temp / "plain.xlsx", ""));
  auto again = Book::open(marked);
  EXPECT_EQ(again->definedName("印"), "\"1 x\"");
  EXPECT_EQ(again->definedName("別"), "表!$A$1");
  EXPECT_EQ(again->definedName("無"), "");
  again->setDefinedName("印", "");
  again->sheet("表").setText(2, 2, "1");
  again->save(marked);
  EXPECT_EQ(Book::open(marked)->definedName("印"), "");
  EXPECT_EQ(Book::open(marked)->definedName("別"), "表!$A$1");
  EXPECT_NE(partsDigest(marked, "xl/workbook.xml"), before);
  READ_BACK(r, marked);
  EXPECT_EQ(r.value("表", "B2"), "1");
  { std::ofstream(temp / "bad.xlsx") << "not a zip"; }
  EXPECT_THROW(partsDigest(temp / "bad.xlsx", ""), Error);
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

// Packages whose directory gives an entry sizes the file cannot hold (tests/fixtures/office): refused
// naming the file before anything of that size is taken, by the reader and by the digest; the
// same package with true sizes reads.
TEST(Book, AnEntryLargerThanItsPackageCanHoldIsRefusedNamingTheFile) {
  const fs::path dir = fs::path(VUDADI_SOURCE_DIR) / "tests" / "fixtures" / "office";
  EXPECT_EQ(Book::open(dir / "sound.xlsx")->sheet("表").value(1, 1), "見出し");
  EXPECT_FALSE(partsDigest(dir / "sound.xlsx", "").empty());
  for (const char* name : {"entry_claims_4gb.xlsx", "entry_packed_beyond_file.xlsx"}) {
    SCOPED_TRACE(name);
    for (int reader = 0; reader < 2; ++reader) {
      try {
        if (reader == 0) {
          Book::open(dir / name);
        } else {
          partsDigest(dir / name, "");
        }
        ADD_FAILURE() << "read";
      } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir / name).string()), std::string::npos) << e.what();
      }
    }
  }
}

// The hidden entries of a folder (a save's pieces start with ".").
std::vector<std::string> hiddenIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') out.push_back(e.path().filename().string());
  return out;
}

// A save killed at each of its writes leaves at most its hidden pieces and never a partial book
// under the real name; the next save in that folder sweeps them and leaves only the books.
TEST(Book, AKilledSaveLeavesNothingTheNextSaveDoesNotSweep) {
  for (const char* point : {"book.save.parts", "book.save.sheet", "book.save.sheet#2", "book.save.packed", "book.save.renamed"}) {
    SCOPED_TRACE(point);
    const ::tests::TempDir temp;
    const fs::path out = temp / "集計.xlsx";
    auto book = Book::create();
    book->addSheet("表").setText(1, 1, "見出し");
    book->addSheet("次").setText(1, 1, "続き");
    ASSERT_EQ(::tests::runKilledAt(point, [&] { book->save(out); }), ::tests::ChildEnd::Killed);
    if (fs::exists(out)) {
      EXPECT_EQ(Book::open(out)->sheet("表").value(1, 1), "見出し") << "a whole book or none";
    }
    EXPECT_FALSE(hiddenIn(temp.path()).empty()) << "the kill left its pieces";
    book->save(temp / "next.xlsx");
    EXPECT_TRUE(hiddenIn(temp.path()).empty()) << ::testing::PrintToString(hiddenIn(temp.path()));
    EXPECT_EQ(Book::open(temp / "next.xlsx")->sheet("次").value(1, 1), "続き");
  }
}

// What the sweep leaves: pieces of a running process, of another computer, of an older build's
// naming, links (and what they point to).
TEST(Book, TheSweepTakesOnlyPiecesOfEndedProcessesOfThisComputer) {
  const ::tests::TempDir temp;
  const std::string mine = leftoverTag();  // this process: running
  const std::string other = "1-00000000-0123456789abcdef";  // a computer whose name hashes to 0
  const fs::path target = temp / "target";
  fs::create_directory(target);
  std::ofstream(target / "keep") << "x";
  fs::create_directory(temp / (".a.xlsx." + mine + ".parts"));
  std::ofstream(temp / (".a.xlsx." + other + ".tmp")) << "x";
  std::ofstream(temp / ".a.xlsx.1a2b3c4d5e6f.tmp") << "x";
  // a piece of an ended process of this computer, as a link to a folder elsewhere
  const pid_t gone = ::fork();
  if (gone == 0) _exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string ended = std::to_string(gone) + mine.substr(mine.find('-'));
  fs::create_directory_symlink(target, temp / (".link." + ended + ".parts"));
  fs::create_directory(temp / (".b.xlsx." + ended + ".parts"));
  std::ofstream(temp / (".b.xlsx." + ended + ".parts") / "sheet1.xml") << "x";
  EXPECT_EQ(sweepLeftovers(temp.path()), 1);
  EXPECT_FALSE(fs::exists(temp / (".b.xlsx." + ended + ".parts")));
  for (const std::string& kept : {".a.xlsx." + mine + ".parts", ".a.xlsx." + other + ".tmp", std::string(".a.xlsx.1a2b3c4d5e6f.tmp"),
                                  ".link." + ended + ".parts"})
    EXPECT_TRUE(fs::symlink_status(temp / kept).type() != fs::file_type::not_found) << kept;
  EXPECT_TRUE(fs::exists(target / "keep"));
}

// A workbook saved into a folder its group may write (one of the server root's) is the group's to
// read and write whatever the umask; one saved anywhere else is as the umask leaves it.
TEST(Book, ABookSavedIntoAFolderItsGroupMayWriteIsTheGroups) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    for (const mode_t folder : {mode_t{0770}, mode_t{0755}}) {
      SCOPED_TRACE(std::to_string(mask) + " " + std::to_string(folder));
      const ::tests::TempDir temp;
      ASSERT_EQ(::chmod(temp.path().c_str(), folder), 0);
      auto b = Book::create();
      b->addSheet("S").setText(1, 1, "x");
      const mode_t was = ::umask(mask);
      b->save(temp / "b.xlsx");
      ::umask(was);
      struct stat st {};
      ASSERT_EQ(::stat((temp / "b.xlsx").c_str(), &st), 0);
      const mode_t asMade = 0666 & ~mask;
      EXPECT_EQ(st.st_mode & 0777, folder == 0770 ? asMade | 0060 : asMade);
    }
  }
}

}  // namespace
}  // namespace platform::office
