#pragma once
// The take-off tables and their sheet lines. A stored row holds a record's fields at exactly
// their widths, キー its place in sheet order (1, 2, 3 ...), the code column the sheet's code
// and 行色属性 the line's colour (Null for white). Saving replaces the whole table in one
// transaction, every value bound: a failure leaves the stored rows as they were.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimator/takeoff/takeoff_sheets.h"
#include "platform/db/connection.h"

namespace estimator::takeoff {

struct TakeoffRecord {
  int key = 0;
  std::vector<std::string> values;  // one per stored field of the sheet's layout, in cell order
  std::optional<std::int32_t> colour;

  // The value of a column; "" for a column the sheet does not store.
  std::string value(const TakeoffSheet& sheet, std::string_view column) const;
};

// The sheet line of a record: each value's characters at its field's cells, the code letters,
// a blank wherever a value is short or missing.
std::u32string takeoffLine(const TakeoffSheet& sheet, const TakeoffRecord& record);

// The records of a sheet's lines in order: a line whose cells 3 to the sheet's blank-test cell
// are all blank is no record; the others are numbered 1, 2, 3 ... and each field formatted as
// the sheet saves it (a double-byte character gives a blank). colours[i] belongs to line i.
std::vector<TakeoffRecord> takeoffRecords(const TakeoffSheet& sheet, const std::vector<std::u32string>& lines,
                                          const std::vector<std::optional<std::int32_t>>& colours = {});

// Every row in キー order, values as stored (Null as "").
std::vector<TakeoffRecord> readTakeoff(platform::db::Connection& project, const TakeoffSheet& sheet);

// Replaces the table by the records (their keys, values and colours), each value padded or cut
// to its field's width. One transaction unless the caller holds one. `written` (when given) hears
// of each record once it is inserted, by its index.
void writeTakeoff(platform::db::Connection& project, const TakeoffSheet& sheet, const std::vector<TakeoffRecord>& records,
                  const std::function<void(std::size_t)>& written = {});

// Whether the sheet holds a comment line its figure input cannot show.
bool hasCommentLines(platform::db::Connection& project, const TakeoffSheet& sheet);

}  // namespace estimator::takeoff
