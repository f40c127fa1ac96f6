/*
 * Turns the stored foundation take-off into editable rows and back. FoundationList is read first
 * and keeps the storey order and the list rows in memory; loadRows pairs each record with the
 * shape that search finds for its storey and mark, and refreshRow and useListValue look it up
 * again. The flags ownShort and ownLong tell a row's own upper-face side from one merely shown
 * from the list, and storedRecord relies on them to keep list values out of the table. storeRows
 * replaces the table from the rows, while renumberSeq works on the stored table alone.
 */
#include "estimator/takeoff/foundation_figure/foundation_rows.h"

#include <algorithm>

#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/figure/figure_codec.h"

namespace estimator::takeoff::foundation_figure {

namespace rec = shell::records;

namespace {

// Strips only the ASCII space, at both ends; text of nothing but spaces becomes empty.
std::string trimmed(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

bool blank(std::string_view s) { return trimmed(s).empty(); }

// Digits only after trimming, so a sign or a decimal point makes it text, and blank is no number.
bool isNumber(std::string_view s) {
  const std::string t = trimmed(s);
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The width is a minimum counted in bytes: "12" in four becomes "  12", while longer text passes
// uncut.
std::string right(std::string_view s, std::size_t width) {
  const std::string t = trimmed(s);
  return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

std::string left(std::string_view s, std::size_t width) {
  std::string t = trimmed(s);
  if (t.size() < width) t.resize(width, ' ');
  return t;
}

// Callers index the record's values with the result unchecked, so the name must be a column of the
// B9 layout.
int at(std::string_view column) { return rec::columnIndex(foundationSheet().layout, column); }

}  // namespace

const TakeoffSheet& foundationSheet() { return takeoffSheet(SheetId::B9); }

FoundationList FoundationList::read(platform::db::Connection& project) {
  FoundationList l;
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project)) l.storeys_.push_back(r.vertical());
  // The key order matters beyond display, because search lets the position of a row decide between
  // several matches.
  for (const auto r : project.query(
           "SELECT 記号, 階１, 階２, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面長辺２, 断面高さ２ "
           "FROM 基礎リスト ORDER BY キー")) {
    Row row;
    row.mark = r.text("記号");
    row.low = r.text("階１");
    row.high = r.text("階２");
    row.shape = {r.text("形状コード"), r.text("断面短辺１"), r.text("断面長辺１"), r.text("断面高さ１"),
                 r.text("断面短辺２"), r.text("断面長辺２"), r.text("断面高さ２")};
    l.rows_.push_back(std::move(row));
  }
  return l;
}

// With storeys 1, 2, 3, R, a range 1 to 3 followed by a range 2 to R gives the second one for
// storey 2. A single-storey row for 2 wins wherever it stands, as it replaces an earlier range and
// stops the loop before a later one.
ListShape FoundationList::search(std::string_view storey, std::string_view mark) const {
  const std::string want = trimmed(storey);
  const Row* found = nullptr;
  for (const Row& r : rows_) {
    if (r.mark != mark) continue;
    if (blank(r.high)) {
      if (want == trimmed(r.low)) {
        found = &r;
        break;
      }
      continue;
    }
    // A range: the storey table's rows from 階１ on, up to 階２, storeys trimmed on both sides.
    const std::string low = trimmed(r.low), high = trimmed(r.high);
    // A 階１ that the storey table lacks leaves the iterator at the end, so the range matches
    // nothing.
    const auto from = std::find_if(storeys_.begin(), storeys_.end(), [&](const std::string& s) { return trimmed(s) == low; });
    for (auto it = from; it != storeys_.end(); ++it) {
      if (want == trimmed(*it)) {
        found = &r;
        break;
      }
      // Tested after the match so that 階２ itself belongs to the range. If 階２ does not occur from
      // 階１ on, the range runs to the end of the storey table.
      if (trimmed(*it) == high) break;
    }
  }
  if (!found) return {};
  ListShape s = found->shape;
  // Reached only for a row that was found; a mark missing from the list keeps an empty code, which
  // is neither isolated nor continuous.
  if (blank(s.code)) s.code = blank(s.short2) && blank(s.long2) && blank(s.height2) ? "1" : "2";
  return s;
}

// For "A" the text is the letter, the label, ten spaces and "A" again; a blank or unknown code
// gives text ending in a space.
std::string shapeText(std::string_view code) {
  const std::string c = trimmed(code);
  if (c.empty()) return std::string(10, ' ');
  if (c == "1" || c == "2") return " :独立基礎" + std::string(10, ' ') + c;
  if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'F') return c + ":独立基礎" + std::string(10, ' ') + c;
  if (c.size() == 1 && c[0] >= 'G' && c[0] <= 'J') return c + ":連続基礎" + std::string(10, ' ') + c;
  return " ";
}

const std::vector<std::string>& shapeCodes() {
  static const std::vector<std::string> c = {"1", "2", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  return c;
}

bool isIsolated(std::string_view code) {
  const std::string c = trimmed(code);
  return c == "1" || c == "2" || (c.size() == 1 && c[0] >= 'A' && c[0] <= 'F');
}

bool isContinuous(std::string_view code) {
  const std::string c = trimmed(code);
  return c.size() == 1 && c[0] >= 'G' && c[0] <= 'J';
}

std::vector<Dimension> labelledDimensions(std::string_view code) {
  if (!isIsolated(code)) return {};
  std::vector<Dimension> d = {Dimension::Short1, Dimension::Long1, Dimension::Height1};
  const std::string c = trimmed(code);
  if (c == "2") d.push_back(Dimension::Height2);
  if (c == "B" || c == "C" || c == "D" || c == "F") d.insert(d.end(), {Dimension::Short2, Dimension::Long2});
  if (c == "E") d.push_back(Dimension::Long2);
  return d;
}

void refreshRow(FoundationRow& row, const FoundationList& list) {
  const TakeoffSheet& s = foundationSheet();
  row.shape = list.search(row.record.value(s, "階"), row.record.value(s, "記号"));
  // A cleared side gives up its flag first, so that the copying below fills it from the list in
  // the same call. A side that merely equals the list's value stays the row's own.
  if (row.ownShort && blank(row.record.value(s, "勾配基礎短辺"))) row.ownShort = false;
  if (row.ownLong && blank(row.record.value(s, "勾配基礎長辺"))) row.ownLong = false;
  // The upper face shows the list's unless it is the row's own.
  if (!row.ownShort) row.record.values[std::size_t(at("勾配基礎短辺"))] = row.shape.short2;
  if (!row.ownLong) row.record.values[std::size_t(at("勾配基礎長辺"))] = row.shape.long2;
}

// Drops the row's own value even when it is not blank, which refreshRow would keep; the other side
// and row.shape stay as they are.
void useListValue(FoundationRow& row, const FoundationList& list, bool shortSide) {
  const TakeoffSheet& s = foundationSheet();
  const ListShape shape = list.search(row.record.value(s, "階"), row.record.value(s, "記号"));
  (shortSide ? row.ownShort : row.ownLong) = false;
  row.record.values[std::size_t(at(shortSide ? "勾配基礎短辺" : "勾配基礎長辺"))] = shortSide ? shape.short2 : shape.long2;
}

std::vector<FoundationRow> loadRows(platform::db::Connection& project, const FoundationList& list) {
  std::vector<FoundationRow> out;
  const TakeoffSheet& s = foundationSheet();
  for (TakeoffRecord& r : readTakeoff(project, s)) {
    FoundationRow row;
    // Both flags must be taken before refreshRow, which fills blank sides from the list and so
    // hides whether the record had its own.
    row.ownShort = !blank(r.value(s, "勾配基礎短辺"));
    row.ownLong = !blank(r.value(s, "勾配基礎長辺"));
    row.record = std::move(r);
    refreshRow(row, list);
    out.push_back(std::move(row));
  }
  return out;
}

// Works on a copy, so the row on the screen keeps its values, including those blanked here for the
// table.
std::optional<TakeoffRecord> storedRecord(const FoundationRow& row) {
  const TakeoffSheet& s = foundationSheet();
  TakeoffRecord r = row.record;
  const auto set = [&](std::string_view column, std::string v) { r.values[std::size_t(at(column))] = std::move(v); };
  const auto get = [&](std::string_view column) { return r.value(s, column); };
  // What the shape leaves out.
  const std::string code = row.shape.code;
  if (isIsolated(code)) {
    for (const char* c : {"左端部タイプ", "左端部記号寸法", "左端部底差", "芯寸法", "右端部タイプ", "右端部記号寸法", "右端部底差"})
      set(c, "");
  } else if (isContinuous(code)) {
    set("左端部底差", "");
    set("右端部底差", "");
  }
  // An end without a foundation gives its length, any other end the mark it meets.
  for (auto [type, size] : {std::pair{"左端部タイプ", "左端部記号寸法"}, std::pair{"右端部タイプ", "右端部記号寸法"}}) {
    // Type "F" with "1500" is stored right-aligned in eight as "    1500"; with any other type, or
    // with text that is not all digits, it is left-aligned.
    const std::string v = get(size);
    set(size, blank(v) ? "" : trimmed(get(type)) == "F" && isNumber(v) ? right(v, 8) : left(v, 8));
  }
  // A side shown from the list must not be stored, or the next loadRows would take it for the
  // row's own and stop following the list.
  if (!row.ownShort) set("勾配基礎短辺", "");
  if (!row.ownLong) set("勾配基礎長辺", "");
  // Numeric storeys are right-aligned and others left-aligned, so "5" becomes " 5" and "R" becomes
  // "R "; the totals storey follows the same rule.
  const std::string storey = get("階");
  set("階", blank(storey) ? "" : isNumber(storey) ? right(storey, 2) : left(storey, 2));
  const std::string totals = get("集計階");
  set("集計階", blank(totals) ? "" : isNumber(totals) ? right(totals, 2) : left(totals, 2));
  set("ＳＥＱ", blank(get("ＳＥＱ")) ? "" : right(get("ＳＥＱ"), 4));
  for (const char* c : {"台数", "左端部底差", "芯寸法", "右端部底差", "勾配基礎短辺", "勾配基礎長辺", "梁巾", "左端部梁巾",
                        "右端部梁巾", "ＩＤ", "躯体区分", "左端部小口型枠躯体区分", "右端部小口型枠躯体区分"})
    if (!blank(get(c))) set(c, right(get(c), std::size_t(rec::storedFields(s.layout)[std::size_t(at(c))].field->width)));
  // Kept only when it holds a take-off value; SEQ, colour, totals storey, ID, divisions and
  // beam widths alone are no row.
  bool data = false;
  // The sides of the upper face are not among these columns, so they alone do not keep a row
  // either.
  for (const char* c : {"記号", "階", "通り名", "台数", "左端部タイプ", "左端部記号寸法", "左端部底差", "芯寸法", "右端部タイプ",
                        "右端部記号寸法", "右端部底差", "型枠種別１", "型枠種別２", "型枠種別３", "型枠種別４", "型枠種別５",
                        "型枠種別６", "型枠種別７", "型枠種別８", "左端部小口型枠種別", "右端部小口型枠種別"})
    data = data || !blank(get(c));
  if (!data) return std::nullopt;
  return r;
}

void storeRows(platform::db::Connection& project, const std::vector<FoundationRow>& rows,
               const std::function<void(int percent)>& progress) {
  std::vector<TakeoffRecord> records;
  std::vector<int> rowOf;  // the row (1 first) of each record
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (auto r = storedRecord(rows[i])) {
      // Keys count records, not rows: if row 2 of three is empty, rows 1 and 3 get keys 1 and 2,
      // and rowOf holds 1 and 3.
      r->key = int(records.size()) + 1;
      records.push_back(std::move(*r));
      rowOf.push_back(int(i) + 1);
    }
  // Every row passed moves the bar by its place among all rows, a row that is no record too.
  const int n = int(rows.size());
  // Shared by all calls of upTo, so each row is counted once. In that example the second record's
  // call passes rows 2 and 3 together.
  int passed = 0;
  const auto upTo = [&](int row) {
    for (; passed < row; ++passed)
      if (progress)
        if (const auto p = figure::orderProgress(passed + 1, n)) progress(*p);
  };
  writeTakeoff(project, foundationSheet(), records, [&](std::size_t i) { upTo(rowOf[i]); });
  // Empty rows after the last record have no write to count them, so the rest is passed here.
  upTo(n);
}

// Rows already loaded keep their old ＳＥＱ, and storing them afterwards would write it back, so they
// need loading again.
void renumberSeq(platform::db::Connection& project) {
  auto tx = project.begin();
  std::vector<std::int64_t> keys;
  // All keys are collected before the first update. The keys themselves stay: 2, 5 and 9 get ＳＥＱ
  // 1, 2 and 3.
  for (const auto r : project.query("SELECT キー FROM 基礎拾い ORDER BY キー")) keys.push_back(r.integer("キー"));
  auto update = project.prepare("UPDATE 基礎拾い SET ＳＥＱ = ? WHERE キー = ?");
  for (std::size_t i = 0; i < keys.size(); ++i)
    update.executeWith({platform::db::val(right(std::to_string(i + 1), 4)), platform::db::val(keys[i])});
  tx.commit();
}

}  // namespace estimator::takeoff::foundation_figure
