#pragma once
// The work tables of a figure screen. A figure screen never edits its take-off table: opening
// splits the table into a pair of work tables, closing rebuilds it from them. The line table
// holds one row per line (its header: mark, storeys, place ...), Key1 the line's identity, Key2
// its place in the screen's line list (9999: not listed); the row table one row per take-off
// row, Key1 its line, Key2 its order in the line. Both have every column of the take-off table.
//
// One routine over a column table serves every figure sheet; each sheet gives its table, its
// work tables and which group each column belongs to. Every routine here that writes is one
// transaction: a failure changes nothing and passes the error on.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::takeoff::figure {

// Where a column of the take-off table lives on the figure screen.
enum class Group {
  Record,     // ＳＥＱ: each record's own
  Line,       // the line header (mark, storeys, place, ...): the first record of a line holds it
  Takeoff,    // a take-off row's measured fields
  Attribute,  // a take-off row's attributes (formwork kinds, ID, ...), which are not measured
};

struct FigureColumn {
  std::string name;
  int width = 0;
  Group group = Group::Takeoff;
  bool lineOnly = false;  // the row table lacks it (R9's 躯体区分): its rows read it blank
};

// One row of the take-off table or of a work table; values in the column table's order.
struct FigureRecord {
  int key = 0;  // キー
  std::vector<std::string> values;
  std::optional<std::int64_t> colour;  // 行色属性; "255" marks a protected line
  int key1 = 0;
  int key2 = 0;
};

struct FigureLine;
// A sheet's rule on each line a split writes or a rebuild reads, made once per run from the
// project (the storey list a range row is expanded by, a project setting).
using LineRule = std::function<void(FigureLine&)>;
using LineRuleMaker = std::function<LineRule(platform::db::Connection&)>;

struct FigureTables {
  std::string table;      // 床１本拾い
  std::string lineTable;  // 床１本拾い1
  std::string rowTable;   // 床１本拾い2
  std::string codeColumn;  // 区分Ｓ７
  std::string code;        // S7
  std::string markColumn;  // a record whose trimmed mark is not blank opens a line
  std::vector<FigureColumn> columns;  // every column but キー, the code column and 行色属性
  // A sheet's own tidying of a record as the split reads it (empty: none).
  std::function<void(FigureRecord&)> onSplit = {};
  // Every record becomes a row of its line, blank ones too (else only records with row data).
  bool everyRecordIsRow = false;
  // A sheet whose line header is a record of its own (C9: Ｔ "T"): `opensLine` tells a header,
  // which never becomes a row; every other record is a row of the line above it. The rebuild
  // writes the header, then its rows, each as stored after `rebuildRule`. Empty: the mark opens
  // a line and the header's fields ride on the line's first row.
  std::function<bool(const FigureRecord&)> opensLine = {};
  LineRuleMaker splitRule = {};    // per line as split (own-header sheets)
  LineRuleMaker rebuildRule = {};  // per line as rebuilt (own-header sheets)
  // A Null value is read as blanks of its column's width (C9), so that the split and the rebuild
  // write it at its width; otherwise as an empty text.
  bool nullAsBlanks = false;
  // The split indexes both work tables by (Key1, Key2) where they lack it, so that a line's store
  // and read find its rows without reading the tables through (G9's wide rows).
  bool keyIndex = false;

  int indexOf(std::string_view column) const;
  const std::string& value(const FigureRecord& r, std::string_view column) const;
  // A record with all fields of the groups blank-filled at their widths.
  FigureRecord blankRecord() const;
};

inline constexpr std::int64_t kProtected = 255;
inline constexpr int kUnlisted = 9999;

// A record holds row data when a take-off field or an attribute is not blank: such a record
// becomes a take-off row of its line (or, before the first mark, a row of no line).
bool hasRowData(const FigureTables& t, const FigureRecord& r);

// True when a split has run and no rebuild since: the work tables are the take-off's data.
bool hasLeftover(platform::db::Connection& project, const FigureTables& t);

// Fills the work tables from the take-off table. Without `force`, leftover work tables are kept
// (they hold changes not rebuilt yet). Records before the first mark become rows of line 0,
// which no line has: the rebuild puts them back first.
void split(platform::db::Connection& project, const FigureTables& t, bool force);

// A line as stored in the work tables.
struct FigureLine {
  FigureRecord header;
  std::vector<FigureRecord> rows;
};

// A rebuild that failed writing a line (own-header sheets): the line's header as the work table
// holds it, whether the header was written and one of its rows failed, and the database's error
// as what().
struct RebuildFailure : std::runtime_error {
  RebuildFailure(const std::string& what, FigureRecord header, bool inRows)
      : std::runtime_error(what), header(std::move(header)), inRows(inRows) {}
  FigureRecord header;
  bool inRows;
};

// Rebuilds the take-off table from the work tables and empties them, in one transaction: rows
// of line 0, then the lines by Key2 (equal Key2 by Key1), each its rows by Key2; キー 1, 2, 3 ...
// A line's first record carries its header, later ones blanks there; a line without rows is
// one record whose row fields are the line row's own. A failure changes nothing; one writing a
// line of an own-header sheet is a RebuildFailure.
void rebuild(platform::db::Connection& project, const FigureTables& t);

// The line headers in list order (Key2, then Key1).
std::vector<FigureRecord> readHeaders(platform::db::Connection& project, const FigureTables& t);
// A line by Key1; nullopt when it has no header.
std::optional<FigureLine> readLine(platform::db::Connection& project, const FigureTables& t, int key1);

// Replaces a line's header and rows (Key1 of the header; rows get it too).
void storeLine(platform::db::Connection& project, const FigureTables& t, const FigureLine& line);
// Removes lines with their rows.
void deleteLines(platform::db::Connection& project, const FigureTables& t, const std::vector<int>& keys);
// Adds lines (copies of others under new keys): all or none.
void insertLines(platform::db::Connection& project, const FigureTables& t, const std::vector<FigureLine>& lines);
// Writes the protection marks of lines into both tables: 255 or Null.
void writeMarks(platform::db::Connection& project, const FigureTables& t,
                const std::vector<std::pair<int, bool>>& keyProtected);
// Key2 of every line header from the list order: the position of its key in `listKeys`
// (1-based), 9999 when absent. `progress` gets 5, 10, ... 100 as the lines pass.
void writeLineOrder(platform::db::Connection& project, const FigureTables& t, const std::vector<int>& listKeys,
                    const std::function<void(int)>& progress = {});

// Every Key1 of the line table.
std::vector<int> lineKeys(platform::db::Connection& project, const FigureTables& t);

}  // namespace estimator::takeoff::figure
