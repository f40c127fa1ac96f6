#pragma once
// The wall-type take-off 壁式拾い (sheet WZ) by its lines' kinds: a line header ("T" in cell 3)
// opens a wall line and holds 通り名, 階１, 階２ and 通り倍数 in cells 4-25; a comment line ("**"
// in cells 3-4) is cut the same way and skipped by the checks and the calculation; every other
// line is an element (the wall, an opening, a reinforcement) holding 記号, 建具記号, 個所 and
// 補正指示 in those cells. A line keeps only its own kind's fields there: the other kind's are
// stored blank and never shown. The rest of the line, the keys, colours and the one-transaction
// write are the take-off sheets' (takeoff_records.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/takeoff_records.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::wall_type {

enum class WzKind { LineHeader, Comment, Element };

// The WZ entry of the take-off sheets.
const TakeoffSheet& wzSheet();

// The kind of a sheet line (cells 3 and 4).
WzKind wzLineKind(std::u32string_view line);
// The kind of a stored row: Ｔ "T" a line header; Ｔ "*" with 通り名 beginning "*" a comment.
WzKind wzKind(std::string_view t, std::string_view lineName);
WzKind wzKind(const TakeoffRecord& record);

// The records of sheet lines, as saved: blank lines (cells 3-96) dropped, keys 1, 2, 3 ..., each
// line's fields formatted and the other kind's fields blank.
std::vector<TakeoffRecord> wzRecords(const std::vector<std::u32string>& lines,
                                     const std::vector<std::optional<std::int32_t>>& colours = {});
// The sheet line of a stored row: only its own kind's fields in cells 4-25.
std::u32string wzLine(const TakeoffRecord& record);

// One stored row with its kind, as the wall checks and the wall-type step read them.
struct WzRow {
  WzKind kind = WzKind::Element;
  TakeoffRecord record;

  std::string value(std::string_view column) const { return record.value(wzSheet(), column); }
};

// Every row in キー order.
std::vector<WzRow> readWz(platform::db::Connection& project);
// Replaces the table by the records in one transaction (rolled back on a failure).
void writeWz(platform::db::Connection& project, const std::vector<TakeoffRecord>& records);

}  // namespace estimator::takeoff::wall_type
