#pragma once
// The codec every list sheet shares between its row images and its table: a record map
// (estimator/shell/records), the table's fixed columns (the code letters, blanks), which cells
// make a mark worth keeping, and the list's own formatting of the cut-out values (記号
// left-aligned, the storeys in the storey format ...).
//
// Loading shows values as stored (Null as blanks, a longer value cut). Saving drops marks with
// nothing in their content cells, refuses one whose text lies only in cells no column holds, numbers the rest キー 1..m in sheet order, formats them, keeps
// a cell the table cannot hold as one byte as a blank, and writes the colour of the mark (Null
// for white); the table is replaced in one transaction with bound values, so a failure leaves
// it as it was.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/lists/common/list_kinds.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"
#include "platform/db/transaction_scope.h"

namespace estimator::lists::common {

// One mark as stored: its values in the record map's stored-field order, the colour.
struct ListMark {
  int key = 0;
  std::vector<std::string> values;
  std::optional<std::int32_t> colour;  // 行色属性; nothing for white
};

// A caption of the heading over a list sheet, over cells first..last of its line.
struct HeadingCaption {
  int first = 0;
  int last = 0;
  std::string text;
  bool stacked = false;  // a narrow label, one character a line down through the lines below
};

// The captions a heading shows over the bar fields of a record line, from their column names:
// "材", "径", "ﾋﾟｯﾁ", "本", "長さ", "ﾀｲﾌﾟ".
std::vector<HeadingCaption> fieldCaptions(const shell::records::RecordLine& line);

struct ListTable {
  std::string table;                                              // 基礎リスト
  const shell::records::RecordLayout* layout = nullptr;
  std::vector<std::pair<std::string, std::string>> fixedColumns;  // {"区分B1", "B1"}, {"空白１", "  "}
  std::vector<CellRange> content[2];                              // per line: the cells that make a mark
  std::function<void(std::vector<std::string>& values)> format;   // the list's formats, in place
  bool colourColumn = true;                                       // false: the table has no 行色属性

  int column(std::string_view name) const { return shell::records::columnIndex(*layout, name); }
};

// A row image with every cell the table cannot hold as one byte (double-byte, or none) as a
// space, `cells` wide.
std::u32string singleByteLine(const std::u32string& line, int cells);

// A mark whose only text lies in cells no column holds (spare cells): it cannot be stored, and
// storing it blank would lose it at the next save, so the save is refused naming its first row.
class UnstorableMark : public std::runtime_error {
 public:
  explicit UnstorableMark(int row);
  int row() const { return row_; }  // the sheet row (1-based) of the mark's first line

 private:
  int row_;
};

// The marks of a sheet's row images (the record's lines a mark), each with its colour (white or
// nothing gives none): blank marks dropped, the rest formatted and numbered 1, 2, 3 ...
// UnstorableMark for a mark with text only outside its stored fields.
std::vector<ListMark> listMarksFromRows(const ListTable& t, const std::vector<std::u32string>& rows,
                                        const std::vector<std::optional<std::int32_t>>& colours);

// Every mark in キー order.
std::vector<ListMark> readListTable(platform::db::Connection& project, const ListTable& t);

// Replaces a table by marks: opened, it empties the table in a transaction of its own (unless
// the caller holds one) and prepares the insert; add() inserts a mark; commit() ends the
// transaction. Not committed, the table stays as it was.
class ListTableWriter {
 public:
  ListTableWriter(platform::db::Connection& project, const ListTable& t);
  void add(const ListMark& mark);
  void commit();

 private:
  const ListTable& t_;
  std::vector<shell::records::StoredField> fields_;
  std::optional<platform::db::TransactionScope> tx_;  // empty once committed
  std::optional<platform::db::Statement> insert_;
  std::vector<platform::db::Value> values_;
};

// Replaces the table by the marks (any range of ListMark or of a type derived from it).
template <class Marks>
void writeListTable(platform::db::Connection& project, const ListTable& t, const Marks& marks) {
  ListTableWriter w(project, t);
  for (const ListMark& m : marks) w.add(m);
  w.commit();
}

// A value of a mark by its column ("" for a column the record does not hold).
std::string markValue(const ListTable& t, const ListMark& mark, std::string_view column);

// The standard formats of a list's mark and storey range: 記号 left-aligned in 8, 階１ and 階２
// in the storey format, 階２ blank when it repeats 階１.
void formatMarkAndStoreys(const ListTable& t, std::vector<std::string>& values);

}  // namespace estimator::lists::common
