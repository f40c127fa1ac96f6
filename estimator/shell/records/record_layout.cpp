/*
 * Turns a record's values into lines of cells and back, driven by the layout's field map.
 * storedFields() sets the value order, which encodeRecord() and the decoders follow and
 * columnIndex() counts in step with, so value i means the same field throughout. Lines hold one
 * code point a cell, so cell c is found at index c - 1.
 */
#include "estimator/shell/records/record_layout.h"

#include "platform/text/sjis.h"
#include "platform/text/utf8.h"

namespace estimator::shell::records {

// nextCodePoint moves pos on itself, so the loop has no step of its own.
std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(platform::text::nextCodePoint(utf8, pos));
  return out;
}

std::string utf8Text(std::u32string_view cps) {
  std::string out;
  for (char32_t c : cps) platform::text::appendUtf8(out, c);
  return out;
}

bool singleByteChar(char32_t c) {
  if (c == 0) return false;
  if (c < 0x80) return true;  // the common case, without building a text
  // Half-width katakana takes three bytes in UTF-8 but one in Shift-JIS, so the length is asked of
  // the code page.
  std::string s;
  platform::text::appendUtf8(s, c);
  return platform::text::byteLength(s) == 1;
}

const RecordField* RecordLine::fieldAt(int col) const {
  for (const RecordField& f : fields)
    if (col >= f.first && col <= f.last()) return &f;
  return nullptr;
}

int RecordLayout::seqCell() const {
  if (lines.empty()) return 0;
  for (const RecordField& f : lines.front().fields)
    if (f.column == "SEQ" || f.column == "ＳＥＱ") return f.first;
  return 0;
}

// The entries point into the layout's own fields: the layout must outlive the list, and its lines
// and fields must not be added to or removed meanwhile.
std::vector<StoredField> storedFields(const RecordLayout& layout) {
  std::vector<StoredField> out;
  for (std::size_t l = 0; l < layout.lines.size(); ++l)
    for (const RecordField& f : layout.lines[l].fields)
      if (f.stored()) out.push_back({int(l), &f});
  return out;
}

int columnIndex(const RecordLayout& layout, std::string_view column) {
  // Walks the lines in storedFields() order without building the list: list formats ask for
  // their columns once per mark.
  int i = 0;
  for (const RecordLine& line : layout.lines)
    for (const RecordField& f : line.fields)
      if (f.stored()) {
        if (f.column == column) return i;
        // Only stored fields count, or the index would drift from the value order after a spare
        // cell.
        ++i;
      }
  return -1;
}

std::vector<std::u32string> encodeRecord(const RecordLayout& layout, const std::vector<std::string>& values) {
  std::vector<std::u32string> lines;
  for (const RecordLine& line : layout.lines) {
    // Starting from blanks is what pads short and missing values.
    std::u32string text(std::size_t(layout.cells), U' ');
    const std::u32string letters = codePoints(line.codeLetters);
    for (std::size_t i = 0; i < letters.size() && i < text.size(); ++i) text[i] = letters[i];
    lines.push_back(std::move(text));
  }
  const std::vector<StoredField> fields = storedFields(layout);
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    const RecordField& f = *fields[i].field;
    std::u32string& text = lines[std::size_t(fields[i].line)];
    const std::u32string v = codePoints(values[i]);
    for (int k = 0; k < f.width && k < int(v.size()); ++k) {
      // A field with first 3 and width 4 fills indices 2 to 5; cells past the line's end are
      // dropped.
      const std::size_t at = std::size_t(f.first - 1 + k);
      if (at < text.size()) text[at] = v[std::size_t(k)];
    }
  }
  return lines;
}

namespace {

std::string fieldValue(const RecordField& f, std::u32string_view text) {
  std::string value;
  value.reserve(std::size_t(f.last() - f.first + 1));
  for (int c = f.first; c <= f.last(); ++c) {
    const std::size_t at = std::size_t(c - 1);
    const char32_t ch = at < text.size() ? text[at] : U' ';
    // Each cell yields exactly one character, so the value is as wide as its field in characters,
    // though not always in bytes.
    if (ch != 0 && ch < 0x80) value.push_back(char(ch));
    else platform::text::appendUtf8(value, singleByteChar(ch) ? ch : U' ');
  }
  return value;
}

}  // namespace

std::vector<std::string> decodeRecord(const RecordLayout& layout, const std::vector<std::u32string>& lines) {
  return decodeRecord(storedFields(layout), lines);
}

std::vector<std::string> decodeRecord(const std::vector<StoredField>& fields, const std::vector<std::u32string>& lines) {
  std::vector<std::string> values;
  values.reserve(fields.size());
  for (const StoredField& s : fields) {
    const std::u32string_view text =
        std::size_t(s.line) < lines.size() ? std::u32string_view(lines[std::size_t(s.line)]) : std::u32string_view();
    values.push_back(fieldValue(*s.field, text));
  }
  return values;
}

std::vector<std::string> decodeLine(const std::vector<StoredField>& fields, std::u32string_view line) {
  std::vector<std::string> values;
  values.reserve(fields.size());
  // Fields of later lines read an empty text and so come back blank, keeping the value count
  // unchanged.
  for (const StoredField& s : fields) values.push_back(fieldValue(*s.field, s.line == 0 ? line : std::u32string_view()));
  return values;
}

std::vector<std::vector<std::u32string>> splitRecords(const RecordLayout& layout, const std::vector<std::u32string>& rows) {
  const std::size_t n = std::size_t(layout.rowsPerRecord());
  std::vector<std::vector<std::u32string>> out;
  // With two rows a record, three rows give records starting at 0 and 2, the second completed by a
  // blank line. rowsPerRecord() is at least 1 even without lines, so the loop always advances.
  for (std::size_t first = 0; first < rows.size(); first += n) {
    std::vector<std::u32string> record;
    for (std::size_t k = 0; k < n; ++k)
      record.push_back(first + k < rows.size() ? rows[first + k] : std::u32string(std::size_t(layout.cells), U' '));
    out.push_back(std::move(record));
  }
  return out;
}

}  // namespace estimator::shell::records
