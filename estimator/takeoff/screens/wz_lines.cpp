/*
 * Builds two variants of the WZ sheet's first layout line, one for line headers and one for the
 * other lines. Each builder copies that line, erases the other variant's fields, fills the freed
 * cells with spare fields, restores the cell order and then redirects single Enter and Shift+Enter
 * moves. The public functions keep the finished lines in statics, so the work is done once and the
 * references stay valid.
 */
#include "estimator/takeoff/screens/wz_lines.h"

#include <algorithm>
#include <string_view>

#include "estimator/takeoff/takeoff_sheets.h"

namespace estimator::takeoff::screens {

namespace {

using shell::records::Move;
using shell::records::RecordField;
using shell::records::RecordLine;

bool among(const RecordField& f, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), std::string_view(f.column)) != names.end();
}

// Gives null for a column that is not in the line, and the callers here dereference the result at
// once, so the names they pass must exist in the WZ map.
RecordField* find(std::vector<RecordField>& fields, std::string_view column) {
  for (RecordField& f : fields)
    if (f.column == column) return &f;
  return nullptr;
}

// Spare cells of a kind: typed, never stored.
RecordField spare(int first, int width, int keyClass, Move enter, Move shiftEnter) {
  RecordField f;
  f.first = first, f.width = width, f.keyClass = keyClass, f.enter = enter, f.shiftEnter = shiftEnter;
  return f;
}

void sortByCell(std::vector<RecordField>& fields) {
  std::stable_sort(fields.begin(), fields.end(), [](const RecordField& a, const RecordField& b) { return a.first < b.first; });
}

RecordLine headerLine() {
  RecordLine l = takeoffSheet(SheetId::WZ).layout.lines.front();
  std::erase_if(l.fields, [](const RecordField& f) { return among(f, {"記号", "建具記号", "個所", "補正指示"}); });
  // One spare field covers cells 16 to 19, so that Enter there still leads to cell 20 and
  // Shift+Enter back to cell 4.
  l.fields.push_back(spare(16, 4, 0, {0, 20}, {0, 4}));
  sortByCell(l.fields);
  find(l.fields, "通り名")->enter = {0, 20};
  find(l.fields, "階１")->shiftEnter = {0, 4};
  return l;
}

RecordLine elementLine() {
  RecordLine l = takeoffSheet(SheetId::WZ).layout.lines.front();
  std::erase_if(l.fields, [](const RecordField& f) { return among(f, {"通り名", "階１", "階２", "通り倍数"}); });
  l.fields.push_back(spare(23, 1, 0, {0, 26}, {0, 22}));
  l.fields.push_back(spare(24, 2, 1, {0, 26}, {0, 22}));
  sortByCell(l.fields);
  find(l.fields, "補正指示")->enter = {0, 26};
  find(l.fields, "左端部タイプ")->shiftEnter = {0, 22};
  // The connection kinds 104-109 are typed but not reached by Enter: they stand before 集計階 in
  // the Enter order, so that ＩＤ is the line's last field, whose Enter goes to the next line.
  const auto tail = std::stable_partition(l.fields.begin(), l.fields.end(), [](const RecordField& f) { return f.first < 97; });
  // Fields starting at 97, 104 and 110 end up as 104, 97, 110. Both partitions are stable, so each
  // group keeps the cell order that sortByCell gave it.
  std::stable_partition(tail, l.fields.end(), [](const RecordField& f) { return f.first >= 104 && f.first < 110; });
  find(l.fields, "右端部小口型枠種別")->enter = {0, 97};
  find(l.fields, "集計階")->shiftEnter = {0, 96};
  find(l.fields, "接続躯体区分左")->shiftEnter = {0, 99};
  find(l.fields, "躯体区分")->enter = {1, 3};
  return l;
}

}  // namespace

const RecordLine& wzHeaderLine() {
  static const RecordLine l = headerLine();
  return l;
}

const RecordLine& wzElementLine() {
  static const RecordLine l = elementLine();
  return l;
}

}  // namespace estimator::takeoff::screens
