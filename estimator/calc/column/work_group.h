#pragma once
// The work rows of one column line: every take-off row of the line expanded into one work row
// per storey of its range, joined with its list index row, the storey table and the beam at
// its head; then the column below and above of every row from its neighbours.
//
// The list indexes are read once per run through the readers, so a mark matches as the
// database collation would, and nothing of a hash order reaches the rows.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "estimator/calc/column/column_run.h"
#include "estimator/calc/column/work_row.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "platform/db/connection.h"

namespace estimator::calc::column {

// The element code of an element text of the take-off and the storey table ("G" 7, "FG" 3 ...;
// 0 for a text that names none).
int BuiCode_Get(const std::string& letters);

class ListIndexes {
 public:
  // 柱リスト索引 (部位コード 6) and the depths of 梁リスト索引; the first row of a storey and
  // mark wins, in the order the index build wrote them.
  // indexes: the run's shared list indexes (none: read its own).
  explicit ListIndexes(platform::db::Connection& project, const lists::index::readers::IndexCache* indexes = nullptr);

  // The index fields of a column mark at a storey, in the positions of the work row; nullptr
  // when the list has no such row. The row stays until forgetRows.
  const WorkRow* column(int storey, const std::string& mark) const;
  // Lets go of the work rows column gave: a line's rows are made when it asks for them, so the
  // step holds the rows of one line, never a work row of every index row.
  void forgetRows() const { converted_.clear(); }
  // 梁成 of a beam, 0 when the list has none.
  Currency beamDepth(int element, int storey, const std::string& mark) const;

 private:
  // The index fields of a row as the work row takes them, the rows of equal fields (a mark's
  // storeys mostly) sharing one: the database's values of every row held 180 MB on the 30-storey
  // bench building.
  using Fields = std::vector<Value>;
  struct FieldsHash {
    std::size_t operator()(const Fields& f) const;
  };
  void keep(const platform::db::Rows& piece, std::size_t row);

  std::vector<std::pair<std::size_t, std::size_t>> fields_;  // work position, index column
  bool fieldsFound_ = false;
  std::vector<Fields> kept_;
  // The kept fields by their hash (compared in full), so a row's fields are copied only when new.
  std::unordered_multimap<std::size_t, std::uint32_t> keptAt_;
  Fields scratch_;  // the fields of the row being read
  std::vector<std::uint32_t> keptOf_;  // by the reader's position
  lists::index::readers::ColumnIndex columnIndex_;
  mutable std::map<std::size_t, WorkRow> converted_;  // by position in columnIndex_
  std::shared_ptr<const lists::index::readers::CompactIndex> beams_;  // 梁成
};

// The header values of a column line that every work row of the line takes.
struct LineHeader {
  int count = 1;
  std::string stud = " ";
  std::string plateFoot = " ", plateHead = " ";
};

class WorkGroupBuilder {
 public:
  WorkGroupBuilder(ColumnRun& ctx, const ListIndexes& indexes) : ctx_(ctx), indexes_(indexes) {}

  // Starts a line: clears the main-bar state.
  void startLine(const LineHeader& header);
  // Appends the work rows of one take-off row; key is the key of the next work row and goes up
  // by 1 for every storey of the range, written or skipped.
  void addTakeoffRow(const platform::db::Rows::Row& takeoff, std::vector<WorkRow>& rows, int& key);
  // The column below and above from the neighbouring rows, and the rule of a one-row line.
  void finish(std::vector<WorkRow>& rows) const;

 private:
  struct Group {
    std::string grade;
    std::int64_t diameter = 0, count = 0;
  };
  using Groups = std::array<Group, 3>;
  struct Change {
    Group lower, upper;
    std::int64_t count = 0;
  };
  // Whether a diameter change is derived between the previous groups (lower) and the current
  // ones (upper), and which.
  bool autoChange(const Groups& lower, const Groups& upper, const std::array<std::int64_t, 2>& upperChangeDiameters,
                  Change& change) const;
  Currency beamDepthAt(const Value& element, const Value& markOrDepth, int storey) const;

  ColumnRun& ctx_;
  const ListIndexes& indexes_;
  LineHeader header_;
  Groups previous_{};
  bool hasPrevious_ = false;
};

}  // namespace estimator::calc::column
