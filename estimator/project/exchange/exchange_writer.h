#pragma once
// Writing the table sections of one database into an exchange text, with the changes each target
// version needs: the fixed column lists of the two joint-standards tables (their joint settings
// in the range form the older layouts hold), the trailing columns the older layouts lack, and
// the 4-character marks of the 6.0 and 6.5 layouts.
//
// The format cannot carry a line break, a comma or a double quote in an unquoted text, a row
// whose first value is unquoted and begins with "[" or "<", nor a character with no CP932 form:
// such values are listed as problems (up to kMaxProblems places) while the text is written, and
// the caller refuses the export without delivering the text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::exchange {

// One column of a fixed column list: read from the table (by its folded name), or a constant.
struct FixedColumn {
  std::string name;
  std::optional<int> constant = std::nullopt;
  bool zeroAsThree = false;  // 0 is written as 3
};
// The column lists of 柱基準 (87 columns) and 梁基準２ (181, in modes 8 and 9 219); key is キー
// in a project, 計算基準 in a master.
std::vector<FixedColumn> fixedColumns(std::string_view table, int mode, bool master);
// The trailing columns a mode leaves out of a table (0: none).
int droppedColumns(int mode, std::string_view table);

// What the 6.0 and 6.5 project layouts make of a value. values holds the row's values as text
// (the columns in order, nullopt for Null); column is the position of the value changed. Throws
// ExchangeWriteError when a value the rule cuts, or a flag it must read, is Null.
bool hasValueRule(int mode, std::string_view table, std::string_view column);
std::string applyValueRule(int mode, std::string_view table, const std::vector<std::string>& columns,
                           const std::vector<std::optional<std::string>>& values, std::size_t column);

class ExchangeWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ExportProblem {
  std::string table, key, column, what;
  std::string text() const;  // "table キー=k column: what"
};
inline constexpr std::size_t kMaxProblems = 20;

class ExchangeWriter {
 public:
  using LineSink = std::function<void(const std::string& line)>;
  // Before each table (number from 1, count, rows of the table) and after each row.
  struct Progress {
    std::function<void(std::size_t table, std::size_t tables, std::size_t rows)> table;
    std::function<void()> row;
  };
  ExchangeWriter(int mode, LineSink sink, Progress progress = {});

  // Every section of the database's tables left after the mode's exclusions, in the collation's
  // order. A table that cannot be read throws ExchangeWriteError naming it.
  void writeDatabase(platform::db::Connection& db, bool master = false);
  // One table's section.
  void writeTable(platform::db::Connection& db, const std::string& table, bool master = false);

  const std::vector<ExportProblem>& problems() const { return problems_; }
  std::size_t problemCount() const { return problemCount_; }
  std::uint64_t rowsWritten() const { return rows_; }

 private:
  void check(const std::string& table, const std::string& key, const std::string& column, const std::string& encoded,
             int typeCode, bool first);
  int mode_;
  LineSink sink_;
  Progress progress_;
  std::vector<ExportProblem> problems_;
  std::size_t problemCount_ = 0;
  std::uint64_t rows_ = 0;
};

// The tables of a database as the file holds them for the mode.
std::vector<std::string> exportedTables(platform::db::Connection& db, int mode);

}  // namespace estimator::project::exchange
