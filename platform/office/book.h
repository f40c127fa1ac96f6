#pragma once
// A spreadsheet workbook (.xlsx) with the few operations the report workbooks need: open a
// template, take its sheets by name, copy, rename, move and delete them, write cells, set fonts,
// alignment, number formats and borders, copy and delete rows, and save.
//
// The template's parts are read with pugixml; cells are held compactly in memory and every sheet
// is streamed out as text into a file of its own at save, so a large book never sits in memory
// twice. Parts the book does not change (theme, printer settings, document properties) go out as
// they came in; each sheet keeps its views, columns, margins and page set-up.
//
// Rows and columns are 1-based, as the spreadsheet numbers them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::office {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Range {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  static Range cell(int row, int col) { return {row, col, row, col}; }
  // "B5", "A8:L22"; throws Error on anything else.
  static Range parse(std::string_view address);
};

// Column letters of a 1-based column number (1 → "A", 28 → "AB").
std::string columnName(int col);

enum class Align { General, Left, Center, Right };
enum class Edge { Left, Top, Bottom, Right, InsideHorizontal };
enum class Line { None, Thin, Dotted };

struct PageSetup {
  bool landscape = true;
  int paperSize = 9;  // A4
  double marginLeft = 0.4, marginRight = 0.4, marginTop = 0.5, marginBottom = 0.5;  // inches
};

class Book;

class Sheet {
 public:
  const std::string& name() const;

  // Text that reads as a number (sign, digits with or without thousands separators, a decimal
  // part) is stored as that number; any other text, a lone blank included, as text.
  void setText(int row, int col, std::string_view text);
  void setNumber(int row, int col, double value);
  // What a cell holds, for checks: its text, or its number in shortest form; "" when empty.
  std::string value(int row, int col) const;

  void setFontSize(const Range& r, double points);
  void setAlignment(const Range& r, Align a);
  void setNumberFormat(const Range& r, const std::string& format);
  // The number format a cell shows ("General" when none).
  std::string numberFormat(int row, int col) const;
  void setBorder(const Range& r, Edge e, Line l);

  // Copies rows first..last (values, styles, heights) onto the rows from dest on.
  void copyRows(int first, int last, int dest);
  // The same from another sheet of this book (a template page laid onto a sheet as it grows).
  void copyRowsFrom(const Sheet& from, int first, int last, int dest);
  // Removes rows first..last; the rows below move up.
  void deleteRows(int first, int last);
  void setRowHeight(int row, double points);
  // The row's height in points; 0 when it has the sheet's default height.
  double rowHeight(int row) const;
  // Removes contents and formats of the cells of the range.
  void clear(const Range& r);
  // Manual page breaks below each of these rows.
  void setPageBreaks(std::vector<int> rowsAbove);
  // The last row that holds a cell or a height; 0 when none.
  int lastRow() const;
  // Rows 1 to last are final: they leave memory, written out as the save writes them, so that a
  // sheet laid down page after page holds only the page being written. A finished row can no
  // longer be read, changed, copied or deleted (an Error), nor the sheet copied.
  void finishRows(int last);
  // Cells that hold a value or a format.
  std::size_t cellCount() const;

  // Set-up of a sheet of a new book.
  void setColumnWidth(int col, double width);
  void setPageSetup(const PageSetup& p);

  struct Data;
  Sheet(Book& book, std::unique_ptr<Data> d);
  ~Sheet();
  Data& data() { return *d_; }
  const Data& data() const { return *d_; }

 private:
  Book& book_;
  std::unique_ptr<Data> d_;
};

class Book {
 public:
  // Throws Error naming the file and what is wrong with it.
  static std::unique_ptr<Book> open(const std::filesystem::path& file);
  // An empty book with a "Normal" style and no sheets.
  static std::unique_ptr<Book> create();
  ~Book();

  std::vector<std::string> sheetNames() const;
  bool hasSheet(std::string_view name) const;
  // Throws Error when there is no sheet of that name.
  Sheet& sheet(std::string_view name);

  // A new empty sheet at the end.
  Sheet& addSheet(const std::string& name);
  // A copy placed right behind the sheet, named "<name> (2)" (or the next free number); returns it.
  Sheet& copySheet(std::string_view name);
  void renameSheet(std::string_view from, const std::string& to);
  // Moves the sheet behind another; behind "" puts it first.
  void moveSheetAfter(std::string_view name, std::string_view after);
  void moveSheetToEnd(std::string_view name);
  void deleteSheet(std::string_view name);

  // A name of the whole book: its formula as stored (a text constant in quotes), "" when none.
  std::string definedName(std::string_view name) const;
  // Sets it, replacing one of that name; "" removes it.
  void setDefinedName(const std::string& name, const std::string& formula);

  // Writes the book through a temporary file beside file, renamed over it when complete; a
  // failure leaves any old file as it was. Throws Error.
  void save(const std::filesystem::path& file);

  struct Data;
  Data& data() { return *d_; }

 private:
  Book();
  std::unique_ptr<Data> d_;
};

// A digest of the package's parts as they unpack (names and contents in name order), leaving
// out the one named: two packages written alike have the same, any rewrite of a part changes it.
// Throws Error when the file is not a readable package.
std::string partsDigest(const std::filesystem::path& file, std::string_view leaveOut);

}  // namespace platform::office
