/*
 * Turns sheet row images into marks, writes marks to their table and reads them back.
 * listMarksFromRows cleans each row, drops or refuses records, decodes the rest and formats them;
 * ListTableWriter then stores them, and readListTable fetches them again. What ties these together
 * is the order of storedFields(layout): a mark's values, the insert's columns and the values read
 * back all follow it by position. Cells count from 1 throughout, so cell c stands at index c - 1.
 */
#include "estimator/lists/common/list_table.h"

#include <algorithm>

#include "estimator/lists/common/list_format.h"
#include "estimator/shell/field_text.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8.h"

namespace estimator::lists::common {

namespace {

using platform::db::Value;
namespace rec = shell::records;

// 0xFFFFFF; add() binds Null in its place, so a white mark and one without a colour read back
// alike.
constexpr std::int32_t kWhite = 16777215;

// Cells beyond the end of the line count as blank, and so does an empty list of ranges: a line
// without content ranges never makes a mark. Only U' ' is taken as blank, so the line should have
// passed through singleByteLine first.
bool blankCells(const std::u32string& line, const std::vector<CellRange>& ranges) {
  for (const CellRange& r : ranges)
    for (int c = r.first; c <= r.last; ++c) {
      const std::size_t at = std::size_t(c - 1);
      if (at < line.size() && line[at] != U' ') return false;
    }
  return true;
}

// A value in exactly its field's width: cut, or padded with spaces.
std::string fieldWidth(std::string_view value, int width) {
  // In ASCII text bytes and characters are the same count, so size() can be compared with the
  // width directly. Other text goes through code points, so that a cut never splits a UTF-8
  // sequence. With width 3, "D" becomes "D  " and "12345" becomes "123".
  const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (unsigned char)c < 0x80; });
  if (ascii && int(value.size()) == width) return std::string(value);  // as the codec made it
  std::u32string cps = rec::codePoints(value);
  cps.resize(std::size_t(width), U' ');
  return rec::utf8Text(cps);
}

// Whether a non-blank content cell lies in a stored field: a mark typed only into cells that
// no column holds would be stored blank and vanish at the next save.
bool holdsStoredText(const rec::RecordLayout& layout, const std::vector<std::u32string>& lines,
                     const std::vector<CellRange> (&content)[2]) {
  // `content` has two entries, hence l < 2 beside the bounds of the row images and the layout.
  for (std::size_t l = 0; l < lines.size() && l < 2 && l < layout.lines.size(); ++l)
    for (const CellRange& r : content[l])
      for (int c = r.first; c <= r.last; ++c) {
        const std::size_t at = std::size_t(c - 1);
        if (at >= lines[l].size() || lines[l][at] == U' ') continue;
        const rec::RecordField* f = layout.lines[l].fieldAt(c);
        if (f && f->stored()) return true;
      }
  return false;
}

}  // namespace

UnstorableMark::UnstorableMark(int row)
    : std::runtime_error(std::to_string(row) + " 行目には項目のない桁にだけ入力があります。\n"
                         "この入力は保存できません。項目の桁に入力するか、消してから保存して下さい。"),
      row_(row) {}

std::u32string singleByteLine(const std::u32string& line, int cells) {
  std::u32string out = line;
  out.resize(std::size_t(cells), U' ');
  for (char32_t& c : out) {
    if (c >= 0x20 && c < 0x7F) continue;  // the common case: ASCII
    std::string s;
    if (c != 0) platform::text::appendUtf8(s, c);
    // A character that fails is replaced by one blank, not removed, so the cells after it keep
    // their numbers and the fields still decode from the right places.
    if (c == 0 || platform::text::byteLength(s) != 1) c = U' ';
  }
  return out;
}

std::vector<ListMark> listMarksFromRows(const ListTable& t, const std::vector<std::u32string>& rows,
                                        const std::vector<std::optional<std::int32_t>>& colours) {
  const rec::RecordLayout& layout = *t.layout;
  const std::vector<rec::StoredField> fields = rec::storedFields(layout);
  // At least 1: with 0 the loop below would never advance past the first row.
  const std::size_t perRecord = std::size_t(std::max(layout.rowsPerRecord(), 1));
  const std::u32string blankLine(std::size_t(layout.cells), U' ');
  std::vector<ListMark> marks;
  std::vector<std::u32string> lines(perRecord);
  // k counts records, not rows. Five rows at two lines a record give k = 0, 1, 2, the last taking
  // row index 4 and one blank line.
  for (std::size_t k = 0; k * perRecord < rows.size(); ++k) {
    // A last record cut short reads its missing lines as blank.
    for (std::size_t l = 0; l < perRecord; ++l) {
      const std::size_t at = k * perRecord + l;
      lines[l] = singleByteLine(at < rows.size() ? rows[at] : blankLine, layout.cells);
    }
    // The code letters and the sequence number are the sheet's; a mark is its fields.
    bool blank = true;
    // Tested before holdsStoredText, so a record with text only outside the content cells is
    // dropped quietly rather than refused.
    for (std::size_t l = 0; l < lines.size() && l < 2 && blank; ++l) blank = blankCells(lines[l], t.content[l]);
    if (blank) continue;
    if (!holdsStoredText(layout, lines, t.content)) throw UnstorableMark(int(k * perRecord) + 1);
    ListMark m;
    // Numbered by the marks kept, so dropped records leave no gap: with records 1 and 3 filled,
    // the keys are 1 and 2.
    m.key = int(marks.size()) + 1;
    m.values = rec::decodeRecord(fields, lines);
    if (t.format) t.format(m.values);
    // Colours go by the record's place on the sheet, not by the key, so a dropped blank record
    // does not shift the colours of those after it.
    if (k < colours.size()) m.colour = colours[k];
    marks.push_back(std::move(m));
  }
  return marks;
}

