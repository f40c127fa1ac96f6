/*
 * Converts a take-off sheet between its typed lines, its records and its database table.
 * takeoffRecords cuts lines into records for saving and writeTakeoff replaces the table's content
 * with them; readTakeoff loads the table and takeoffLine turns one record back into a line. A
 * record's values stand in the order of the layout's stored fields, and all these functions depend
 * on that order.
 */
#include "estimator/takeoff/takeoff_records.h"

#include "estimator/lists/common/list_format.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"
#include "platform/db/value.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8.h"

#include <algorithm>

namespace estimator::takeoff {

namespace rec = shell::records;
using platform::db::Value;

namespace {

// Cells count from 1 and both ends are included. Cells beyond the end of the line count as blank.
bool blankCells(std::u32string_view line, int first, int last) {
  for (int c = first; c <= last; ++c) {
    const std::size_t at = std::size_t(c - 1);
    if (at < line.size() && line[at] != U' ') return false;
  }
  return true;
}

// Returns exactly width characters. "G1" at width 4 becomes "G1" and two blanks; text beyond ASCII
// goes through code points, so a cut cannot split a multi-byte character.
std::string fitted(std::string_view value, int width) {
  // Most cells are ASCII: cut or pad the bytes directly.
  if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(value.substr(0, std::min(value.size(), std::size_t(width))));
    out.resize(std::size_t(width), ' ');
    return out;
  }
  std::u32string cps = rec::codePoints(value);
  cps.resize(std::size_t(width), U' ');
  return rec::utf8Text(cps);
}

// Table and column names cannot be bound as parameters, so they are quoted, with an inner quote
// doubled: a"b becomes "a""b".
std::string sqlName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The width a field is stored at in this line (G9's mark is 8 cells in a span line).
int storedWidth(const TakeoffSheet& sheet, const rec::RecordField& field, std::u32string_view line) {
  if (sheet.formatOf(field.column) == Format::SpanMark && !isLineHeader(line) && !isCommentLine(line)) return 8;
  return field.width;
}

// A line as the save reads it: a double-byte character, like a missing cell, is a blank (in
// every cell, so that cells of no stored field count for the blank test too).
std::u32string singleByteLine(const TakeoffSheet& sheet, const std::u32string& line) {
  std::u32string out = line;
  out.resize(std::size_t(sheet.cells()), U' ');
  for (char32_t& c : out)
    if (!rec::singleByteChar(c)) c = U' ';
  return out;
}

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  // Counts the bytes that do not continue a character, those whose top bits are not 10. "階1" has
  // four bytes and gives 2.
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string TakeoffRecord::value(const TakeoffSheet& sheet, std::string_view column) const {
  // The layout's column index is used directly as an index into values. An unknown column or a
  // record with too few values gives an empty text.
  const int i = rec::columnIndex(sheet.layout, column);
  return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : std::string();
}

std::u32string takeoffLine(const TakeoffSheet& sheet, const TakeoffRecord& record) {
  return rec::encodeRecord(sheet.layout, record.values).front();
}

std::vector<TakeoffRecord> takeoffRecords(const TakeoffSheet& sheet, const std::vector<std::u32string>& lines,
                                          const std::vector<std::optional<std::int32_t>>& colours) {
  const auto fields = rec::storedFields(sheet.layout);
  const int iFirst = rec::columnIndex(sheet.layout, "階１");
  // Looked up once per field here, so the loop over the lines does not search by column name
  // again.
  std::vector<Format> formats;
  formats.reserve(fields.size());
  for (const rec::StoredField& f : fields) formats.push_back(sheet.formatOf(f.field->column));
  std::vector<TakeoffRecord> out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::u32string line = singleByteLine(sheet, lines[k]);
    // Cells 1 and 2 are not tested, so a line with content there alone is dropped.
    if (blankCells(line, 3, sheet.blankTestLast)) continue;
    const bool comment = isCommentLine(line);
    TakeoffRecord r;
    // Keys number the kept lines without gaps: if the second of three lines is blank, the others
    // get 1 and 2.
    r.key = int(out.size()) + 1;
    r.values = rec::decodeLine(fields, line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const rec::RecordField& field = *fields[i].field;
      std::string& v = r.values[i];
      switch (formats[i]) {
        case Format::AsIs: break;
        case Format::Left: v = lists::common::Fmt_Left(v, field.width); break;
        case Format::LeftUpper: v = lists::common::Fmt_LeftUpper(v, field.width); break;
        case Format::Storey: v = lists::common::Kai_Format(v); break;
        case Format::StoreyRepeat:
          v = lists::common::Kai_Format(v);
          // Compares with the 階１ value already formatted in this record, so 階１ must stand before
          // the repeating field in the layout. Comment lines are left out of the comparison.
          if (!comment && iFirst >= 0) v = shell::Same_Blank(v, r.values[std::size_t(iFirst)]);
          break;
        case Format::SpanMark: v = fitted(v, storedWidth(sheet, field, line)); break;
      }
    }
    // Colours belong to the typed lines, hence the index k and not the key, which falls behind
    // after a dropped line.
    if (k < colours.size()) r.colour = colours[k];
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<TakeoffRecord> readTakeoff(platform::db::Connection& project, const TakeoffSheet& sheet) {
  const auto fields = rec::storedFields(sheet.layout);
  const platform::db::Rows rows = project.query("SELECT * FROM " + sqlName(sheet.table) + " ORDER BY キー");
  std::vector<int> at;
  // Columns are found by name, so their order in the table does not matter. One the result lacks
  // gets a negative index and is read below as an empty text.
  for (const rec::StoredField& s : fields) at.push_back(rows.columnIndex(s.field->column));
  const int keyAt = rows.columnIndex("キー"), colourAt = rows.columnIndex("行色属性");
  std::vector<TakeoffRecord> out;
  out.reserve(rows.size());
  for (const platform::db::Rows::Row r : rows) {
    TakeoffRecord t;
    t.key = keyAt >= 0 ? int(platform::db::asInt(r[std::size_t(keyAt)])) : 0;
    t.values.reserve(at.size());
    for (int i : at) {
      const Value& v = i >= 0 ? r[std::size_t(i)] : Value();
      t.values.push_back(platform::db::isNull(v) ? std::string() : platform::db::asText(v));
    }
    const Value& colour = colourAt >= 0 ? r[std::size_t(colourAt)] : Value();
    if (!platform::db::isNull(colour)) t.colour = std::int32_t(platform::db::asInt(colour));
    out.push_back(std::move(t));
  }
  return out;
}

void writeTakeoff(platform::db::Connection& project, const TakeoffSheet& sheet, const std::vector<TakeoffRecord>& records,
                  const std::function<void(std::size_t)>& written) {
  constexpr std::int32_t kWhite = 16777215;
  const auto fields = rec::storedFields(sheet.layout);
  // The delete and all inserts share one transaction, and the commit comes last. An exception on
  // the way, from the callback too, leaves before the commit.
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM " + sqlName(sheet.table));
  // The order of names fixes the order in which values are pushed below: key, code, colour, then
  // the stored fields.
  std::string names = "キー, " + sqlName(sheet.codeColumn) + ", 行色属性";
  std::string marks = "?, ?, ?";
  for (const rec::StoredField& s : fields) {
    names += ", " + sqlName(s.field->column);
    marks += ", ?";
  }
  platform::db::Statement insert =
      project.prepare("INSERT INTO " + sqlName(sheet.table) + " (" + names + ") VALUES (" + marks + ")");
  std::vector<bool> spanMark;
  spanMark.reserve(fields.size());
  for (const rec::StoredField& f : fields) spanMark.push_back(sheet.formatOf(f.field->column) == Format::SpanMark);
  std::vector<Value> values;
  values.reserve(fields.size() + 3);
  for (std::size_t n = 0; n < records.size(); ++n) {
    const TakeoffRecord& r = records[n];
    values.clear();
    values.push_back(platform::db::val(r.key));
    values.push_back(platform::db::val(sheet.code));
    Value colour = platform::db::Null{};
    // White is stored as null like a missing colour, so readTakeoff gives such a line back without
    // a colour.
    if (r.colour && *r.colour != kWhite) colour = std::int64_t{*r.colour};
    values.push_back(std::move(colour));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view v = i < r.values.size() ? std::string_view(r.values[i]) : std::string_view();
      int width = fields[i].field->width;
      // A span line's mark is stored at its 8 cells, a line header's at all 10.
      if (spanMark[i])
        width = std::min(width, std::max(8, int(characterCount(v))));
      values.push_back(fitted(v, width));
    }
    insert.executeWith(values);
    // Runs after the insert with the record's index from 0, while the transaction is still open.
    if (written) written(n);
  }
  tx.commit();
}

bool hasCommentLines(platform::db::Connection& project, const TakeoffSheet& sheet) {
  // A sheet without a condition has no comment lines to look for, and an empty WHERE would not be
  // valid SQL.
  if (sheet.commentWhere.empty()) return false;
  return !project.query("SELECT 1 FROM " + sqlName(sheet.table) + " WHERE " + sheet.commentWhere + " LIMIT 1").empty();
}

}  // namespace estimator::takeoff
