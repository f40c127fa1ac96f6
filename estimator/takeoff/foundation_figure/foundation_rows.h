#pragma once
// The foundation take-off (B9, 基礎拾い) as its figure screen edits it: no work tables, every
// record a row of one grid, the whole table stored at once. A row shows the shape and section
// of its mark from the foundation list 基礎リスト (read once per load or refresh); the sloped
// footing's upper face (②) may be the row's own. Storing blanks what the shape leaves out: an
// isolated footing has no ends, a continuous one no end bottom differences.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/takeoff_records.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::foundation_figure {

// A mark's shape and section in the list: code, then short side, long side and height of the
// lower (①) and the upper (②) face. All empty when the list has no such row.
struct ListShape {
  std::string code, short1, long1, height1, short2, long2, height2;
  friend bool operator==(const ListShape&, const ListShape&) = default;
};

class FoundationList {
 public:
  static FoundationList read(platform::db::Connection& project);
  // The row of a storey and a mark: a single-storey row ends the search; a range row (階１ to 階２
  // over the storey table's order) matches too, a later match replacing it. Storeys compared
  // trimmed, marks as stored. A blank shape becomes "1", or "2" with any upper-face dimension.
  ListShape search(std::string_view storey, std::string_view mark) const;
  std::size_t size() const { return rows_.size(); }

  struct Row {
    std::string mark, low, high;
    ListShape shape;
  };
  std::vector<Row> rows_;
  std::vector<std::string> storeys_;  // 階垂直 in キー order
};

// The shape text a code is shown as; its last character is the code.
std::string shapeText(std::string_view code);
// The shape codes of the shape choice, in order.
const std::vector<std::string>& shapeCodes();
bool isIsolated(std::string_view code);    // 1, 2, A-F
bool isContinuous(std::string_view code);  // G-J

// The dimensions of a footing: short side, long side and height of the lower (①) and the upper
// (②) face.
enum class Dimension { Short1, Long1, Height1, Short2, Long2, Height2 };
// Those an isolated footing's picture shows with their values: the lower face's three on every
// shape; 2 its height ② (its sides ② are typed), B C D F the sides ②, E the long side ②. None
// for any other code.
std::vector<Dimension> labelledDimensions(std::string_view code);

// One row of the screen: the record's values (the B9 layout's fields), the list's shape, and
// whether the upper face's short and long side are the row's own.
struct FoundationRow {
  TakeoffRecord record;
  ListShape shape;
  bool ownShort = false, ownLong = false;
};

const TakeoffSheet& foundationSheet();

// Every record in キー order with its list shape; a Null 勾配基礎 shows the list's value.
std::vector<FoundationRow> loadRows(platform::db::Connection& project, const FoundationList& list);
// The row's shape and, where not its own, its upper face again from the list. An own upper
// face left blank is the list's again.
void refreshRow(FoundationRow& row, const FoundationList& list);
// The list's upper-face short (or long) side instead of the row's own.
void useListValue(FoundationRow& row, const FoundationList& list, bool shortSide);

// The record a row is stored as, or nullopt when it holds nothing the table keeps.
std::optional<TakeoffRecord> storedRecord(const FoundationRow& row);
// Replaces 基礎拾い by the rows that hold data, keys 1, 2, 3 ...: one transaction, bound values.
// `progress` (when given) hears the share done, 5 to 100 in steps of 5 as the rows pass.
void storeRows(platform::db::Connection& project, const std::vector<FoundationRow>& rows,
               const std::function<void(int percent)>& progress = {});
// Gives the stored records ＳＥＱ 1, 2, 3 ... in キー order, right-aligned in four: one
// transaction, bound values.
void renumberSeq(platform::db::Connection& project);

}  // namespace estimator::takeoff::foundation_figure