std::string markValue(const ListTable& t, const ListMark& mark, std::string_view column) {
  const int i = t.column(column);
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

std::vector<ListMark> readListTable(platform::db::Connection& project, const ListTable& t) {
  const std::vector<rec::StoredField> fields = rec::storedFields(*t.layout);
  std::vector<ListMark> out;
  const platform::db::Rows rows = project.query("SELECT * FROM " + t.table + " ORDER BY キー");
  // Each column's place once, not a name lookup per mark and field.
  std::vector<int> at;
  // A column the result lacks has a negative place and yields "" below; skipping it instead would
  // shift the later values against the stored fields.
  for (const rec::StoredField& s : fields) at.push_back(rows.columnIndex(s.field->column));
  const int keyAt = rows.columnIndex("キー"), colourAt = rows.columnIndex("行色属性");
  for (const platform::db::Rows::Row r : rows) {
    ListMark m;
    m.key = keyAt >= 0 ? int(platform::db::asInt(r[std::size_t(keyAt)])) : 0;
    m.values.reserve(at.size());
    for (int i : at) m.values.push_back(i >= 0 ? platform::db::asText(r[std::size_t(i)]) : std::string());
    const Value& colour = colourAt >= 0 ? r[std::size_t(colourAt)] : Value();
    if (!platform::db::isNull(colour)) m.colour = std::int32_t(platform::db::asInt(colour));
    out.push_back(std::move(m));
  }
  return out;
}

// Keeps a reference to `t`, which must outlive the writer. The transaction opens before the
// DELETE, so that emptying the table is undone along with the inserts.
ListTableWriter::ListTableWriter(platform::db::Connection& project, const ListTable& t)
    : t_(t), fields_(rec::storedFields(*t.layout)) {
  tx_.emplace(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM " + t.table);
  // The fixed columns are bound like the rest: no value is ever part of the statement's text.
  std::string names = t.colourColumn ? "キー, 行色属性" : "キー", places = t.colourColumn ? "?, ?" : "?";
  for (const auto& [column, value] : t.fixedColumns) {
    names += ", " + column;
    places += ", ?";
  }
  for (const rec::StoredField& s : fields_) {
    names += ", " + s.field->column;
    places += ", ?";
  }
  insert_.emplace(project.prepare("INSERT INTO " + t.table + " (" + names + ") VALUES (" + places + ")"));
  values_.reserve(fields_.size() + t.fixedColumns.size() + 2);
}

// Call it before commit(); afterwards the insert would run outside the writer's transaction.
void ListTableWriter::add(const ListMark& m) {
  values_.clear();
  values_.push_back(platform::db::val(m.key));
  if (t_.colourColumn) {
    Value colour = platform::db::Null{};
    if (m.colour && *m.colour != kWhite) colour = std::int64_t{*m.colour};
    values_.push_back(std::move(colour));
  }
  for (const auto& [column, value] : t_.fixedColumns) values_.push_back(value);
  // A mark with fewer values than fields has the missing ones stored as blanks of full width,
  // which keeps the number of bound values equal to the placeholders.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    values_.emplace_back(fieldWidth(i < m.values.size() ? m.values[i] : std::string(), fields_[i].field->width));
  insert_->executeWith(values_);
}

// A second call does nothing, as tx_ is empty by then.
void ListTableWriter::commit() {
  if (tx_) tx_->commit();
  tx_.reset();
}

// `values` must hold an entry for each stored field, since it is indexed without a bounds check.
// 階１ is formatted first so that Same_Blank compares both storeys in the same format.
void formatMarkAndStoreys(const ListTable& t, std::vector<std::string>& values) {
  const int iMark = t.column("記号"), iFrom = t.column("階１"), iTo = t.column("階２");
  if (iMark >= 0) values[std::size_t(iMark)] = Fmt_Left(values[std::size_t(iMark)], 8);
  if (iFrom < 0) return;
  std::string& from = values[std::size_t(iFrom)];
  from = Kai_Format(from);
  if (iTo >= 0) {
    std::string& to = values[std::size_t(iTo)];
    to = shell::Same_Blank(Kai_Format(to), from);
  }
}

// The first match wins, so the order of the tests decides for a column name that contains two of
// the words. A field that matches none gets no caption.
std::vector<HeadingCaption> fieldCaptions(const shell::records::RecordLine& line) {
  std::vector<HeadingCaption> out;
  for (const shell::records::RecordField& fld : line.fields) {
    const std::string_view c = fld.column;
    std::string caption;
    if (c.find("材種") != std::string_view::npos) caption = "材";
    else if (c.find("径") != std::string_view::npos) caption = "径";
    else if (c.find("ピッチ") != std::string_view::npos) caption = "ﾋﾟｯﾁ";
    else if (c.find("本数") != std::string_view::npos) caption = "本";
    else if (c.find("長さ") != std::string_view::npos) caption = "長さ";
    else if (c.find("タイプ") != std::string_view::npos) caption = "ﾀｲﾌﾟ";
    if (!caption.empty()) out.push_back({fld.first, fld.last(), caption});
  }
  return out;
}

}  // namespace estimator::lists::common
