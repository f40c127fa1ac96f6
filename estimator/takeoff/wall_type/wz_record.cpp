#include "estimator/takeoff/wall_type/wz_record.h"

#include <initializer_list>

#include "estimator/shell/records/record_layout.h"

namespace estimator::takeoff::wall_type {

namespace {

namespace rec = shell::records;

// A value slot of cells 4-25 and its width.
struct Slot {
  std::size_t index;
  std::size_t width;
};

// The slots of cells 4-25 of one kind, found once.
std::vector<Slot> slotsOf(std::initializer_list<std::string_view> columns) {
  const TakeoffSheet& s = wzSheet();
  const auto fields = rec::storedFields(s.layout);
  std::vector<Slot> out;
  for (const std::string_view c : columns) {
    const int i = rec::columnIndex(s.layout, c);
    if (i >= 0) out.push_back({std::size_t(i), std::size_t(fields[std::size_t(i)].field->width)});
  }
  return out;
}

// Blanks the fields of the kind the row is not (empty: for encoding, which then leaves the
// cells to the row's own fields).
void keepOwnKind(TakeoffRecord& r, bool empty) {
  static const std::vector<Slot> header = slotsOf({"通り名", "階１", "階２", "通り倍数"});
  static const std::vector<Slot> element = slotsOf({"記号", "建具記号", "個所", "補正指示"});
  for (const Slot& slot : wzKind(r) == WzKind::Element ? header : element)
    if (slot.index < r.values.size()) r.values[slot.index] = empty ? std::string() : std::string(slot.width, ' ');
}

}  // namespace

const TakeoffSheet& wzSheet() { return takeoffSheet(SheetId::WZ); }

WzKind wzLineKind(std::u32string_view line) {
  if (isCommentLine(line)) return WzKind::Comment;
  if (isLineHeader(line)) return WzKind::LineHeader;
  return WzKind::Element;
}

WzKind wzKind(std::string_view t, std::string_view lineName) {
  if (!t.empty() && t.front() == 'T') return WzKind::LineHeader;
  if (!t.empty() && t.front() == '*' && !lineName.empty() && lineName.front() == '*') return WzKind::Comment;
  return WzKind::Element;
}

WzKind wzKind(const TakeoffRecord& record) {
  const TakeoffSheet& s = wzSheet();
  return wzKind(record.value(s, "Ｔ"), record.value(s, "通り名"));
}

std::vector<TakeoffRecord> wzRecords(const std::vector<std::u32string>& lines,
                                     const std::vector<std::optional<std::int32_t>>& colours) {
  const TakeoffSheet& s = wzSheet();
  // Each line is cut both ways (its kind read from Ｔ and 通り名 as cut), then loses the other's.
  std::vector<TakeoffRecord> records = takeoffRecords(s, lines, colours);
  for (TakeoffRecord& r : records) keepOwnKind(r, false);
  return records;
}

std::u32string wzLine(const TakeoffRecord& record) {
  const TakeoffSheet& s = wzSheet();
  TakeoffRecord own = record;
  keepOwnKind(own, true);
  return takeoffLine(s, own);
}

std::vector<WzRow> readWz(platform::db::Connection& project) {
  std::vector<WzRow> rows;
  for (TakeoffRecord& r : readTakeoff(project, wzSheet())) {
    const WzKind kind = wzKind(r);
    rows.push_back({kind, std::move(r)});
  }
  return rows;
}

void writeWz(platform::db::Connection& project, const std::vector<TakeoffRecord>& records) {
  writeTakeoff(project, wzSheet(), records);
}

}  // namespace estimator::takeoff::wall_type
